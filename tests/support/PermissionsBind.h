// Root passes over file permissions, and tests of what they refuse would
// then test nothing. While a PermissionsBind lives, the process's effective
// capabilities lack those that override file permissions, so they bind for
// root as for everyone else; for other users it changes nothing.
#pragma once

#ifndef _WIN32
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kestrel::test {

#ifdef _WIN32
// Windows files have no permission bits for these tests to try.
class PermissionsBind {
public:
    bool binding() const { return false; }
};
#else
class PermissionsBind {
public:
    PermissionsBind()
    {
        if (::geteuid() != 0) {
            binding_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        lowered_ = binding_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PermissionsBind()
    {
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

    // False when root's powers could not be lowered.
    bool binding() const { return binding_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
    bool binding_ = false;
};

#endif

} // namespace kestrel::test
