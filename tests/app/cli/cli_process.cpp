/*
 * Runs the converter binary as a child process and collects what it leaves. runCli forks. The
 * child sends stdout and stderr to files in a scratch folder, reads stdin from /dev/null, changes
 * into the given folder, optionally limits file size, then execs. The parent polls the child each
 * millisecond until the timeout, kills it on expiry and reads both files back. The remaining
 * helpers build inputs and expectations: folder listings, seeded pseudo-random dumps, the exact
 * expected S19 file, and stderr with the placeholder warning cut out.
 */
#include "tests/app/cli/cli_process.h"

#include "base/resources.h"
#include "base/software_versions.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

CliRun runCli(const std::vector<std::string>& args, const fs::path& folder, CliOptions options)
{
    ScratchFolder streams;
    const fs::path outPath = streams.path() / "out", errPath = streams.path() / "err";
    // argv[0] is also the path that execv runs.
    std::vector<std::string> argv{options.program.empty() ? RAVCONV_CLI : options.program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    std::vector<char*> environment;
    // putenv keeps the pointer it is given, so the entries point into options.environment, which
    // outlives the exec.
    for (auto& entry : options.environment)
        environment.push_back(entry.data());
    const std::string stdoutPath = options.stdoutPath.empty() ? outPath.string() : options.stdoutPath;

    const pid_t child = ::fork();
    if (child == 0) {
        for (char* entry : environment)
            ::putenv(entry);
        // Only async-signal-safe calls from here on.
        const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        // Exit 126 marks a setup failure and 127 a failed exec, so neither is read as the
        // program's own status.
        if (out < 0 || err < 0 || in < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (options.fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of killing
        }
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    CliRun run;
    int status = 0;
    // A failed fork returns the default status of -1.
    if (child < 0)
        return run;
    // A hang is a fault too: the run is ended after the timeout.
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; waited += 1) {
        if (waited >= options.timeoutSeconds * 1000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        ::usleep(1000);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

std::map<std::string, std::string> folderListing(const fs::path& folder)
{
    std::map<std::string, std::string> listing;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The symlink test comes first because is_regular_file and is_directory follow links.
        if (entry.is_symlink() || !(entry.is_regular_file() || entry.is_directory()))
            listing[name] = "<other>";
        else if (entry.is_directory())
            listing[name] = "<folder>";
        else
            listing[name] = readFile(entry.path());
    }
    return listing;
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string sampleDump(unsigned seed, std::size_t size)
{
    std::string bytes(size, '\0');
    // The seed is scattered first so that neighbouring seeds differ from the first byte; unsigned
    // arithmetic wraps.
    unsigned state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // The cast keeps bits 16 to 23 of the state, since the low bits of this generator repeat
        // with short periods.
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string expectedFile(const std::string& dump, int version)
{
    // The expected file is built from the version's built-in head and tail resources, the same
    // sets a run without installed sets uses.
    const SoftwareVersion& sets = softwareVersions()[static_cast<std::size_t>(version)];
    return expectedOutput(dump, loadTextResource(sets.headResource), loadTextResource(sets.tailResource));
}

std::string withoutPlaceholderWarning(const std::string& err)
{
    // Strips text only when the phrase follows the prefix; any other stderr is returned unchanged.
    const std::size_t start = err.find("ravconv-cli: warning: ");
    if (start == std::string::npos || err.find("placeholder record sets", start) == std::string::npos)
        return err;
    // The warning is its first line and the two indented lines after it.
    std::size_t end = start;
    // Pass 0 finds the newline ending the first line; passes 1 and 2 search from one past the
    // previous newline. end then sits on the third newline, and with fewer lines it becomes npos
    // and the tail is dropped.
    for (int line = 0; line < 3 && end != std::string::npos; ++line)
        end = err.find('\n', end + (line > 0));
    return err.substr(0, start) + (end == std::string::npos ? "" : err.substr(end + 1));
}
