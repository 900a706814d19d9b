#pragma once
// Reading a whole file into memory, judged by what was really read: a stated size of 0 (files under
// /proc) or a wrong one does not cut the content short, and a read that fails at any point fails the
// whole file.

#include <cstddef>
#include <optional>
#include <string>
#include <sys/stat.h>

struct FileReadFault {
    enum Kind { missing, folder, notRegular, tooLarge, failed };
    Kind kind = failed;
    /// The errno value of a failed call (missing and failed); 0 otherwise.
    int error = 0;
    /// What the file held or stated when it was found too large.
    std::size_t size = 0;

    /// "cannot be read: Input/output error", "is not a regular file", ...
    std::string reason(std::size_t limit) const;
};

/// Reads the whole regular file `path`, at most `limit` bytes; a FIFO or a device is refused, never
/// waited for. Answers the fault, or nothing with `content` holding every byte and, when asked
/// for, `identity` the file's device and inode.
std::optional<FileReadFault> readWholeFile(const char* path, std::size_t limit, std::string& content,
                                           struct stat* identity = nullptr);
