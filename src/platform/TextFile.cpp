// Reading a data file whole, refusing what is not an ordinary file of a sane size.
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

// How far the string grows for a file still being written while it is read.
constexpr std::size_t growthStep = 65536;

TextFileResult Refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

TextFileResult ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // Non-blocking, so that opening a pipe does not wait for a writer; the type is checked on the
    // file that was opened, not on the name.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) return Refused(std::strerror(errno));
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) return Refused(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return Refused("it is a directory");
    if (!S_ISREG(info.st_mode)) return Refused("it is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Refused("it is " + std::to_string(info.st_size) + " bytes, over the limit of " +
                       std::to_string(maxBytes) + " bytes");
    }
    // One read fills the string; the spare byte at its end tells a file that grew since fstat.
    const auto size = static_cast<std::size_t>(info.st_size);
    FileText text(size + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t got = read(file.Get(), text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Refused(std::strerror(errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled > maxBytes) {
            return Refused("it grew over the limit of " + std::to_string(maxBytes) + " bytes while it was read");
        }
        if (filled == text.size()) text.resize(text.size() + growthStep);
    }
    text.resize(filled);
    return {std::move(text), {}};
}

}  // namespace platform
