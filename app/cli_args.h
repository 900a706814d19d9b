#pragma once
// The command line of ravconv-cli, parsed apart from running it so that it can be tested.

#include <string>
#include <vector>

struct CliArgs {
    enum class Action { convert, help, version, info, error };
    Action action = Action::convert;
    std::string version;            // "01.03.09", "01.04.02" or "01.04.03"
    std::vector<std::string> dumps; // in the order given
    std::string error;              // the message for Action::error
};

/// The software versions the converter knows, in the order of the window's radio buttons.
const std::vector<std::string>& knownVersions();

CliArgs parseCliArgs(const std::vector<std::string>& args);

std::string cliUsage();
