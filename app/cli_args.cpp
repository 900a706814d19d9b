/*
 * Turns the argument vector into a CliArgs in one pass. Each argument is a file, an option whose
 * value optionValue takes (possibly by consuming the next argument), or an action flag. Help and
 * version end the pass at once, and any problem ends it with an Action::error result built by
 * failure. After the pass, missingParts checks that the chosen action has the version and files it
 * needs. cliUsage holds the text printed for --help.
 */
#include "app/cli_args.h"

#include "base/record_sets.h"

#include <charconv>

namespace {
// Builds the result for any rejected command line: only action and error are set, and every other
// field keeps its default.
CliArgs failure(std::string message)
{
    CliArgs result;
    result.action = CliArgs::Action::error;
    result.error = std::move(message);
    return result;
}

// An option's value, given as "--name VALUE" or "--name=VALUE"; false when it is missing.
bool optionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value)
{
    const std::string& arg = args[i];
    // The attached form: "--sw=12" gives "12", while "--sw=" gives an empty value that is left to
    // the caller to judge, as --records does.
    if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    // Otherwise the next argument is the value, whatever it starts with. i is advanced past it so
    // the main loop does not read it again. At the last argument there is no value.
    if (i + 1 == args.size())
        return false;
    value = args[++i];
    return true;
}

// A number of workers: digits only, at least 1.
bool parseJobs(const std::string& text, unsigned& jobs)
{
    // from_chars takes no sign or space and stops at the first non-digit. So "4" gives 4, while
    // "4x" (stops short of end), "" and "0" are rejected, as is a count too large for unsigned
    // (result_out_of_range).
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    return error == std::errc() && stop == end && jobs > 0;
}

bool isOption(const std::string& arg, const char* name)
{
    // True for the bare name or for name=value, so "--sw" and "--sw=3" match but "--swap" does
    // not.
    const std::size_t length = std::char_traits<char>::length(name);
    return arg.compare(0, length, name) == 0 && (arg.size() == length || arg[length] == '=');
}

// What a parsed command needs besides its options; empty when it has it.
std::string missingParts(const CliArgs& result, bool versionGiven)
{
    // --versions needs no software version, so it is judged before the version rules apply.
    if (result.action == CliArgs::Action::versions)
        return result.files.empty() ? "" : "--versions takes no file";
    if (!versionGiven)
        return "no software version given: use --sw " + versionList();
    if (!findVersion(result.version))
        return "unknown software version '" + result.version + "': use " + versionList();
    switch (result.action) {
    case CliArgs::Action::check:
        // --check takes one or two files: "--check a.s19" and "--check a.s19 d.eep" pass, three
        // files fail.
        return result.files.empty() || result.files.size() > 2 ? "--check takes the file to check and at most one dump"
                                                                : "";
    case CliArgs::Action::importRecords:
        return result.files.size() != 1 ? "--import-records takes one file written for the version" : "";
    default:
        return result.files.empty() ? "no dump file given" : "";
    }
}
} // namespace

