/*
 * Resolves the folder part of a name through the system while keeping its last part as written,
 * and makes a chain of folders from the top down, recording each folder it made.
 */
#include "base/paths.h"

#include "base/system_calls.h"

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

fs::path resolvedPath(const std::string& name, const fs::path& startFolder)
{
    const fs::path joined = !name.empty() && name.front() == '/' ? fs::path(name) : startFolder / name;
    const std::string& text = joined.native();
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return joined;
    const std::string last = text.substr(slash + 1);
    // A last part of "", "." or ".." names a folder itself, so the joined text is answered
    // unresolved.
    if (last.empty() || last == "." || last == "..")
        return joined;
    const std::string folder = sys::realPath(slash == 0 ? "/" : text.substr(0, slash).c_str());
    if (folder.empty())
        return joined;
    return fs::path(folder) / last;
}

std::string makeFolders(const fs::path& folder, std::vector<fs::path>* made)
{
    struct stat info {};
    if (sys::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? std::string() : folder.string() + ": is not a folder";
    if (errno != ENOENT)
        return "cannot look at the folder " + folder.string() + ": " + std::strerror(errno);
    // Parents are made first by recursion, which is why `made` lists the highest first; the root,
    // which is its own parent, ends the recursion.
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (std::string failure = makeFolders(folder.parent_path(), made); !failure.empty())
            return failure;
    if (sys::mkdir(folder.c_str(), 0777) == 0) {
        if (made)
            made->push_back(folder);
        return {};
    }
    // EEXIST here means the folder appeared after the stat, which counts as success.
    if (errno != EEXIST)
        return "cannot make the folder " + folder.string() + ": " + std::strerror(errno);
    return {};
}
