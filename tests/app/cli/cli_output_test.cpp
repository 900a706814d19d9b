// What the command line prints for names that hold control characters on a terminal.

#include "app/cli_output.h"

#include <gtest/gtest.h>

namespace {

// Catches a name with a line break or a terminal escape printed raw to a terminal, where it can
// forge a line or change the terminal; names without such bytes stay exactly as they are.
TEST(CliOutput, ControlCharactersAreShownQuoted)
{
    const struct {
        std::string name;
        std::string quoted;  // as a printed path
        std::string visible; // inside a message
    } rows[] = {
        {"/tmp/unit 7.s19", "/tmp/unit 7.s19", "/tmp/unit 7.s19"},
        {"/tmp/дамп.s19", "/tmp/дамп.s19", "/tmp/дамп.s19"},
        {"a\nb.s19", "$'a\\nb.s19'", "a\\nb.s19"},
        {"a\x1b[31mred", "$'a\\033[31mred'", "a\\033[31mred"},
        {"it's\t\\x", "$'it\\'s\\t\\\\x'", "it's\\t\\x"},
        {std::string("del\x7f", 4), "$'del\\177'", "del\\177"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.quoted, quotedForTerminal(row.name)) << row.name;
        EXPECT_EQ(row.visible, visibleControls(row.name)) << row.name;
    }
    EXPECT_EQ("a\\nb: not found\n", visibleControls("a\nb: not found\n")) << "the message's own line end stays";
}

} // namespace
