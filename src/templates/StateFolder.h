// The user's state folder: where the programs keep what belongs to the user
// rather than to a game folder or a document (the backups of saves written
// in place).
#pragma once

#include <filesystem>

namespace kestrel {

// $XDG_STATE_HOME/kestrelmoor, or ~/.local/state/kestrelmoor when that is not
// set to an absolute folder; empty when neither is known. Not created here.
std::filesystem::path userStateFolder();

} // namespace kestrel
