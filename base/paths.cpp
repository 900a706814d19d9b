#include "base/paths.h"

#include "base/system_calls.h"

namespace fs = std::filesystem;

fs::path resolvedPath(const std::string& name, const fs::path& startFolder)
{
    const fs::path joined = !name.empty() && name.front() == '/' ? fs::path(name) : startFolder / name;
    const std::string& text = joined.native();
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return joined;
    const std::string last = text.substr(slash + 1);
    if (last.empty() || last == "." || last == "..")
        return joined;
    const std::string folder = sys::realPath(slash == 0 ? "/" : text.substr(0, slash).c_str());
    if (folder.empty())
        return joined;
    return fs::path(folder) / last;
}
