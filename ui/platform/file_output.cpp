#include "ui/platform/file_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
std::string failure(const std::string& path, const char* action, int error)
{
    return "Cannot save \"" + path + "\": " + action + ": " + std::strerror(error);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The mode the replaced file had, or what a newly created file would get.
mode_t targetMode(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return "Cannot save: no file name given";
    const std::filesystem::path target(path);
    if (!target.has_filename())
        return failure(path, "not a file name", EISDIR);
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // A short fixed name, so that a target name near the length limit still gets its temporary file.
    std::string pattern = (folder / ".ravconv-save-XXXXXX").string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return failure(path, "cannot create a file in its folder", errno);
    const char* step = nullptr;
    if (::fchmod(fd, targetMode(path)) != 0)
        step = "cannot set the file mode";
    else if (!writeAll(fd, bytes))
        step = "cannot write";
    else if (::fsync(fd) != 0)
        step = "cannot write";
    int error = step ? errno : 0;
    if (::close(fd) != 0 && !step) {
        step = "cannot write";
        error = errno;
    }
    if (!step && ::rename(temporary.data(), path.c_str()) != 0) {
        step = "cannot replace the file";
        error = errno;
    }
    if (!step)
        return {};
    ::unlink(temporary.data());
    return failure(path, step, error);
}
