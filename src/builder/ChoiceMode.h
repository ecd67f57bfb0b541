// How a build makes its decisions.
#pragma once

namespace kestrel {

// By drawing numbers (the Add command with automatic choices), or by asking
// the user (with user choices).
enum class ChoiceMode { Automatic, User };

} // namespace kestrel
