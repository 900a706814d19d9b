#include "base/file_output.h"

#include "base/save_cleanup.h"
#include "base/system_calls.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A replaced file must hold exactly the new bytes, keep its mode, and leave nothing else behind.
TEST(FileOutput, ReplacesTheFileWhole)
{
    ScratchFolder folder;
    const std::string path = folder.file("out.s19");
    { std::ofstream(path) << "old content that is longer than the new one"; }
    ::chmod(path.c_str(), 0640);
    EXPECT_EQ("", writeFileAtomically(path, "new"));
    EXPECT_EQ("new", readFile(path));
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(0640u, info.st_mode & 0777);
    EXPECT_EQ((std::vector<std::string>{"out.s19"}), folder.names());
}

// A new file must get the mode the user's creation mask leaves of rw-rw-rw-, as any program's new
// file does.
TEST(FileOutput, NewFilesFollowTheCreationMask)
{
    ScratchFolder folder;
    const mode_t saved = ::umask(022);
    const struct {
        mode_t mask;
        mode_t mode;
    } rows[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
    for (const auto& row : rows) {
        ::umask(row.mask);
        const std::string path = folder.file("new-" + std::to_string(row.mask));
        EXPECT_EQ("", writeFileAtomically(path, "data"));
        struct stat info {};
        ::stat(path.c_str(), &info);
        EXPECT_EQ(row.mode, info.st_mode & 0777) << std::oct << row.mask;
    }
    ::umask(saved);
}

// A file name near the system's length limit must still save: the temporary file must not need a
// longer name than the target.
TEST(FileOutput, LongNamesSave)
{
    ScratchFolder folder;
    const std::string name(250, 'n');
    EXPECT_EQ("", writeFileAtomically(folder.file(name), "data"));
    EXPECT_EQ("data", readFile(folder.file(name)));
    EXPECT_EQ((std::vector<std::string>{name}), folder.names());
}

// A failing save must say so, name the file, and leave neither a partial file nor a temporary one.
TEST(FileOutput, FailureLeavesNothingAndNamesTheFile)
{
    ScratchFolder folder;
    const std::string missing = folder.file("no-such-folder/out.txt");
    const std::string reason = writeFileAtomically(missing, "data");
    EXPECT_NE(std::string::npos, reason.find(missing)) << reason;
    EXPECT_NE(std::string::npos, reason.find(std::strerror(ENOENT))) << reason;
    EXPECT_EQ(std::string::npos, reason.find('\n'));
    EXPECT_TRUE(folder.names().empty());

    { std::ofstream(folder.file("plain")) << "a file"; }
    const std::string underFile = writeFileAtomically(folder.file("plain/out.txt"), "data");
    EXPECT_NE(std::string::npos, underFile.find(std::strerror(ENOTDIR))) << underFile;
    EXPECT_EQ("a file", readFile(folder.file("plain")));
    std::filesystem::remove(folder.file("plain"));

    std::filesystem::create_directory(folder.file("taken"));
    const std::string overFolder = writeFileAtomically(folder.file("taken"), "data");
    EXPECT_NE(std::string::npos, overFolder.find("taken")) << overFolder;
    EXPECT_EQ((std::vector<std::string>{"taken"}), folder.names()) << "the temporary file is removed";
    EXPECT_NE("", writeFileAtomically("", "data"));
}

// What a folder holds: each entry's content (a link's target) and its mode, file type included.
struct Entry {
    std::string content;
    mode_t mode = 0;
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    return out << std::oct << entry.mode << std::dec << " \"" << entry.content << "\"";
}

Snapshot snapshot(const std::filesystem::path& folder)
{
    Snapshot found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        const bool link = S_ISLNK(info.st_mode);
        found[entry.path().filename().string()] = {
            link ? std::filesystem::read_symlink(entry.path()).string() : readFile(entry.path()), info.st_mode};
    }
    return found;
}

// Where a save starts: an empty folder, a file of mode 0640 to replace, or a link to such a file.
enum class Start { emptyFolder, existingFile, throughLink };

