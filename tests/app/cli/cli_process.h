#pragma once
// Runs the real ravconv-cli binary in a folder of its own, the way a user or a script runs it, and
// answers its exit status, its output streams and the folder's listing.

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct CliRun {
    /// The exit status, or 128 + the signal that ended the process.
    int status = -1;
    std::string out;
    std::string err;
};

struct CliOptions {
    /// Largest file the process may write (RLIMIT_FSIZE); a write beyond it fails with EFBIG.
    /// Holds for root too, unlike permissions.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    /// The program run in place of ravconv-cli, when not empty.
    std::string program;
    /// "NAME=VALUE" entries added to the environment.
    std::vector<std::string> environment;
    /// Standard output goes here instead of to a file the test reads back, when not empty.
    std::string stdoutPath;
    /// A run that takes longer is killed (status 128 + SIGKILL).
    int timeoutSeconds = 120;
};

/// Runs ravconv-cli with `args` in `folder`.
CliRun runCli(const std::vector<std::string>& args, const std::filesystem::path& folder, CliOptions options = {});

/// A test with a folder of its own in which ravconv-cli runs.
class CliFolderTest : public ::testing::Test {
protected:
    std::filesystem::path at(const std::string& name) const { return folder.path() / name; }
    CliRun run(const std::vector<std::string>& args) { return runCli(args, folder.path()); }

    ScratchFolder folder;
};

using Listing = std::map<std::string, std::string>;

/// Every entry of the folder (not recursive), name to contents; folders and other non-regular
/// entries map to "<folder>" or "<other>".
std::map<std::string, std::string> folderListing(const std::filesystem::path& folder);

void writeBytes(const std::filesystem::path& file, const std::string& bytes);
/// 8192 bytes that differ from dump to dump with `seed`.
std::string sampleDump(unsigned seed, std::size_t size = 8192);
/// stderr without the warning about the built-in placeholder record sets, which every conversion
/// without installed sets gives once.
std::string withoutPlaceholderWarning(const std::string& err);

/// The exact file the converter must write for `dump` and version index 0, 1 or 2.
std::string expectedFile(const std::string& dump, int version);
