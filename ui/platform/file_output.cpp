/*
 * Saves a file by writing a temporary file in the target's folder and renaming it over the target,
 * so a failed save leaves the target as it was. Every failure comes back as a one-line reason and
 * success as an empty string. A process-wide map keyed by device and inode counts protection
 * marks, and writeFileAtomically checks it before creating anything. Each protectFromReplacement
 * needs a matching endProtection before the mark goes away.
 */
#include "ui/platform/file_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

// A write may take only part of the bytes, so the loop repeats until all are written. EINTR is
// retried, and a zero-byte write is reported as EIO so that the caller's errno is meaningful.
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
    // An existing regular file keeps all its mode bits, including setuid, setgid and sticky.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and restored at once. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

struct Protection {
    // Number of outstanding marks. The reason is the one given last.
    int count = 0;
    std::string reason;
};

std::map<FileIdentity, Protection>& protectedFiles()
{
    // Never destroyed: streams held by static objects end their protection during exit.
    static auto* files = new std::map<FileIdentity, Protection>;
    return *files;
}

// Why `path` must not be replaced, or none.
const std::string* protectionOf(const std::string& path)
{
    struct stat info {};
    // An empty map skips the stat. A path that cannot be stat'ed, such as one that does not exist,
    // is never protected.
    if (protectedFiles().empty() || ::stat(path.c_str(), &info) != 0)
        return nullptr;
    const auto it = protectedFiles().find({info.st_dev, info.st_ino});
    return it == protectedFiles().end() ? nullptr : &it->second.reason;
}
} // namespace

void protectFromReplacement(std::uint64_t device, std::uint64_t inode, std::string reason)
{
    Protection& protection = protectedFiles()[{device, inode}];
    ++protection.count;
    protection.reason = std::move(reason);
}

void endProtection(std::uint64_t device, std::uint64_t inode)
{
    const auto it = protectedFiles().find({device, inode});
    // Ending an unknown mark does nothing. The entry is removed when its count reaches zero.
    if (it != protectedFiles().end() && --it->second.count == 0)
        protectedFiles().erase(it);
}

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return "Cannot save: no file name given";
    const std::filesystem::path target(path);
    if (!target.has_filename())
        return failure(path, "not a file name", EISDIR);
    if (const std::string* reason = protectionOf(path))
        return "Cannot save \"" + path + "\": " + *reason;
    // A bare file name is saved through the current folder.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // A short fixed name, so that a target name near the length limit still gets its temporary file.
    std::string pattern = (folder / ".ravconv-save-XXXXXX").string();
    // mkstemp rewrites the X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return failure(path, "cannot create a file in its folder", errno);
    const char* step = nullptr;
    // The mode is set before writing, so the file carries the target's mode once it is renamed.
    if (::fchmod(fd, targetMode(path)) != 0)
        step = "cannot set the file mode";
    else if (!writeAll(fd, bytes))
        step = "cannot write";
    else if (::fsync(fd) != 0)
        step = "cannot write";
    // errno is taken before close can overwrite it.
    int error = step ? errno : 0;
    // A close failure counts only when every earlier step succeeded.
    if (::close(fd) != 0 && !step) {
        step = "cannot write";
        error = errno;
    }
    // The rename stays within one folder, so the target is replaced in one step or not at all.
    if (!step && ::rename(temporary.data(), path.c_str()) != 0) {
        step = "cannot replace the file";
        error = errno;
    }
    if (!step)
        return {};
    ::unlink(temporary.data());
    return failure(path, step, error);
}