// Lays out the folder and answers the name to save to.
std::string prepare(const ScratchFolder& folder, Start start)
{
    if (start == Start::emptyFolder)
        return folder.file("out.s19");
    { std::ofstream(folder.file("real.s19")) << "the old content"; }
    ::chmod(folder.file("real.s19").c_str(), 0640);
    if (start == Start::existingFile)
        return folder.file("real.s19");
    std::filesystem::create_symlink("real.s19", folder.file("out.s19"));
    return folder.file("out.s19");
}

// A fault hook that fails the n-th call of the file-system seam, and can answer the save's second
// open (the one that asks for an unnamed file; the first opens the folder) as a file system
// without unnamed files does.
struct Injection {
    int failAt = 0;
    sys::Fault fault;
    bool withoutUnnamedFiles = false;
};
Injection injection;
std::atomic<int> calls{0};
std::atomic<int> opens{0};
const char* failedCall = "";

// A call the hook makes fail is not counted as an open: an interrupted open is made again.
sys::Fault inject(const char* call)
{
    if (++calls == injection.failAt) {
        failedCall = call;
        return injection.fault;
    }
    const bool unnamedOpen = std::strcmp(call, "open") == 0 && ++opens == 2;
    if (unnamedOpen && injection.withoutUnnamedFiles)
        return {sys::Fault::fail, EOPNOTSUPP};
    return {};
}

// Installs the hook for its scope only, so that no other test meets it.
class FaultInjection {
public:
    explicit FaultInjection(Injection wanted)
    {
        injection = wanted;
        calls = 0;
        opens = 0;
        failedCall = "";
        sys::setFaultHook(inject);
    }
    ~FaultInjection() { sys::setFaultHook(nullptr); }
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;
};

// Catches any system call whose failure is ignored or misreported by a save: each call of a save,
// in turn, fails with each kind of fault. A save may succeed only with exactly the undisturbed
// run's folder; a failure must name the file and the system's reason and leave the folder as it
// was, but for a failed flush of the folder after the new file is in place, which must say that
// the file could not be made durable. An interrupted call or a short write must not fail a save.
TEST(FileOutputFaults, EveryFailingCallLeavesTheOldFolderOrTheExactNewFile)
{
    const mode_t savedMask = ::umask(022);
    const struct {
        const char* what;
        Start start;
        bool withoutUnnamedFiles;
    } cases[] = {
        {"new file", Start::emptyFolder, false},
        {"replaced file", Start::existingFile, false},
        {"file behind a link", Start::throughLink, false},
        {"new file, named temporary", Start::emptyFolder, true},
        {"replaced file, named temporary", Start::existingFile, true},
        {"file behind a link, named temporary", Start::throughLink, true},
    };
    const sys::Fault faults[] = {{sys::Fault::fail, EIO}, {sys::Fault::fail, ENOSPC}, {sys::Fault::fail, EACCES},
                                 {sys::Fault::fail, EINTR}, {sys::Fault::shortCount, 0}};
    const std::string content = "S00600004844521B\r\nS9030000FC\r\n";
    for (const auto& row : cases) {
        ScratchFolder reference;
        const std::string referencePath = prepare(reference, row.start);
        {
            FaultInjection undisturbed({0, {}, row.withoutUnnamedFiles});
            ASSERT_EQ("", writeFileAtomically(referencePath, content)) << row.what;
        }
        const Snapshot expected = snapshot(reference.path());
        const Entry& written = expected.at(row.start == Start::emptyFolder ? "out.s19" : "real.s19");
        EXPECT_EQ((Entry{content, S_IFREG | (row.start == Start::emptyFolder ? 0644u : 0640u)}), written) << row.what;

        for (const sys::Fault& fault : faults) {
            const bool hard = fault.kind == sys::Fault::fail && fault.error != EINTR;
            for (int n = 1; n < 200; ++n) {
                ScratchFolder folder;
                const std::string path = prepare(folder, row.start);
                const Snapshot before = snapshot(folder.path());
                std::string answer;
                bool reached = false;
                {
                    FaultInjection hook({n, fault, row.withoutUnnamedFiles});
                    answer = writeFileAtomically(path, content);
                    reached = calls >= n;
                }
                const Snapshot after = snapshot(folder.path());
                const std::string where = std::string(row.what) + ", call " + std::to_string(n) + " (" + failedCall +
                                          "), " + (fault.kind == sys::Fault::shortCount ? "short" : std::strerror(fault.error));
                if (!reached) {
                    EXPECT_EQ("", answer) << where;
                    break;
                }
                if (answer.empty()) {
                    EXPECT_EQ(expected, after) << where;
                    // Once the file is flushed, closing it can report nothing new.
                    EXPECT_TRUE(!hard || std::string_view(failedCall) == "close") << where << ": the failure is ignored";
                    continue;
                }
                EXPECT_TRUE(hard) << where << ": " << answer;
                EXPECT_NE(std::string::npos, answer.find("\"" + path + "\"")) << where << ": " << answer;
                EXPECT_EQ(std::string::npos, answer.find('\n')) << where;
                EXPECT_NE(std::string::npos, answer.find(std::strerror(fault.error))) << where << ": " << answer;
                if (std::string_view(failedCall) == "access") {
                    const bool refusedToWrite = fault.error == EACCES;
                    EXPECT_EQ(refusedToWrite, answer.find("it is read-only") != std::string::npos) << where << ": " << answer;
                }
                if (answer.find("could not be made durable") != std::string::npos) {
                    EXPECT_EQ("fsync", std::string_view(failedCall)) << where;
                    EXPECT_EQ(expected, after) << where;
                } else {
                    EXPECT_EQ(before, after) << where;
                }
            }
        }
    }
    ::umask(savedMask);
}

