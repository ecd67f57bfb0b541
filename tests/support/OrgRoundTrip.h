// The write/read/write identity of organization files: whatever a file held,
// the document read from it writes a file that reads back to a document that
// writes the very same bytes.
#pragma once

#include "model/CreatedList.h"

#include <sstream>
#include <string>

namespace kestrel::test {

// Empty when the identity holds, otherwise the two differing writes.
inline std::string orgWriteReadWriteDiffers(const std::string& text)
{
    CreatedList first;
    std::istringstream in(text);
    first.read(in);
    std::ostringstream written;
    first.write(written);

    CreatedList second;
    std::istringstream again(written.str());
    if (!second.read(again).good())
        return "the written file does not read back:\n" + written.str();
    std::ostringstream rewritten;
    second.write(rewritten);
    if (rewritten.str() != written.str())
        return "first write:\n" + written.str() + "\nsecond write:\n" + rewritten.str();
    return {};
}

} // namespace kestrel::test
