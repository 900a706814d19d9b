// ravconv-cli: converts dumps on the command line by driving the converter's own window schema
// without a screen, so the window and the command line cannot disagree.

#include "app/cli_args.h"
#include "app/headless_converter.h"
#include "app/program.h"
#include "elements/file_stream.h"
#include "ui/platform/file_output.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sys/stat.h>

namespace {
constexpr long expectedDumpSize = 8192;
constexpr long convertedDumpBytes = 8188;

// Only a dump that will be read gets a warning: one that is refused (too large, no regular file)
// gets its error alone.
void warnAboutSize(const std::string& dump)
{
    struct stat info {};
    if (::stat(dump.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == expectedDumpSize ||
        static_cast<std::uint64_t>(info.st_size) > THIFileStream::maxReadSize)
        return;
    const long size = static_cast<long>(info.st_size);
    std::cerr << "ravconv-cli: warning: " << dump << " is " << size << " bytes long, not " << expectedDumpSize
              << ": "
              << (size < convertedDumpBytes ? "the missing bytes are written as FF"
                                            : "only its first 8188 bytes are converted")
              << "\n";
}

// Two dumps of one call with the same name up to the first dot (unit7.eep, unit7.bin) would be
// saved under one output name: the second save must not replace the first one's output.
void keepForThisCall(const std::filesystem::path& output)
{
    struct stat info {};
    if (::stat(output.c_str(), &info) == 0)
        protectFromReplacement(info.st_dev, info.st_ino, "it was written for an earlier dump of this call");
}

int versionIndex(const std::string& version)
{
    const auto& versions = knownVersions();
    return static_cast<int>(std::find(versions.begin(), versions.end(), version) - versions.begin());
}
} // namespace

int main(int argc, char** argv)
{
    const CliArgs args = parseCliArgs(std::vector<std::string>(argv + 1, argv + argc));
    switch (args.action) {
    case CliArgs::Action::help:
        std::cout << cliUsage();
        return 0;
    case CliArgs::Action::version:
        std::cout << "ravconv-cli 1.0.0\n";
        return 0;
    case CliArgs::Action::info:
        std::cout << infoText << "\n";
        return 0;
    case CliArgs::Action::error:
        std::cerr << "ravconv-cli: " << args.error << "\nTry 'ravconv-cli --help'.\n";
        return 2;
    case CliArgs::Action::convert:
        break;
    }

    int status = 0;
    HeadlessConverter converter;
    for (const std::string& dump : args.dumps) {
        warnAboutSize(dump);
        const HeadlessConverter::Result result = converter.convert(dump, versionIndex(args.version));
        if (result.converted) {
            std::cout << result.output.string() << "\n" << std::flush;
            keepForThisCall(result.output);
        } else {
            std::cerr << "ravconv-cli: " << dump << ": " << result.failure << "\n";
            status = 1;
        }
    }
    return status;
}
