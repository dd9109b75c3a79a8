#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace platform::fixtures {

// While one lives, this thread is held to files' permission bits even when it runs as root, so
// a read-only folder or file is read-only to the test as it is to a player. For any other user
// it changes nothing.
class PermissionBitsApply {
public:
    PermissionBitsApply() {
        if (syscall(SYS_capget, &header, saved) != 0) throw std::runtime_error("capget failed");
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        }
        if (syscall(SYS_capset, &header, reduced) != 0) throw std::runtime_error("capset failed");
    }
    ~PermissionBitsApply() { syscall(SYS_capset, &header, saved); }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

// Sets a file's or folder's permissions, and puts the old ones back at the end of the scope.
class PermissionsFor {
public:
    PermissionsFor(std::filesystem::path path, std::filesystem::perms perms)
        : path(std::move(path)), old(std::filesystem::status(this->path).permissions()) {
        std::filesystem::permissions(this->path, perms);
    }
    ~PermissionsFor() {
        std::error_code ignored;
        std::filesystem::permissions(path, old, ignored);
    }
    PermissionsFor(const PermissionsFor&) = delete;
    PermissionsFor& operator=(const PermissionsFor&) = delete;

private:
    std::filesystem::path path;
    std::filesystem::perms old;
};

}  // namespace platform::fixtures
