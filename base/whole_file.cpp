/*
 * Reads a whole regular file into a string, or answers a FileReadFault whose message is built only
 * when reason is called. readWholeFile opens the path and closes the descriptor whatever happens.
 * In between, readOpenFile uses fstat to refuse folders, other non-regular files and stated sizes
 * over the limit, then reads until end of file.
 */
#include "base/whole_file.h"

#include "base/system_calls.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fcntl.h>

std::string FileReadFault::reason(std::size_t limit) const
{
    switch (kind) {
    case missing:
        return "not found";
    case folder:
        return "is a folder";
    case notRegular:
        return "is not a regular file";
    case tooLarge:
        // The fault keeps only the size, so the limit must be passed in again to report it.
        return "is too large: " + std::to_string(size) + " bytes, at most " + std::to_string(limit) + " are read";
    case failed:
        break;
    }
    return std::string("cannot be read: ") + std::strerror(error);
}

namespace {
FileReadFault failure(int error)
{
    // ENOTDIR means some component of the path is not a folder, so the file cannot be there
    // either.
    const bool missing = error == ENOENT || error == ENOTDIR;
    return {missing ? FileReadFault::missing : FileReadFault::failed, error, 0};
}

std::optional<FileReadFault> readOpenFile(int fd, std::size_t limit, std::string& content, struct stat& info)
{
    if (sys::fstat(fd, &info) != 0)
        return failure(errno);
    if (S_ISDIR(info.st_mode))
        return FileReadFault{FileReadFault::folder};
    if (!S_ISREG(info.st_mode))
        return FileReadFault{FileReadFault::notRegular};
    const auto stated = static_cast<std::size_t>(info.st_size);
    if (stated > limit)
        return FileReadFault{FileReadFault::tooLarge, 0, stated};
    // The stated size is only a hint: read until the end, one byte beyond the limit at most.
    std::string bytes(std::max<std::size_t>(stated, 4096) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        const ssize_t n = sys::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0)
            return failure(errno);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
        if (done > limit)
            return FileReadFault{FileReadFault::tooLarge, 0, done};
    }
    bytes.resize(done);
    // content is assigned only on success, so a fault leaves the caller's string as it was.
    content = std::move(bytes);
    return std::nullopt;
}
} // namespace

std::optional<FileReadFault> readWholeFile(const char* path, std::size_t limit, std::string& content,
                                           struct stat* identity)
{
    // Non-blocking, so that opening a FIFO cannot wait for a writer; it is refused right after.
    const int fd = sys::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failure(errno);
    struct stat info {};
    std::optional<FileReadFault> fault = readOpenFile(fd, limit, content, info);
    // identity is filled even when a fault is returned.
    if (identity)
        *identity = info;
    sys::close(fd); // nothing was written, so a failing close loses nothing
    return fault;
}
