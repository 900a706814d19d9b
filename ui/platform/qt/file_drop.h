#pragma once
// What a form does with files that the user drops onto its window.

#include <functional>
#include <string>

struct FileDropTarget {
    /// Whether the form takes a file now; a drop it refuses is not accepted.
    std::function<bool()> canTake;
    /// Takes the first local file of a drop, as a path in the file system's encoding.
    std::function<void(const std::string& path)> take;
};
