// Every file-system call an operation of the command line makes fails once, in turn: the first
// call of one run, the second of the next, and so on until the run no longer reaches the planned
// call. Each kind of fault is tried (EIO, ENOSPC, EACCES, EINTR, and a read or write that comes
// back short). A run may end in success only with exactly the undisturbed run's files and output;
// otherwise it names the system's reason and leaves every file that was there before as it was.
// It never leaves a stray file, changes a dump, crashes or hangs.

#include "base/resources.h"
#include "tests/app/cli/cli_process.h"
#include "tests/support/installed_sets.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Every entry below a folder, by relative path: a file's content and permission bits.
using Tree = std::map<std::string, std::string>;

Tree treeOf(const fs::path& root)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_symlink())
            tree[name] = "<link " + fs::read_symlink(entry.path()).string() + ">";
        else if (entry.is_directory())
            tree[name] = "<folder>";
        else
            tree[name] = readFile(entry.path()) + "|mode " +
                         std::to_string(static_cast<unsigned>(fs::status(entry.path()).permissions()));
    }
    return tree;
}

struct Operation {
    const char* name;
    /// Fills a fresh folder with the files the operation starts from.
    std::function<void(const fs::path&)> setUp;
    std::vector<std::string> args;
    /// The status of the undisturbed run.
    int cleanStatus = 0;
    /// Whether a file the undisturbed run does not write is right all the same, when reported.
    std::function<bool(const std::string& name, const std::string& content)> alsoRight = {};
};

void installReal(const fs::path& folder)
{
    installRecordSets(folder / "records", "01.03.09", realHead(), realTail());
}

const Operation operations[] = {
    {"conversion into an empty folder",
     [](const fs::path& folder) { writeBytes(folder / "unit.bin", sampleDump(1)); },
     {"--sw", "01.03.09", "unit.bin"}},
    {"conversion that replaces an output",
     [](const fs::path& folder) {
         writeBytes(folder / "unit.bin", sampleDump(2));
         writeBytes(folder / "SW_01.03.09_unit.s19", "the previous output\r\n");
         fs::permissions(folder / "SW_01.03.09_unit.s19", fs::perms(0640));
     },
     {"--sw", "01.03.09", "unit.bin"}},
    {"batch of three",
     [](const fs::path& folder) {
         writeBytes(folder / "a.bin", sampleDump(3));
         writeBytes(folder / "b.eep", sampleDump(4, 1000));
         writeBytes(folder / "c.bin", sampleDump(5));
     },
     {"-j", "2", "--sw", "01.03.09", "a.bin", "b.eep", "c.bin"}},
    {"batch of two with one output name",
     [](const fs::path& folder) {
         writeBytes(folder / "u.eep", sampleDump(8));
         writeBytes(folder / "u.bin", sampleDump(9, 100));
     },
     {"-j", "2", "--sw", "01.03.09", "u.eep", "u.bin"},
     1,
     // u.bin's output, when u.eep could not be converted
     [](const std::string& name, const std::string& content) {
         return name == "SW_01.03.09_u.s19" && content == expectedFile(sampleDump(9, 100), 0);
     }},
    {"import into a new folder",
     [](const fs::path& folder) { writeBytes(folder / "real.s19", expectedOutput(sampleDump(10), realHead(), realTail())); },
     {"--records", "records", "--import-records", "--sw", "01.03.09", "real.s19"}},
    {"import",
     [](const fs::path& folder) {
         installRecordSets(folder / "records", "01.03.09", alteredRecordSet(realHead()), alteredRecordSet(realTail()));
         writeBytes(folder / "real.s19", expectedOutput(sampleDump(6), realHead(), realTail()));
     },
     {"--records", "records", "--import-records", "--sw", "01.03.09", "real.s19"}},
    {"check",
     [](const fs::path& folder) {
         installReal(folder);
         writeBytes(folder / "unit.bin", sampleDump(7));
         writeBytes(folder / "SW_01.03.09_unit.s19", expectedOutput(sampleDump(7), realHead(), realTail()));
     },
     {"--records", "records", "--check", "--sw", "01.03.09", "SW_01.03.09_unit.s19", "unit.bin"}},
};

