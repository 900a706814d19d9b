#pragma once
// Writing a whole file so that it is either completely replaced or left as it was.

#include <cstdint>
#include <string>
#include <string_view>

/// Writes `bytes` to a temporary file in the folder of `path`, then renames it over `path` and
/// flushes the folder. A symbolic link is written through: the file it names is replaced in its
/// own folder and the link stays. An existing file keeps its permission bits; one the user may not
/// write (or without any write permission), or that is no regular file, is refused. On any failure
/// the temporary file is removed, `path` is untouched, and the answer is a one-line reason naming
/// the file; on success the answer is empty.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

/// Marks a file (by device and inode) that no save may replace while marked, for example the dump
/// being converted; a refused save names `reason`. Marks nest.
void protectFromReplacement(std::uint64_t device, std::uint64_t inode, std::string reason);
void endProtection(std::uint64_t device, std::uint64_t inode);
