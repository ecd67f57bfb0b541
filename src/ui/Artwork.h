// Every picture of the editor, painted in code so that it stays crisp at any
// size and pixel density.
#pragma once

#include <QIcon>

namespace kestrel::ui {

// The tree images: 0 the roots, 1..8 the echelon symbols of levels 0..7,
// 9..37 the insignia of nations 0..28.
inline constexpr int kImageCount = 38;

// Tree image `index` (0..kImageCount-1), drawn for 18 x 12 and its multiples;
// an empty icon outside that range.
QIcon treeImage(int index);
// Toolbar image at `position` 0..11, for the edit commands 201..212 in order;
// an empty icon outside that range.
QIcon toolbarImage(int position);
// The program's window icon.
QIcon programIcon();

} // namespace kestrel::ui