// Catches a save taken for one that left its new file in place because the name holds the words of
// that failure: every other failure leaves the folder as it was and must be told apart.
TEST(FileOutputFaults, OnlyTheFailedFinalFlushIsToldToHaveLeftTheNewFile)
{
    bool sawNewFileLeft = false;
    for (int n = 1; n < 200; ++n) {
        ScratchFolder folder;
        const std::string path = folder.file("the file was written but could not be made durable.s19");
        const Snapshot before = snapshot(folder.path());
        std::string answer;
        bool reached = false;
        {
            FaultInjection hook({n, {sys::Fault::fail, EIO}});
            answer = writeFileAtomically(path, "S9030000FC\r\n");
            reached = calls >= n;
        }
        if (!reached)
            break;
        if (answer.empty())
            continue;
        const bool changed = snapshot(folder.path()) != before;
        EXPECT_EQ(changed, newFileLeftInPlace(path, answer)) << "call " << n << " (" << failedCall << "): " << answer;
        sawNewFileLeft = sawNewFileLeft || changed;
    }
    EXPECT_TRUE(sawNewFileLeft);
}

// Catches a protected file replaced because it could not be looked at, a file refused because it
// is missing, and a refusal that hides the system's reason.
TEST(FileProtections, AFileThatCannotBeLookedAtIsRefusedWhileAnyIsMarked)
{
    ScratchFolder folder;
    const std::string dump = folder.file("unit.eep"), other = folder.file("other.s19");
    { std::ofstream(dump) << "dump"; }
    { std::ofstream(other) << "other"; }
    struct stat info {};
    ASSERT_EQ(0, ::stat(dump.c_str(), &info));
    FileProtections& protections = FileProtections::current();
    EXPECT_EQ("", protections.reasonFor(dump.c_str())) << "nothing is marked yet";
    protections.protect(info.st_dev, info.st_ino, "it is the dump being converted");

    EXPECT_EQ("Cannot save \"" + dump + "\": it is the dump being converted", writeFileAtomically(dump, "new"));
    EXPECT_EQ("", protections.reasonFor(folder.file("missing.s19").c_str()));
    EXPECT_EQ("", protections.reasonFor(other.c_str()));
    {
        FaultInjection statFails({1, {sys::Fault::fail, EIO}});
        EXPECT_EQ("cannot look at the file: " + std::string(std::strerror(EIO)), protections.reasonFor(other.c_str()));
    }
    // In a save, the look at the marks is the only stat call: lstat, access, stat.
    {
        FaultInjection statFails({3, {sys::Fault::fail, EIO}});
        EXPECT_EQ("Cannot save \"" + other + "\": cannot look at the file: " + std::strerror(EIO),
                  writeFileAtomically(other, "new"));
        EXPECT_EQ("stat", std::string_view(failedCall));
    }
    EXPECT_EQ("other", readFile(other));
    EXPECT_EQ("dump", readFile(dump));
    protections.end(info.st_dev, info.st_ino);
    EXPECT_EQ("", writeFileAtomically(other, "new"));
}