CliArgs parseCliArgs(const std::vector<std::string>& args)
{
    CliArgs result;
    // /ih is recognised only as the first argument. Anywhere else it is taken as a file name,
    // since it does not start with '-'.
    if (!args.empty() && args[0] == "/ih") {
        result.action = CliArgs::Action::info;
        return result;
    }
    bool versionGiven = false;
    bool optionsEnded = false;
    const auto setAction = [&result](CliArgs::Action action) {
        // A second action flag is accepted only if it is the same one: "--check --check" keeps
        // check, "--check --versions" is a clash. The action is overwritten either way, but the
        // caller returns failure on a clash.
        const bool clash = result.action != CliArgs::Action::convert && result.action != action;
        result.action = action;
        return !clash;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments after "--", the empty string and a lone "-" are files, kept in the order
        // given.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            result.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help and version answer at once and later arguments are not looked at, so "--help
            // --bogus" prints the help. Earlier bad arguments have already returned an error.
            result.action = CliArgs::Action::help;
            return result;
        } else if (arg == "--version") {
            result.action = CliArgs::Action::version;
            return result;
        } else if (isOption(arg, "--sw")) {
            if (!optionValue(args, i, "--sw", result.version))
                return failure("option --sw needs a version (" + versionList() + ")");
            versionGiven = true;
        } else if (isOption(arg, "--records")) {
            if (!optionValue(args, i, "--records", result.records) || result.records.empty())
                return failure("option --records needs a folder");
        } else if (isOption(arg, "--jobs") || arg.compare(0, 2, "-j") == 0) {
            // -jN and -j N as make takes them, --jobs=N and --jobs N as the other long options.
            std::string jobs;
            // "-j4" carries its count. Bare "-j" takes the next argument, and "--jobs" uses "=N"
            // or the next argument through optionValue. Any argument starting with -j lands here,
            // so "-jx" is reported as an invalid number of workers.
            const bool attached = arg.compare(0, 2, "-j") == 0 && arg.size() > 2;
            if (attached)
                jobs = arg.substr(2);
            if (!attached && !optionValue(args, i, arg == "-j" ? "-j" : "--jobs", jobs))
                return failure("option " + arg + " needs a number of workers");
            if (!parseJobs(jobs, result.jobs))
                return failure("invalid number of workers '" + jobs + "': use a whole number from 1");
        } else if (arg == "-z" || arg == "--null") {
            result.nullEnded = true;
        } else if (arg == "--check" || arg == "--import-records" || arg == "--versions") {
            const CliArgs::Action action = arg == "--check"            ? CliArgs::Action::check
                                           : arg == "--import-records" ? CliArgs::Action::importRecords
                                                                       : CliArgs::Action::versions;
            if (!setAction(action))
                return failure("--check, --import-records and --versions cannot be combined");
        } else {
            return failure("unknown option '" + arg + "'");
        }
    }
    // Checked only after every argument is read, since --sw, the action and the files may come in
    // any order.
    if (const std::string missing = missingParts(result, versionGiven); !missing.empty())
        return failure(missing);
    return result;
}

std::string cliUsage()
{
    return "Usage: ravconv-cli [--records DIR] [-j N] [-z] --sw VERSION [--] DUMP...\n"
           "       ravconv-cli [--records DIR] --check --sw VERSION FILE.s19 [DUMP]\n"
           "       ravconv-cli [--records DIR] --import-records --sw VERSION FILE.s19\n"
           "       ravconv-cli [--records DIR] --versions\n"
           "       ravconv-cli /ih\n"
           "\n"
           "Converts firmware dumps (.eep, .bin) of a Ravovov controller into Motorola S-record files\n"
           "for the software version VERSION (" + versionList() + "). Each output is written\n"
           "next to its dump as SW_<VERSION>_<dump name up to its first dot>.s19, and its path is\n"
           "printed on its own line. An existing output is replaced whole; one that is read-only is not\n"
           "replaced. Only the first 8188 bytes of a dump are converted (a warning tells when a dump is\n"
           "not 8192 bytes long); dumps larger than 16 MiB, FIFOs and devices are refused.\n"
           "\n"
           "The head and tail record sets of a version are read from DIR/VERSION/head.s19 and tail.s19,\n"
           "DIR being the first folder that holds the version of: --records DIR,\n"
           "$XDG_DATA_HOME/ravconv/records (~/.local/share/ravconv/records), and each folder of\n"
           "$XDG_DATA_DIRS (/usr/local/share:/usr/share) followed by /ravconv/records. Without them the\n"
           "built-in placeholder sets are used, which are not fit for a controller: a warning says so.\n"
           "\n"
           "  --sw VERSION      the controller's software version\n"
           "  --records DIR     look for record sets in DIR first\n"
           "  --check           verifies FILE.s19 written for VERSION: every record's form and checksum,\n"
           "                    the layout, the version's head and tail, and with DUMP the converted\n"
           "                    records; prints the first difference\n"
           "  --import-records  takes the head and tail sets out of FILE.s19, which a conversion for\n"
           "                    VERSION wrote, and installs them (into DIR with --records)\n"
           "  --versions        lists where each version's record sets come from\n"
           "  -j, --jobs N      converts N dumps at a time (default: one per core); the output and its\n"
           "                    order are the same for any N\n"
           "  -z, --null        ends each printed path with a NUL byte instead of a line break, for\n"
           "                    scripts (names may hold any byte but '/' and NUL)\n"
           "  --                ends the options: every later argument is a file, even if it starts with '-'\n"
           "  --help            shows this text\n"
           "  --version         shows the program's version\n"
           "  /ih               shows the information text\n"
           "\n"
           "Exit status: 0 when every dump was converted (the file checked, the sets imported), 1 when\n"
           "one failed or the paths could not be printed, 2 on a usage error. On a terminal, control\n"
           "characters in names are shown quoted.\n";
}
