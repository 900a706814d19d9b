#include "app/batch.h"

#include "app/headless_converter.h"
#include "app/session.h"
#include "base/file_output.h"
#include "base/paths.h"
#include "base/system_calls.h"
#include "base/software_versions.h"
#include "schemas/output_name.h"

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
constexpr std::uint64_t expectedDumpSize = 8192;
constexpr std::uint64_t convertedDumpBytes = 8188;

// The size is what was really read, whatever the file stated. A dump that could not be read gets
// its error alone.
std::string sizeWarning(std::optional<std::uint64_t> size, const std::string& shown)
{
    if (!size || *size == expectedDumpSize)
        return {};
    return "ravconv-cli: warning: " + shown + " is " + std::to_string(*size) + " bytes long, not " +
           std::to_string(expectedDumpSize) + ": " +
           (*size < convertedDumpBytes ? "the missing bytes are written as FF" : "only its first 8188 bytes are converted") +
           "\n";
}

// Two dumps of one call with the same name up to the first dot (unit7.eep, unit7.bin) would be
// saved under one output name: the second save must not replace the first one's output. Called
// while the converter's session is the current one. Answers why the output cannot be kept, or empty.
std::string keepForThisCall(const fs::path& output)
{
    struct stat info {};
    if (sys::stat(output.c_str(), &info) != 0)
        return output.string() + " was written, but cannot be looked at to keep the later dumps of this call from "
               "replacing it: " + std::strerror(errno);
    FileProtections::current().protect(info.st_dev, info.st_ino, "it was written for an earlier dump of this call");
    return {};
}

// The dumps that may see each other's files go through one converter in order. Once a file of the
// group cannot be kept from being replaced, the later dumps of the group are not converted.
struct GroupState {
    std::string unprotectedOutput;
};

// Keeps every dump of a group from being replaced by a save of the group while the group runs: an
// output name may lead to a dump converted later (through a link, or by its very name), and a
// dump is the user's to keep. Made in the converter's session.
class GroupDumps {
public:
    GroupDumps(const HeadlessConverter& converter, const std::vector<std::string>& dumps,
               const std::vector<std::size_t>& members, GroupState& group)
    {
        for (const std::size_t i : members) {
            struct stat info {};
            const fs::path dump = converter.absolute(dumps[i]);
            if (sys::stat(dump.c_str(), &info) == 0) {
                FileProtections::current().protect(info.st_dev, info.st_ino, "it is a dump of this call");
                kept_.push_back({info.st_dev, info.st_ino});
            } else if (errno != ENOENT && errno != ENOTDIR && group.unprotectedOutput.empty()) {
                // A dump that is not there cannot be replaced; one that cannot be looked at might be.
                group.unprotectedOutput = "cannot look at " + dumps[i] + " to keep it from being replaced: " +
                                          std::strerror(errno);
            }
        }
    }
    ~GroupDumps()
    {
        for (const auto& [device, inode] : kept_)
            FileProtections::current().end(device, inode);
    }
    GroupDumps(const GroupDumps&) = delete;
    GroupDumps& operator=(const GroupDumps&) = delete;

private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> kept_;
};

DumpReport convertOne(HeadlessConverter& converter, const std::string& dump, int versionIndex, GroupState& group)
{
    DumpReport report;
    if (!group.unprotectedOutput.empty()) {
        report.failure = "not converted: " + group.unprotectedOutput;
        return report;
    }
    HeadlessConverter::Result result = converter.convert(dump, versionIndex);
    report.warning = sizeWarning(result.dumpSize, dump);
    report.placeholderSets = result.placeholderSets;
    if (!result.converted) {
        // A file put in place but not made durable is this dump's all the same.
        if (!result.output.empty() && group.unprotectedOutput.empty())
            group.unprotectedOutput = keepForThisCall(result.output);
        report.failure = std::move(result.failure);
        return report;
    }
    // This dump's file is right; only the later dumps of the group could replace it unseen.
    group.unprotectedOutput = keepForThisCall(result.output);
    report.converted = true;
    report.output = result.output.string();
    return report;
}

// The folder entry that a save to `path` replaces, or that a read of it opens: symbolic links are
// followed as the save follows them (a link that cannot be followed further names itself), and the
// folder is named by its identity so that two ways to one folder meet. A folder that is not there
// is named by its path. None when that cannot be told.
std::optional<std::string> entryKey(fs::path path)
{
    if (const int error = resolveLinks(path); error != 0 && error != ENOENT)
        return std::nullopt;
    struct stat folder {};
    if (sys::stat(path.parent_path().c_str(), &folder) == 0)
        return std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/" + path.filename().string();
    if (errno != ENOENT && errno != ENOTDIR)
        return std::nullopt;
    return path.string();
}

std::vector<std::size_t> allDumps(std::size_t count)
{
    std::vector<std::size_t> all(count);
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
}

