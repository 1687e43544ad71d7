#pragma once
// A folder on a small disk of its own (a tmpfs of `size` bytes mounted over a temporary folder), which Fill()
// fills but a few bytes, as a station's disk that is nearly full. The mount is not made in a namespace of the
// test's own, since a namespace belongs to one thread and the window's threads must see the same folder.
// Mounting needs root; elsewhere Error() says why.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class FullDisk {
public:
    explicit FullDisk(int64_t size = int64_t{4} << 20) {
        std::string folder = (std::filesystem::temp_directory_path() / "full_disk_XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            error_ = std::string("no folder: ") + std::strerror(errno);
            return;
        }
        folder_ = folder;
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + std::to_string(size)).c_str()) != 0)
            error_ = std::string("no disk of its own: ") + std::strerror(errno);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    ~FullDisk() {
        if (error_.empty()) umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    const std::string &Error() const { return error_; }
    const std::string &Path() const { return folder_; }
    // Takes the disk's free space but `left` bytes with a file of its own.
    void Fill(int64_t left) {
        struct statvfs disk {};
        if (statvfs(folder_.c_str(), &disk) != 0) return;
        int64_t taken = static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize) - left;
        const int filler = open((folder_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (filler < 0) return;
        const std::vector<char> block(4096, 'x');
        const auto size = static_cast<ssize_t>(block.size());
        for (; taken >= size && write(filler, block.data(), block.size()) == size; taken -= size) {
        }
        close(filler);
    }

private:
    std::string folder_;
    std::string error_;
};
