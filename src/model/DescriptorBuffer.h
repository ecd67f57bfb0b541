// An output stream buffer over a file descriptor, for the saves of document
// files.
#pragma once

#include <cerrno>
#include <cstddef>
#include <streambuf>
#include <system_error>
#include <vector>

#include "model/SaveSystemCalls.h"
#include "templates/PortableFile.h"

namespace kestrel {

// Reports every failed write: a full disk shows as a failed stream, not only
// when the file is closed. The descriptor stays open.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor), buffer_(std::size_t{64} * 1024)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

    // Why the first failed write failed; empty while none did.
    std::error_code error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        const char* next = pbase();
        const char* const end = pptr();
        while (!failed_ && next != end) {
            const ssize_t count = saveSystemCalls().write(descriptor_, next, static_cast<std::size_t>(end - next));
            if (count > 0)
                next += count;
            else if (count < 0 && errno == EINTR)
                continue;
            else {
                failed_ = true;
                error_ = count < 0 ? portable::lastError() : std::make_error_code(std::errc::io_error);
            }
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return !failed_;
    }

    int descriptor_;
    std::vector<char> buffer_;
    bool failed_ = false;
    std::error_code error_;
};

} // namespace kestrel
