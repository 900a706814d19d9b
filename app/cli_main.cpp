// ravconv-cli: converts dumps on the command line by driving the converter's own window schema
// without a screen, so the window and the command line cannot disagree.

#include "app/batch.h"
#include "app/cli_args.h"
#include "app/cli_output.h"
#include "app/program.h"
#include "app/record_commands.h"
#include "app/session.h"
#include "base/record_sets.h"
#include "base/system_calls.h"

#include <cerrno>

#include <cstring>
#include <ostream>

namespace {
int versionIndex(const SoftwareVersion& version)
{
    return static_cast<int>(&version - softwareVersions().data());
}

// Files made with the placeholders look exactly like real ones: say it once per call, before the
// first dump converted with them. `copies` tells whether the sets found are installed copies.
void warnAboutPlaceholders(const SoftwareVersion& version, bool copies, std::ostream& err)
{
    err << "ravconv-cli: warning: " << version.number
        << (copies ? "'s installed record sets are copies of the built-in placeholders"
                   : " has only the built-in placeholder record sets")
        << ": the files written are NOT fit for a controller.\n"
        << "  Install the real sets: ravconv-cli --import-records --sw " << version.number
        << " FILE.s19 (a file written with them),\n";
    const std::filesystem::path folder = importFolder(recordsOption());
    if (folder.empty())
        err << "  or copy head.s19 and tail.s19 into VERSION/ in a folder given with --records DIR (HOME is not set).\n";
    else
        err << "  or copy head.s19 and tail.s19 into " << (folder / version.number).string() << "/ (see ravconv-cli --help).\n";
}

int convertDumps(const CliArgs& args, const SoftwareVersion& version, CliStream& out, CliStream& err)
{
    // Whether the sets are copies only words the warning; whether to warn is told by each
    // conversion, which knows the sets it really used.
    const bool copies = !installedRecords(version).headFile.empty();
    bool warned = false;
    const char end = args.nullEnded ? '\0' : '\n';
    const auto shown = [&err](const std::string& text) { return err.terminal() ? visibleControls(text) : text; };
    const BatchSettings settings{versionIndex(version), args.records, args.jobs};
    const bool allConverted = convertBatch(args.files, settings, [&](std::size_t dump, const DumpReport& report) {
        if (report.placeholderSets && !warned) {
            warnAboutPlaceholders(version, copies, err.stream());
            warned = true;
        }
        err.stream() << shown(report.warning);
        err.flush();
        if (report.converted) {
            const bool quoted = out.terminal() && !args.nullEnded;
            out.stream() << (quoted ? quotedForTerminal(report.output) : report.output) << end;
            out.flush();
        } else {
            err.stream() << shown("ravconv-cli: " + args.files[dump] + ": " + report.failure + "\n");
            err.flush();
        }
    });
    return allConverted ? 0 : 1;
}

int run(const CliArgs& args, CliStream& out, CliStream& err)
{
    switch (args.action) {
    case CliArgs::Action::help:
        out.stream() << cliUsage();
        return 0;
    case CliArgs::Action::version:
        out.stream() << "ravconv-cli " RAV_VERSION "\n";
        return 0;
    case CliArgs::Action::info:
        out.stream() << infoText << "\n";
        return 0;
    case CliArgs::Action::error:
        err.stream() << "ravconv-cli: " << args.error << "\nTry 'ravconv-cli --help'.\n";
        return 2;
    default:
        break;
    }

    const Session session;
    std::filesystem::path records = args.records;
    if (!records.empty() && records.is_relative()) {
        const std::string start = sys::currentFolder();
        if (start.empty()) {
            err.stream() << "ravconv-cli: cannot tell the current folder, which --records " << args.records
                         << " is taken from: " << std::strerror(errno) << "\n";
            return 1;
        }
        records = std::filesystem::path(start) / records;
    }
    setRecordsOption(records);
    if (args.action == CliArgs::Action::versions)
        return listVersions(out.stream(), err.stream());
    const SoftwareVersion& version = *findVersion(args.version);
    switch (args.action) {
    case CliArgs::Action::check:
        return checkWrittenFile(version, args.files[0], args.files.size() > 1 ? args.files[1] : "", out.stream(),
                                err.stream());
    case CliArgs::Action::importRecords:
        return importRecordSets(version, args.files[0], importFolder(recordsOption()), out.stream(), err.stream());
    default:
        return convertDumps(args, version, out, err);
    }
}
} // namespace

int main(int argc, char** argv)
{
    const CliArgs args = parseCliArgs(std::vector<std::string>(argv + 1, argv + argc));
    CliStream out(1), err(2);
    int status = run(args, out, err);
    // What was printed is the result a script reads: a lost line is a failure.
    if (!out.flush()) {
        err.stream() << "ravconv-cli: cannot write to standard output: " << std::strerror(out.error()) << "\n";
        status = status == 2 ? 2 : 1;
    }
    if (!err.flush() && status == 0)
        status = 1;
    return status;
}
