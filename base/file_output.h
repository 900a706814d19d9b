#pragma once
// Writing a whole file so that it is either completely replaced or left as it was.

#include "base/session_part.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

/// Writes `bytes` to a new file in the folder of `path`, flushes it, puts it in place under
/// `path` in one step (a new name, or a rename over the old file) and flushes the folder. A
/// symbolic link is written through: the file it names is replaced in its own folder and the link
/// stays. An existing file keeps its permission bits; one the user may not write (or without any
/// write permission), that is no regular file, or that a FileProtections mark keeps, is refused, and
/// so is any file whose state cannot be looked at. The answer is empty on success, else one line
/// naming `path` and the reason (the system's, where it gave one). On failure `path` and its folder
/// are as they were, except when only the final flush of the folder failed: then the new file is
/// in place and the answer says it could not be made durable.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

/// How every failure of writeFileAtomically(path, ...) begins: "Cannot save \"<path>\": ", then the reason.
std::string saveFailureHead(std::string_view path);

/// Whether `failure`, an answer of writeFileAtomically(path, ...), says that the new file is in
/// place, complete, but could not be made durable: the only failure after which `path` has changed.
/// Told by the reason after the head, so that no text inside the name can pass for it.
bool newFileLeftInPlace(std::string_view path, std::string_view failure);

/// The file a save of `path` replaces: symbolic links are followed to the file they name (which
/// need not exist yet), as writeFileAtomically follows them. Only a name that is not there (its
/// folder is missing or is no folder) ends the walk early; any other failure answers its errno
/// value, with `path` as far as the links could be followed.
int resolveLinks(std::filesystem::path& path);

/// The files no save of this session may replace while marked, for example the dump being
/// converted; a refused save names the reason. Marks nest.
class FileProtections : public SessionPart<FileProtections> {
public:
    void protect(std::uint64_t device, std::uint64_t inode, std::string reason);
    void end(std::uint64_t device, std::uint64_t inode);
    /// Why the file `path` names must not be replaced, or an empty text. While any file is marked,
    /// a file that cannot be looked at is refused too: it might be one of them.
    std::string reasonFor(const char* path) const;

private:
    struct Protection {
        int count = 0;
        std::string reason;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Protection> files_;
};
