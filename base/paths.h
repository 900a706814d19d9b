#pragma once
// File names as the system resolves them.

#include <filesystem>
#include <string>
#include <vector>

/// The file `name` names when used from `startFolder` (`name` may be absolute): the folder part with
/// every link, "." and ".." resolved by the system, the last part as given. So "link/../x.eep" is
/// the file that `cat link/../x.eep` reads, in the folder that "link/.." leads to. When the folder
/// part cannot be resolved (it is not there), the name is joined to `startFolder` as text, never
/// simplified, so that the system still resolves it wherever it is used.
std::filesystem::path resolvedPath(const std::string& name, const std::filesystem::path& startFolder);

/// Makes `folder` and the folders above it that are not there; answers what failed, naming the
/// folder and the system's reason, or empty. Each folder it made is added to `made`, when given,
/// the highest first.
std::string makeFolders(const std::filesystem::path& folder, std::vector<std::filesystem::path>* made = nullptr);
