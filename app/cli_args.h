#pragma once
// The command line of ravconv-cli, parsed apart from running it so that it can be tested.

#include <string>
#include <vector>

struct CliArgs {
    enum class Action { convert, check, importRecords, versions, help, version, info, error };
    Action action = Action::convert;
    std::string version;              // a version's number, as softwareVersions() holds it
    std::string records;              // --records DIR, or empty
    unsigned jobs = 0;                // -j N: dumps converted at a time; 0 for one per core
    bool nullEnded = false;           // -z, --null: each printed path ends in NUL, not a line break
    std::vector<std::string> files;   // dumps to convert; for --check the file and the dump; for
                                      // --import-records the file; in the order given
    std::string error;                // the message for Action::error
};

CliArgs parseCliArgs(const std::vector<std::string>& args);

std::string cliUsage();