struct Kind {
    const char* name;
    int error; // 0 for a short read or write
};
const Kind kinds[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EINTR", EINTR}, {"short", 0}};

// Output with the run's own folder written as "<folder>", so that runs in different folders compare.
std::string withFolderNamed(std::string text, const fs::path& folder)
{
    const std::string path = folder.string();
    for (std::size_t at; (at = text.find(path)) != std::string::npos;)
        text.replace(at, path.size(), "<folder>");
    return text;
}

class SeamTest : public ::testing::TestWithParam<int> {};

// One planned fault: the run's outcome against the undisturbed run's. Answers whether the run
// reached the planned call.
bool runWithFault(const Operation& operation, const Kind& kind, long n, const CliRun& clean, const Tree& cleanTree)
{
    const ScratchFolder folder, logs;
    operation.setUp(folder.path());
    const Tree before = treeOf(folder.path());
    const fs::path log = logs.path() / "fault";
    CliOptions options;
    options.program = RAVCONV_CLI_FAULTY;
    options.environment = {"RAV_FAULT_AT=" + std::to_string(n), std::string("RAV_FAULT_KIND=") + kind.name,
                           "RAV_FAULT_LOG=" + log.string()};
    options.timeoutSeconds = 60;
    const CliRun run = runCli(operation.args, folder.path(), options);
    const std::string call = readFile(log);
    const Tree after = treeOf(folder.path());
    const std::string where = std::string(operation.name) + ", " + kind.name + " at call " + std::to_string(n) +
                              " (" + call + "): ";

    EXPECT_TRUE(run.status == 0 || run.status == 1) << where << "status " << run.status << "\n" << run.err;
    // A run that says what the undisturbed one says must also leave exactly its files; a run that
    // ends as a success is only one that matches the undisturbed run.
    const bool saysTheSame = run.status == clean.status && withFolderNamed(run.out, folder.path()) == clean.out &&
                             withFolderNamed(run.err, folder.path()) == clean.err;
    if (run.status == 0 || saysTheSame) {
        EXPECT_EQ(clean.status, run.status) << where << run.err;
        EXPECT_EQ(clean.out, withFolderNamed(run.out, folder.path())) << where;
        EXPECT_EQ(clean.err, withFolderNamed(run.err, folder.path())) << where << "every warning is given";
        EXPECT_TRUE(cleanTree == after) << where << "the files differ from the undisturbed run's";
        return !call.empty();
    }
    // A failed write to stderr cannot be told on stderr: the status alone tells it.
    // EACCES from the check whether a file may be written is that answer itself.
    const bool reasonShown = (kind.error != 0 && run.err.find(std::strerror(kind.error)) != std::string::npos) ||
                             (kind.error == EACCES && call == "access" && run.err.find("it is read-only") != std::string::npos);
    const bool stderrLost = !reasonShown && kind.error != 0 && call == "write";
    if (kind.error == 0) {
        ADD_FAILURE() << where << "a short read or write must be carried on, not fail: " << run.err;
    } else if (!stderrLost) {
        EXPECT_TRUE(reasonShown) << where << "the reason is not named: " << run.err;
    }
    // Only work that was done whole, and then not made durable or not reported, may have changed a
    // file, and then exactly as the undisturbed run did.
    const bool madeTooLate = stderrLost || run.err.find("could not be made durable") != std::string::npos ||
                             run.err.find("cannot write to standard output") != std::string::npos;
    for (const auto& [name, content] : before) {
        const auto now = after.find(name);
        const bool unchanged = now != after.end() && now->second == content;
        const bool completed = madeTooLate && now != after.end() && cleanTree.count(name) && cleanTree.at(name) == now->second;
        EXPECT_TRUE(unchanged || completed) << where << name << " changed\n" << run.err;
    }
    for (const auto& [name, content] : after) {
        if (before.count(name))
            continue;
        // A folder the run made stays only for a file it rightly left in it.
        if (content == "<folder>") {
            const bool holdsAFile = std::any_of(after.begin(), after.end(), [&](const auto& entry) {
                return entry.first.rfind(name + "/", 0) == 0 && entry.second != "<folder>";
            });
            EXPECT_TRUE(holdsAFile) << where << "an empty folder is left: " << name << "\n" << run.err;
            continue;
        }
        const bool complete = cleanTree.count(name) && cleanTree.at(name) == content;
        // Where an earlier dump failed, a later one may write a file the undisturbed run did not:
        // then it is reported, and exactly that dump's output.
        const bool anotherRight = operation.alsoRight && run.out.find(name) != std::string::npos &&
                                  operation.alsoRight(name, content.substr(0, content.rfind("|mode ")));
        EXPECT_TRUE(complete || anotherRight) << where << "stray or partial file " << name << "\n" << run.err;
    }
    return !call.empty();
}

TEST_P(SeamTest, EveryFileSystemCallFailsOnce)
{
    const Operation& operation = operations[GetParam()];
    const ScratchFolder folder;
    operation.setUp(folder.path());
    CliOptions plain;
    plain.program = RAVCONV_CLI_FAULTY;
    CliRun clean = runCli(operation.args, folder.path(), plain);
    ASSERT_EQ(operation.cleanStatus, clean.status) << clean.err;
    clean.out = withFolderNamed(clean.out, folder.path());
    clean.err = withFolderNamed(clean.err, folder.path());
    const Tree cleanTree = treeOf(folder.path());
    for (const Kind& kind : kinds) {
        long n = 1;
        while (runWithFault(operation, kind, n, clean, cleanTree) && !HasFailure())
            ++n;
        if (HasFailure())
            return; // the first fault found says enough
        EXPECT_GT(n, 10) << operation.name << ", " << kind.name << ": the plan never reached the program's calls";
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, SeamTest, ::testing::Range(0, static_cast<int>(std::size(operations))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = operations[info.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
