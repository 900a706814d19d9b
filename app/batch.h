#pragma once
// The dumps of one ravconv-cli call, converted by several workers at a time. Each worker is a
// thread with a folder and a converter (so a session) of its own; what each dump has to say is
// handed back in the order of the dumps, exactly as one converter going through them would say it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct DumpReport {
    /// Lines for stderr before the result (the size warning), or empty.
    std::string warning;
    bool converted = false;
    /// The conversion used the built-in placeholder sets (or copies of them).
    bool placeholderSets = false;
    /// The written file, when converted.
    std::string output;
    /// Why it was not converted.
    std::string failure;
};

struct BatchSettings {
    /// The version's radio button: its place in softwareVersions().
    int versionIndex = 0;
    /// The --records folder, or empty.
    std::filesystem::path records;
    /// Dumps converted at a time; 0 for one per core. Never more than there are dumps to share.
    unsigned workers = 0;
};

/// Converts `dumps` (relative names from the current folder) and calls `report` on the calling
/// thread for each dump in their order, as soon as it and every dump before it are done. With one
/// worker everything runs on the calling thread. Answers whether every dump was converted.
bool convertBatch(const std::vector<std::string>& dumps, const BatchSettings& settings,
                  const std::function<void(std::size_t dump, const DumpReport&)>& report);

/// Where the conversion of `absoluteDump` (resolved, see resolvedPath) for the version of radio button
/// `versionIndex` saves its output: the main schema's output name, in the dump's folder.
std::filesystem::path outputOfDump(const std::filesystem::path& absoluteDump, int versionIndex);

/// Which dumps may see each other's files, in groups: a later dump writes an earlier one's output,
/// reads it, or writes the file an earlier one reads. Each group lists its dumps in order; the
/// groups come in the order of their first dump. Relative names are from the current folder.
std::vector<std::vector<std::size_t>> interactingDumps(const std::vector<std::string>& dumps, int versionIndex);
