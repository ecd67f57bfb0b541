// The drawings behind the editor's icons. Each draws into a fixed design
// box whose unit is one pixel at normal density; the icon engine scales it.
// Straight edges lie on whole units and one-unit strokes on half units, so
// the pictures are sharp at 1x, 2x, 3x ...
#pragma once

#include <QSizeF>

class QPainter;

namespace kestrel::ui::art {

// Design box of the tree images.
inline constexpr QSizeF kTreeImageBox{18, 12};
// Design box of the toolbar images.
inline constexpr QSizeF kToolbarImageBox{17, 17};
// Design box of the program icon.
inline constexpr QSizeF kProgramIconBox{32, 32};

// The military echelon symbol of level 0 (platoon) .. 7 (army): a unit frame
// with dots, bars or crosses above it.
void paintEchelonSymbol(QPainter& painter, int level);
// An insignia or simplified flag of nation 0..28.
void paintNationInsignia(QPainter& painter, int nation);
// The toolbar image of edit command 201 + position.
void paintToolbarImage(QPainter& painter, int position);
// The program icon: an organization chart on an olive tile.
void paintProgramIcon(QPainter& painter);

} // namespace kestrel::ui::art
