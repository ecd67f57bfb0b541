// The Windows API as the core's, orgtool's and the tests' Windows code take
// it: without its rarely used parts, and without the min and max macros that
// would break std::min and std::max. Empty elsewhere.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