// A hook that makes a file appear under the save's target name just before the finished file is
// given that name, as another program might.
std::string appearingPath;
mode_t appearingMode = 0;
std::atomic<bool> appeared{false};
bool appearingWithoutUnnamedFiles = false;
int appearingOpens = 0;

// Named either way the save names the file: linked from an unnamed file, or renamed from a named
// temporary one where the system has no unnamed files.
sys::Fault makeTheTargetAppear(const char* call)
{
    if (std::strcmp(call, "open") == 0 && ++appearingOpens == 2 && appearingWithoutUnnamedFiles)
        return {sys::Fault::fail, EOPNOTSUPP};
    const char* naming = appearingWithoutUnnamedFiles ? "renameat2" : "linkat";
    if (std::strcmp(call, naming) != 0 || appeared.exchange(true))
        return {};
    const int fd = ::open(appearingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    (void)!::write(fd, "appeared", 8);
    ::fchmod(fd, appearingMode);
    ::close(fd);
    return {};
}

// Catches a file that appears under the target's name while the new one is written and is then
// replaced unchecked, or loses its mode: it is treated as any file a save replaces.
TEST(FileOutput, AFileThatAppearsMeanwhileIsCheckedBeforeItIsReplaced)
{
    const struct {
        mode_t mode;
        const char* answer;
        const char* content;
        bool withoutUnnamedFiles;
    } rows[] = {{0600, "", "new", false}, {0444, "it is read-only", "appeared", false},
                {0600, "", "new", true}, {0444, "it is read-only", "appeared", true}};
    for (const auto& row : rows) {
        ScratchFolder folder;
        appearingPath = folder.file("out.s19");
        appearingMode = row.mode;
        appeared = false;
        appearingWithoutUnnamedFiles = row.withoutUnnamedFiles;
        appearingOpens = 0;
        sys::setFaultHook(makeTheTargetAppear);
        const std::string answer = writeFileAtomically(appearingPath, "new");
        sys::setFaultHook(nullptr);
        const std::string expected = *row.answer ? "Cannot save \"" + appearingPath + "\": " + row.answer : "";
        EXPECT_EQ(expected, answer);
        EXPECT_EQ((Snapshot{{"out.s19", {row.content, S_IFREG | row.mode}}}), snapshot(folder.path())) << std::oct << row.mode;
    }
}

// Without /proc the finished unnamed file cannot be linked; this hook answers as such a system.
sys::Fault withoutProc(const char* call)
{
    const bool procCall = std::strcmp(call, "linkat") == 0 || std::strcmp(call, "stat") == 0;
    return procCall ? sys::Fault{sys::Fault::fail, ENOENT} : sys::Fault{};
}

// Catches a save that fails, or leaves a file behind, where /proc is missing: it must write a
// named temporary file instead.
TEST(FileOutput, WithoutProcANamedTemporaryFileIsUsed)
{
    const mode_t savedMask = ::umask(022);
    for (const Start start : {Start::emptyFolder, Start::existingFile, Start::throughLink}) {
        ScratchFolder folder;
        const std::string path = prepare(folder, start);
        sys::setFaultHook(withoutProc);
        const std::string answer = writeFileAtomically(path, "new");
        sys::setFaultHook(nullptr);
        EXPECT_EQ("", answer);
        const Entry written{"new", S_IFREG | (start == Start::emptyFolder ? 0644u : 0640u)};
        Snapshot expected{{start == Start::emptyFolder ? "out.s19" : "real.s19", written}};
        if (start == Start::throughLink)
            expected["out.s19"] = {"real.s19", snapshot(folder.path()).at("out.s19").mode};
        EXPECT_EQ(expected, snapshot(folder.path())) << static_cast<int>(start);
    }
    ::umask(savedMask);
}

// A child process's hook: when its saves have reached `call` `count` times, it tells the parent
// through `pipe`; every save that reaches it waits there for the parent's signal.
struct PausePoint {
    const char* call = "";
    int count = 1;
    int pipe = -1;
    bool withoutUnnamedFiles = false;
};
PausePoint pausePoint;
std::atomic<int> pausedSaves{0};

sys::Fault pauseThere(const char* call)
{
    const bool unnamedOpen = std::strcmp(call, "open") == 0 && ++opens == 2;
    if (std::strcmp(call, pausePoint.call) == 0) {
        if (++pausedSaves == pausePoint.count) {
            const char paused = 'p';
            (void)!::write(pausePoint.pipe, &paused, 1);
        }
        for (;;)
            ::pause();
    }
    if (unnamedOpen && pausePoint.withoutUnnamedFiles)
        return {sys::Fault::fail, EOPNOTSUPP};
    return {};
}

// Runs `saves` in a child process paused at `where`, sends the child `signal` once it is there,
// and answers the child's wait status.
int statusOfPausedChild(PausePoint where, int signal, const std::function<void()>& saves)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::alarm(30); // a child that never pauses, or outlives its signal, must not hang the tests
        where.pipe = pipe[1];
        pausePoint = where;
        sys::setFaultHook(pauseThere);
        saves();
        ::_exit(0);
    }
    ::close(pipe[1]);
    char paused = 0;
    if (child > 0 && ::read(pipe[0], &paused, 1) == 1)
        ::kill(child, signal);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Catches a temporary name left behind by a program ended while saving: SIGINT, SIGTERM, SIGHUP
