#include "app/cli_args.h"

#include <algorithm>

const std::vector<std::string>& knownVersions()
{
    static const std::vector<std::string> versions{"01.03.09", "01.04.02", "01.04.03"};
    return versions;
}

namespace {
CliArgs failure(std::string message)
{
    CliArgs result;
    result.action = CliArgs::Action::error;
    result.error = std::move(message);
    return result;
}

bool isKnownVersion(const std::string& version)
{
    const auto& versions = knownVersions();
    return std::find(versions.begin(), versions.end(), version) != versions.end();
}
} // namespace

CliArgs parseCliArgs(const std::vector<std::string>& args)
{
    CliArgs result;
    if (!args.empty() && args[0] == "/ih") {
        result.action = CliArgs::Action::info;
        return result;
    }
    bool versionGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            result.dumps.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            result.action = CliArgs::Action::help;
            return result;
        } else if (arg == "--version") {
            result.action = CliArgs::Action::version;
            return result;
        } else if (arg == "--sw" || arg.rfind("--sw=", 0) == 0) {
            if (arg == "--sw") {
                if (i + 1 == args.size())
                    return failure("option --sw needs a version (01.03.09, 01.04.02 or 01.04.03)");
                result.version = args[++i];
            } else {
                result.version = arg.substr(5);
            }
            versionGiven = true;
        } else {
            return failure("unknown option '" + arg + "'");
        }
    }
    if (!versionGiven)
        return failure("no software version given: use --sw 01.03.09, 01.04.02 or 01.04.03");
    if (!isKnownVersion(result.version))
        return failure("unknown software version '" + result.version +
                       "': use 01.03.09, 01.04.02 or 01.04.03");
    if (result.dumps.empty())
        return failure("no dump file given");
    return result;
}

std::string cliUsage()
{
    return "Usage: ravconv-cli --sw VERSION [--] DUMP...\n"
           "       ravconv-cli /ih\n"
           "\n"
           "Converts firmware dumps (.eep, .bin) of a Ravovov controller into Motorola S-record files\n"
           "for the software version VERSION (01.03.09, 01.04.02 or 01.04.03). Each output is written\n"
           "next to its dump as SW_<VERSION>_<dump name up to its first dot>.s19, and its path is\n"
           "printed on its own line. An existing output is replaced whole; one that is read-only is not\n"
           "replaced. Only the first 8188 bytes of a dump are converted (a warning tells when a dump is\n"
           "not 8192 bytes long); dumps larger than 16 MiB, FIFOs and devices are refused.\n"
           "\n"
           "  --sw VERSION  the controller's software version\n"
           "  --            ends the options: every later argument is a dump, even if it starts with '-'\n"
           "  --help        shows this text\n"
           "  --version     shows the program's version\n"
           "  /ih           shows the information text\n"
           "\n"
           "Exit status: 0 when every dump was converted, 1 when a dump failed, 2 on a usage error.\n";
}
