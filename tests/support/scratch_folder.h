#pragma once
// A folder of a test's own for the files it writes, and the bytes of a file it reads back.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

/// A fresh empty folder under the temporary folder, removed with everything in it at the end of
/// the scope. The current folder is restored first, as a test may have moved into the folder.
/// When no folder can be made, path() is empty.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::error_code ignored;
        saved_ = std::filesystem::current_path(ignored);
        std::string pattern = (std::filesystem::temp_directory_path() / "ravconv-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!saved_.empty())
            std::filesystem::current_path(saved_, ignored);
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// The names of the entries in the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path saved_;
    std::filesystem::path path_;
};

/// The whole content of a file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
