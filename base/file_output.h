#pragma once
// Writing a whole file so that it is either completely replaced or left as it was.

#include "base/session_part.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

/// Writes `bytes` to a temporary file in the folder of `path`, then renames it over `path` and
/// flushes the folder. A symbolic link is written through: the file it names is replaced in its
/// own folder and the link stays. An existing file keeps its permission bits; one the user may not
/// write (or without any write permission), or that is no regular file, is refused. On any failure
/// the temporary file is removed, `path` is untouched, and the answer is a one-line reason naming
/// the file; on success the answer is empty.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

/// The file a save of `path` replaces: symbolic links are followed to the file they name (which
/// need not exist yet), as writeFileAtomically follows them. Answers an errno value on failure, with
/// `path` as far as the links could be followed.
int resolveLinks(std::filesystem::path& path);

/// The files no save of this session may replace while marked, for example the dump being
/// converted; a refused save names the reason. Marks nest.
class FileProtections : public SessionPart<FileProtections> {
public:
    void protect(std::uint64_t device, std::uint64_t inode, std::string reason);
    void end(std::uint64_t device, std::uint64_t inode);
    /// Why the file `path` names must not be replaced, or none.
    const std::string* reasonFor(const char* path) const;

private:
    struct Protection {
        int count = 0;
        std::string reason;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Protection> files_;
};
