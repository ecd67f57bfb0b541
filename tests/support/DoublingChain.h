// A 3 KB company file whose companies each hold two of the one before: the
// last of 40 builds to 2^41 - 1 units and appears below itself 2^40 - 1 times
// in the fully expanded Available tree. It uses the platoons 22101 (in
// service 6/48 to 12/73) and 22103 (from 1/67 on) of nation 22.
#pragma once

#include <string>

namespace kestrel::test {

// Companies C2290000 ("Doubling 0") to C22900nn. With missingBottom, the
// first company has an entry "Gone" whose only platoon is not yet in service
// in 1948, so every appearance of it reports missing subunits then.
inline std::string doublingCompanies(int count, bool missingBottom = true)
{
    std::string text = "48 6 73 12 C2290000 6 Doubling 0\n48 6 73 12 P22101 Slot\n";
    if (missingBottom)
        text += "48 6 73 12 P22103 Gone\n";
    for (int i = 1; i < count; ++i) {
        const std::string below = std::to_string(2290000 + i - 1);
        text += "\n48 6 73 12 C" + std::to_string(2290000 + i) + " 6 Doubling " + std::to_string(i) + "\n"
                + "48 6 73 12 C" + below + " First\n48 6 73 12 C" + below + " Second\n";
    }
    return text;
}

// Companies C2290000 to C22900nn as above, every name and label a Roman
// numeral drawn from the last few thousand numbers below 2^31: the last of
// ten builds to 2,047 units. Platoon 22101 as above.
inline std::string romanCompanies(int count)
{
    const std::string numeral = "@(2147480000-2147483647)";
    std::string text = "48 6 73 12 C2290000 6 " + numeral + " Roman 0\n48 6 73 12 P22101 " + numeral
                       + " Platoon\n48 6 73 12 P22101 " + numeral + " Platoon\n";
    for (int i = 1; i < count; ++i) {
        const std::string below = std::to_string(2290000 + i - 1);
        text += "\n48 6 73 12 C" + std::to_string(2290000 + i) + " 6 " + numeral + " Roman " + std::to_string(i)
                + "\n48 6 73 12 C" + below + " " + numeral + " Company\n48 6 73 12 C" + below + " " + numeral
                + " Company\n";
    }
    return text;
}

} // namespace kestrel::test
