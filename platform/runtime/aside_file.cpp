#include "platform/runtime/aside_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/runtime/text_file.h"

namespace runtime {

namespace {

constexpr size_t kUniqueChars = 6;  // what mkostemp puts in place of "XXXXXX"

// ".aside-<hash of the file's own name>-": the same for every write of one name, so that a
// leftover is found by the next write of that name without a name too long for the folder.
std::string AsidePrefix(const std::string &path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char byte : name) hash = (hash ^ byte) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(".aside-") + hex + "-";
}

bool UniquePart(const std::string &text) {
    if (text.size() != kUniqueChars) return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Removes `name` in `folder` when it is a regular file that no writer holds (taken here first, so
// that no writer can take it meanwhile).
void RemoveIfLeft(int folder, const char *name) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
        named.st_dev == held.st_dev)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

void RemoveLeftAside(const std::string &folderPath, const std::string &prefix) {
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    const int listed = ::dup(folder);
    std::unique_ptr<DIR, int (*)(DIR *)> entries(listed < 0 ? nullptr : ::fdopendir(listed), ::closedir);
    if (!entries && listed >= 0) ::close(listed);
    while (entries) {
        const dirent *entry = ::readdir(entries.get());
        if (!entry) break;
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0 && UniquePart(name.substr(prefix.size())))
            RemoveIfLeft(folder, entry->d_name);
    }
    ::close(folder);
}

}  // namespace

int CreateAside(const std::string &path, std::string &aside) {
    const std::string folder = textfile::FolderOf(path), prefix = AsidePrefix(path);
    RemoveLeftAside(folder, prefix);
    for (;;) {
        aside = folder + "/" + prefix + std::string(kUniqueChars, 'X');
        const int fd = ::mkostemp(aside.data(), O_CLOEXEC);  // created 0600
        if (fd < 0) return -1;
        // Held before anything is written to it.
        struct stat status {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &status) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(aside.c_str());
            errno = error;
            return -1;
        }
        if (status.st_nlink > 0) return fd;
        ::close(fd);  // another write's removal took it before it was held: another one is made
    }
}

}  // namespace runtime