// and SIGPIPE (a pipe closed behind stdout) remove it and still end the program by that signal; SIGKILL, which nothing can catch,
// while the file has no name yet leaves nothing either.
TEST(FileOutputSignals, AnEndedSaveLeavesNoTemporaryFile)
{
    const struct {
        const char* what;
        int signal;
        Start start;
        PausePoint where;
    } rows[] = {
        {"SIGTERM before the rename", SIGTERM, Start::existingFile, {"rename"}},
        {"SIGINT before the rename through a link", SIGINT, Start::throughLink, {"rename"}},
        {"SIGHUP while writing a named new file", SIGHUP, Start::emptyFolder, {"write", 1, -1, true}},
        {"SIGTERM while flushing a named replacement", SIGTERM, Start::existingFile, {"fsync", 1, -1, true}},
        {"SIGPIPE before the rename", SIGPIPE, Start::existingFile, {"rename"}},
        {"SIGKILL while writing an unnamed new file", SIGKILL, Start::emptyFolder, {"write"}},
        {"SIGKILL while flushing an unnamed replacement", SIGKILL, Start::existingFile, {"fsync"}},
    };
    for (const auto& row : rows) {
        ScratchFolder folder;
        const std::string path = prepare(folder, row.start);
        const Snapshot before = snapshot(folder.path());
        const int status = statusOfPausedChild(row.where, row.signal, [&] { writeFileAtomically(path, "new"); });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << row.what << ": status " << status;
        EXPECT_EQ(before, snapshot(folder.path())) << row.what;
    }
}

// Catches a list of temporary names that loses one when many threads save at once, or a save that
// goes on unguarded when the list is full: every slot is held by a paused save, a few more saves
// wait, and a signal must still remove every name.
TEST(FileOutputSignals, ConcurrentSavesAreAllCleanedUp)
{
    ScratchFolder folder;
    const int savers = TemporaryName::capacity + 4;
    for (int i = 0; i < savers; ++i)
        std::ofstream(folder.file("out" + std::to_string(i) + ".s19")) << "old " << i;
    const Snapshot before = snapshot(folder.path());
    const int status = statusOfPausedChild({"rename", TemporaryName::capacity}, SIGTERM, [&] {
        std::vector<std::thread> threads;
        for (int i = 0; i < savers; ++i)
            threads.emplace_back([&, i] { writeFileAtomically(folder.file("out" + std::to_string(i) + ".s19"), "new"); });
        for (std::thread& thread : threads)
            thread.join();
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(before, snapshot(folder.path()));
}

} // namespace
