// The worked example of the organization file format, as the editor writes
// it: a battalion with a leader and a company of two platoons, then an
// independent platoon.
#pragma once

#include <string>

namespace kestrel::test {

inline const std::string kOrgExample = "1\r\n"
                                       "6\r\n"
                                       "6 48\r\n"
                                       "B2220001 0 6 1st Battalion\r\n"
                                       "    P22403 1 6 HQ\r\n"
                                       "    C2210001 2 6 1st Company\r\n"
                                       "        P22101 3 6 1st Platoon\r\n"
                                       "        P22102 4 6 2nd Platoon\r\n"
                                       "        End\r\n"
                                       "    End\r\n"
                                       "P22105 5 7 Independent Unit\r\n";

} // namespace kestrel::test
