// ravconv-cli: converts dumps on the command line by driving the converter's own window schema
// without a screen, so the window and the command line cannot disagree.

#include "app/batch.h"
#include "app/cli_args.h"
#include "app/program.h"
#include "app/record_commands.h"
#include "app/session.h"
#include "base/record_sets.h"

#include <iostream>

namespace {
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
    const BatchSettings settings{versionIndex(version), args.records, args.jobs};
    const bool allConverted = convertBatch(args.files, settings, [&args](std::size_t dump, const DumpReport& report) {
        std::cerr << report.warning;
        if (report.converted)
            std::cout << report.output << "\n" << std::flush;
        else
            std::cerr << "ravconv-cli: " << args.files[dump] << ": " << report.failure << "\n";
    });
    return allConverted ? 0 : 1;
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
