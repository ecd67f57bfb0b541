// The ".org" reader: any bytes read as a document; what was read writes a
// file that reads back and writes the very same bytes again.
#include "FuzzSupport.h"

#include "support/OrgRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    kestrel::fuzz::check(kestrel::test::orgWriteReadWriteDiffers(text), "write/read/write identity");
    return 0;
}
