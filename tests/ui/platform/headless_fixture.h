#pragma once
// A session of its own on a headless backend for each test, so that no test sees another's
// application, focus or dispatch switch.

#include "app/session.h"
#include "runtime/link.h"
#include "ui/platform/application.h"
#include "ui/platform/focus.h"
#include "ui/platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest()
        : session_(std::make_unique<HeadlessBackend>()), backend(static_cast<HeadlessBackend&>(session_.backend()))
    {
    }

private:
    Session session_;

protected:
    HeadlessBackend& backend;
};

/// A scratch folder that is removed with everything in it; the current folder is restored.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rav-ui-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        std::filesystem::current_path(saved_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// The names of the files in the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path saved_ = std::filesystem::current_path();
    std::filesystem::path path_;
};