unsigned workerCount(const BatchSettings& settings)
{
    return settings.workers > 0 ? settings.workers : std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

fs::path outputOfDump(const fs::path& absoluteDump, int versionIndex)
{
    const std::string_view version = softwareVersions()[static_cast<std::size_t>(versionIndex)].text;
    // The open dialog leaves the dump's folder current, and the save writes there.
    return absoluteDump.parent_path() / outputName(absoluteDump.string(), version);
}

std::vector<std::vector<std::size_t>> interactingDumps(const std::vector<std::string>& dumps, int versionIndex)
{
    const fs::path start = sys::currentFolder();
    // Union-find over the dumps: two dumps that touch one folder entry, by reading or writing it,
    // join one group.
    std::vector<std::size_t> parent(dumps.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    const auto root = [&parent](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<std::string, std::size_t> firstUser;
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        // The same path the converter reads and saves next to.
        const fs::path dump = resolvedPath(dumps[i], start);
        for (const std::optional<std::string>& key : {entryKey(dump), entryKey(outputOfDump(dump, versionIndex))}) {
            // What cannot be told apart is taken as shared: every dump goes into one group, in order.
            if (!key || start.empty())
                return {allDumps(dumps.size())};
            const auto [it, first] = firstUser.emplace(*key, i);
            if (!first)
                parent[root(i)] = root(it->second);
        }
    }
    std::vector<std::vector<std::size_t>> groups;
    std::map<std::size_t, std::size_t> groupOfRoot;
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const auto [it, first] = groupOfRoot.emplace(root(i), groups.size());
        if (first)
            groups.emplace_back();
        groups[it->second].push_back(i);
    }
    return groups;
}

// Dumps that may see each other's files run on one worker, in their order, so that the earlier
// one reads, writes and protects its output before the later one looks: each group behaves exactly
// as within one converter, and dumps of different groups touch no file in common. This keeps the
// protections per session, with nothing shared between workers but the queue and the reports.
bool convertBatch(const std::vector<std::string>& dumps, const BatchSettings& settings,
                  const std::function<void(std::size_t dump, const DumpReport&)>& report)
{
    bool allConverted = true;
    const auto deliver = [&](std::size_t i, const DumpReport& dumpReport) {
        allConverted = allConverted && dumpReport.converted;
        report(i, dumpReport);
    };
    if (dumps.empty())
        return true;
    std::vector<std::vector<std::size_t>> groups;
    std::size_t workers = std::min<std::size_t>(workerCount(settings), dumps.size());
    if (workers > 1) {
        groups = interactingDumps(dumps, settings.versionIndex);
        workers = std::min(workers, groups.size());
    }
    if (workers <= 1) {
        HeadlessConverter converter(settings.records);
        GroupState group;
        const GroupDumps kept(converter, dumps, allDumps(dumps.size()), group);
        for (std::size_t i = 0; i < dumps.size(); ++i)
            deliver(i, convertOne(converter, dumps[i], settings.versionIndex, group));
        return allConverted;
    }

    // Workers take whole groups from a shared index; only the finished reports wait for printing.
    std::atomic<std::size_t> nextGroup{0};
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::optional<DumpReport>> reports(dumps.size());
    std::size_t running = 0;
    const auto work = [&] {
        HeadlessConverter converter(settings.records);
        for (std::size_t g; (g = nextGroup.fetch_add(1)) < groups.size();) {
            GroupState group;
            const GroupDumps kept(converter, dumps, groups[g], group);
            for (const std::size_t i : groups[g]) {
                DumpReport dumpReport = convertOne(converter, dumps[i], settings.versionIndex, group);
                {
                    const std::lock_guard lock(mutex);
                    reports[i] = std::move(dumpReport);
                }
                ready.notify_one();
            }
        }
    };

    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w) {
        {
            const std::lock_guard lock(mutex);
            ++running;
        }
        try {
            threads.emplace_back([&] {
                // A thread that cannot have a folder of its own would move everyone's: it leaves
                // its share to the others.
                bool ownFolder = true;
                try {
                    keepCurrentFolderToThisThread();
                } catch (const std::system_error&) {
                    ownFolder = false;
                }
                if (ownFolder)
                    work();
                {
                    const std::lock_guard lock(mutex);
                    --running;
                }
                ready.notify_one();
            });
        } catch (const std::system_error&) {
            const std::lock_guard lock(mutex);
            --running;
            break;
        }
    }

    for (std::size_t i = 0; i < dumps.size(); ++i) {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return reports[i].has_value() || running == 0; });
        if (!reports[i]) {
            // No worker is left (none could start): the rest is converted here, where the folder
            // is no one else's any more.
            lock.unlock();
            work();
            lock.lock();
        }
        const DumpReport dumpReport = std::move(*reports[i]);
        reports[i].reset();
        lock.unlock();
        deliver(i, dumpReport);
    }
    for (std::thread& thread : threads)
        thread.join();
    return allConverted;
}
