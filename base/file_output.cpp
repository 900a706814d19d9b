#include "base/file_output.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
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

// The process's file creation mask, read without changing it: setting the mask to learn it would,
// for that moment, give the files that other threads create the wrong permissions.
mode_t creationMask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
    const mode_t mask = ::umask(0); // no /proc: the old way, right in a process of one thread
    ::umask(mask);
    return mask;
}

// The mode the replaced file had, or what a newly created file would get.
mode_t targetMode(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return 0666 & ~creationMask();
}
} // namespace

void FileProtections::protect(std::uint64_t device, std::uint64_t inode, std::string reason)
{
    Protection& protection = files_[{device, inode}];
    ++protection.count;
    protection.reason = std::move(reason);
}

void FileProtections::end(std::uint64_t device, std::uint64_t inode)
{
    const auto it = files_.find({device, inode});
    if (it != files_.end() && --it->second.count == 0)
        files_.erase(it);
}

const std::string* FileProtections::reasonFor(const char* path) const
{
    struct stat info {};
    if (files_.empty() || ::stat(path, &info) != 0)
        return nullptr;
    const auto it = files_.find({info.st_dev, info.st_ino});
    return it == files_.end() ? nullptr : &it->second.reason;
}

namespace {
constexpr int maxLinkHops = 40;
} // namespace

int resolveLinks(std::filesystem::path& path)
{
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return errno;
        target.resize(static_cast<std::size_t>(n));
        path = path.parent_path() / target; // an absolute target replaces the folder
    }
    return ELOOP;
}

namespace {
// Why an existing file must not be replaced: the user may not write it, or it is no regular file.
std::string refusalOf(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {};
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    // A file without any write permission was made read-only on purpose, even for the superuser.
    if ((info.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0)
        return "it is read-only";
    return {};
}

// Makes a rename in `folder` durable: without this a power cut may lose the new name.
bool flushFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return flushed;
}
} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return "Cannot save: no file name given";
    std::filesystem::path target(path);
    if (!target.has_filename())
        return failure(path, "not a file name", EISDIR);
    if (const int error = resolveLinks(target))
        return failure(path, "cannot follow the link", error);
    if (const std::string refusal = refusalOf(target); !refusal.empty())
        return "Cannot save \"" + path + "\": " + refusal;
    if (const std::string* reason = FileProtections::current().reasonFor(target.c_str()))
        return "Cannot save \"" + path + "\": " + *reason;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // A short fixed name, so that a target name near the length limit still gets its temporary file.
    std::string pattern = (folder / ".ravconv-save-XXXXXX").string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return failure(path, "cannot create a file in its folder", errno);
    const char* step = nullptr;
    if (::fchmod(fd, targetMode(target)) != 0)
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
    if (!step && ::rename(temporary.data(), target.c_str()) != 0) {
        step = "cannot replace the file";
        error = errno;
    }
    if (!step)
        return flushFolder(folder) ? std::string() : failure(path, "cannot flush its folder", errno);
    ::unlink(temporary.data());
    return failure(path, step, error);
}
