#pragma once
// The rights an officer's own account has, for tests that run as the superuser: while an
// OfficerRights lives, the calling thread (and every thread it starts meanwhile) works without the
// rights to write past a file's or folder's permissions and to read or search past them, so a
// read-only file or folder is refused to it as it is to the officer. Nothing changes when the tests
// run under an ordinary account. No library is needed: the kernel's capability call is made itself.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace testsupport {

class OfficerRights {
public:
    OfficerRights() {
        if (!Get(kept_)) throw std::system_error(errno, std::generic_category(), "capget");
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3];
        for (int n = 0; n < _LINUX_CAPABILITY_U32S_3; ++n) data[n] = kept_[n];
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            data[CAP_TO_INDEX(right)].effective &= ~CAP_TO_MASK(right);
        if (!Set(data)) throw std::system_error(errno, std::generic_category(), "capset");
    }
    ~OfficerRights() { Set(kept_); }
    OfficerRights(const OfficerRights &) = delete;
    OfficerRights &operator=(const OfficerRights &) = delete;

private:
    static bool Get(__user_cap_data_struct *data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool Set(const __user_cap_data_struct *data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct kept_[_LINUX_CAPABILITY_U32S_3]{};
};

}  // namespace testsupport
