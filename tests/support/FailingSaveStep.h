// Makes one system call of the save fail while it lives, as a full disk, a
// failing device or a crossed file system would.
#pragma once

#include "model/SaveSystemCalls.h"

#include "templates/PortableFile.h"

#include <cerrno>
#include <filesystem>

namespace kestrel::test {

enum class SaveStep { Write, Flush, Close, Rename, FlushFolder };

class FailingSaveStep {
public:
    explicit FailingSaveStep(SaveStep step, int error = EIO) : saved_(saveSystemCalls())
    {
        error_ = error;
        SaveSystemCalls& calls = saveSystemCalls();
        switch (step) {
        case SaveStep::Write: calls.write = [](int, const void*, std::size_t) -> ssize_t { return fail(); }; break;
        case SaveStep::Flush: calls.fsync = [](int) { return fail(); }; break;
        case SaveStep::Close:
            // The descriptor is still closed: only the report is a failure.
            calls.close = [](int descriptor) {
                portable::close(descriptor);
                return fail();
            };
            break;
        case SaveStep::Rename:
            calls.rename = [](const std::filesystem::path&, const std::filesystem::path&) { return fail(); };
            break;
        case SaveStep::FlushFolder: calls.fsyncFolder = [](int) { return fail(); }; break;
        }
    }
    ~FailingSaveStep() { saveSystemCalls() = saved_; }
    FailingSaveStep(const FailingSaveStep&) = delete;
    FailingSaveStep& operator=(const FailingSaveStep&) = delete;

private:
    static int fail()
    {
        errno = error_;
        return -1;
    }

    static inline int error_ = EIO;
    SaveSystemCalls saved_;
};

} // namespace kestrel::test
