// ravconv-cli: converts dumps on the command line by driving the converter's own window schema
// without a screen, so the window and the command line cannot disagree.

#include "app/cli_args.h"
#include "app/headless_converter.h"
#include "app/program.h"
#include "app/record_commands.h"
#include "app/session.h"
#include "elements/file_stream.h"
#include "base/file_output.h"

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
void warnAboutSize(const std::filesystem::path& dump, const std::string& shown)
{
    struct stat info {};
    if (::stat(dump.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == expectedDumpSize ||
        static_cast<std::uint64_t>(info.st_size) > THIFileStream::maxReadSize)
        return;
    const long size = static_cast<long>(info.st_size);
    std::cerr << "ravconv-cli: warning: " << shown << " is " << size << " bytes long, not " << expectedDumpSize
              << ": "
              << (size < convertedDumpBytes ? "the missing bytes are written as FF"
                                            : "only its first 8188 bytes are converted")
              << "\n";
}

// Two dumps of one call with the same name up to the first dot (unit7.eep, unit7.bin) would be
// saved under one output name: the second save must not replace the first one's output. Called
// while the converter's session is the current one.
void keepForThisCall(const std::filesystem::path& output)
{
    struct stat info {};
    if (::stat(output.c_str(), &info) == 0)
        FileProtections::current().protect(info.st_dev, info.st_ino, "it was written for an earlier dump of this call");
}

int versionIndex(const SoftwareVersion& version)
{
    return static_cast<int>(&version - softwareVersions().data());
}

// Files made with the placeholders look exactly like real ones: say it once per call.
void warnAboutPlaceholders(const SoftwareVersion& version)
{
    if (!installedRecords(version).placeholder())
        return;
    std::cerr << "ravconv-cli: warning: " << version.number
              << " has only the built-in placeholder record sets: the files written are NOT fit for a controller.\n"
              << "  Install the real sets: ravconv-cli --import-records --sw " << version.number
              << " FILE.s19 (a file written with them),\n"
              << "  or copy head.s19 and tail.s19 into " << (importFolder(recordsOption()) / version.number).string()
              << "/ (see ravconv-cli --help).\n";
}

int convertDumps(const CliArgs& args, const SoftwareVersion& version)
{
    warnAboutPlaceholders(version);
    int status = 0;
    HeadlessConverter converter(args.records);
    for (const std::string& dump : args.files) {
        // Absolute, because the open dialog has moved the current folder to the last dump's.
        warnAboutSize(converter.absolute(dump), dump);
        const HeadlessConverter::Result result = converter.convert(dump, versionIndex(version));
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
} // namespace

int main(int argc, char** argv)
{
    const CliArgs args = parseCliArgs(std::vector<std::string>(argv + 1, argv + argc));
    switch (args.action) {
    case CliArgs::Action::help:
        std::cout << cliUsage();
        return 0;
    case CliArgs::Action::version:
        std::cout << "ravconv-cli " RAV_VERSION "\n";
        return 0;
    case CliArgs::Action::info:
        std::cout << infoText << "\n";
        return 0;
    case CliArgs::Action::error:
        std::cerr << "ravconv-cli: " << args.error << "\nTry 'ravconv-cli --help'.\n";
        return 2;
    default:
        break;
    }

    const Session session;
    setRecordsOption(args.records);
    if (args.action == CliArgs::Action::versions)
        return listVersions(std::cout);
    const SoftwareVersion& version = *findVersion(args.version);
    switch (args.action) {
    case CliArgs::Action::check:
        return checkWrittenFile(version, args.files[0], args.files.size() > 1 ? args.files[1] : "", std::cout,
                                std::cerr);
    case CliArgs::Action::importRecords:
        return importRecordSets(version, args.files[0], importFolder(recordsOption()), std::cout, std::cerr);
    default:
        return convertDumps(args, version);
    }
}
