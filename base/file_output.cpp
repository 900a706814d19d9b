#include "base/file_output.h"

#include "base/save_cleanup.h"
#include "base/system_calls.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int maxLinkHops = 40;
constexpr int maxNameAttempts = 100;
constexpr std::string_view writtenButNotDurable = "the file was written but could not be made durable";

std::string refusal(const std::string& path, const std::string& reason)
{
    return saveFailureHead(path) + reason;
}

std::string failure(const std::string& path, const char* action, int error)
{
    return refusal(path, std::string(action) + ": " + std::strerror(error));
}

// Follows symbolic links from `path` to the name a save replaces, and describes that name in
// `info` when it exists. Only a name that is not there ends the walk early: one in a folder that is
// missing (ENOENT) or that is no folder (ENOTDIR) can be neither a link nor a file.
int followLinks(std::filesystem::path& path, struct stat& info, bool& exists)
{
    exists = false;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        if (sys::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return 0;
        }
        char target[PATH_MAX];
        const ssize_t length = sys::readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) == sizeof target)
            return ENAMETOOLONG;
        // An absolute target replaces the folder.
        path = path.parent_path() / std::string_view(target, static_cast<std::size_t>(length));
    }
    return ELOOP;
}

// Why the existing file `file`, described by `info`, must not be replaced; empty when it may be.
std::string refusalOf(const std::filesystem::path& file, const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    // A file without any write permission was made read-only on purpose, even for the superuser.
    if ((info.st_mode & 0222) == 0)
        return "it is read-only";
    if (sys::access(file.c_str(), W_OK) != 0) {
        const int error = errno;
        if (error == EACCES || error == EROFS)
            return std::string("it is read-only: ") + std::strerror(error);
        return std::string("cannot check whether it may be written: ") + std::strerror(error);
    }
    // A thread without a session has no marked files.
    return FileProtections::exists() ? FileProtections::current().reasonFor(file.c_str()) : std::string();
}

// A short name, so that a target name near the length limit still gets its temporary one.
std::string temporaryName()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::minstd_rand random(static_cast<unsigned>(
        static_cast<std::size_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        std::hash<std::thread::id>()(std::this_thread::get_id()) ^ static_cast<std::size_t>(::getpid())));
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string name = ".ravconv-save-";
    for (int i = 0; i < 6; ++i)
        name += letters[pick(random)];
    return name;
}

// The name /proc gives an open file: linkat names an unnamed file through it.
std::string descriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// linkat answers ENOENT for a missing /proc as for a missing folder; this tells them apart.
bool withoutProc()
{
    struct stat info {};
    return sys::stat("/proc/self/fd", &info) != 0 && errno == ENOENT;
}

// One save under way: its folder, the new file, and the temporary name the file has while it has
// one. Each step answers whether it went well and, when not, leaves the message in problem_.
class Save {
public:
    Save(const std::string& path, std::filesystem::path file, std::optional<mode_t> replacedMode)
        : path_(path), file_(std::move(file)), replacedMode_(replacedMode)
    {
        folder_ = file_.parent_path().empty() ? "." : file_.parent_path();
    }
    // Once the file is flushed, closing it can report no error the flush has not.
    ~Save()
    {
        if (fd_ >= 0)
            sys::close(fd_);
        if (folderFd_ >= 0)
            sys::close(folderFd_);
    }
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    std::string run(std::string_view bytes)
    {
        bool done = openFolder() && create() && fill(bytes) && putInPlace();
        if (!done && procMissing_)
            done = createNamedInstead() && fill(bytes) && putInPlace();
        return done ? flushFolder() : abandon();
    }

private:
    bool fail(const char* action, int error)
    {
        problem_ = failure(path_, action, error);
        return false;
    }

    bool openFolder()
    {
        folderFd_ = sys::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return folderFd_ >= 0 || fail("cannot open its folder", errno);
    }

    // An unnamed file appears in the folder only once it is complete, and vanishes with the
    // process if it never is.
    bool create()
    {
        fd_ = sys::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            return true;
        }
        const int error = errno;
        // The answers of a file system or a system without unnamed files.
        if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL)
            return createNamed();
        return fail("cannot create a file in its folder", error);
    }

    bool createNamed()
    {
        const int error = nameTemporary([this](const char* name) {
            fd_ = sys::open((folder_ / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd_ < 0 ? -1 : 0;
        });
        return error == 0 || fail("cannot create a file in its folder", error);
    }

    bool createNamedInstead()
    {
        sys::close(fd_);
        fd_ = -1;
        unnamed_ = false;
        procMissing_ = false;
        return createNamed();
    }

    // A new file gets 0666 less the creation mask from the system, as any program's new file does.
    bool fill(std::string_view bytes)
    {
        if (replacedMode_ && sys::fchmod(fd_, *replacedMode_) != 0)
            return fail("cannot set the file mode", errno);
        if (!sys::writeAll(fd_, bytes.data(), bytes.size()) || sys::fsync(fd_) != 0)
            return fail("cannot write", errno);
        return true;
    }

    bool putInPlace()
    {
        if (!unnamed_)
            return renameOver();
        if (!replacedMode_) {
            // Naming the finished file straight under the target leaves no moment with a
            // temporary name, and fails rather than replace a file that has appeared meanwhile.
            if (sys::linkat(AT_FDCWD, descriptorPath(fd_).c_str(), folderFd_, file_.filename().c_str(),
                            AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != EEXIST)
                return linkFailed("cannot create the file", errno);
            if (!takeOverAppeared())
                return false;
        }
        const int error = nameTemporary([this](const char* name) {
            return sys::linkat(AT_FDCWD, descriptorPath(fd_).c_str(), folderFd_, name, AT_SYMLINK_FOLLOW);
        });
        return error == 0 ? renameOver() : linkFailed("cannot create a file in its folder", error);
    }

    bool linkFailed(const char* action, int error)
    {
        procMissing_ = error == ENOENT && withoutProc();
        return fail(action, error);
    }

    // A file made under the target's name while this one was written is checked as any file a
    // save replaces, and the new file takes its mode.
    bool takeOverAppeared()
    {
        struct stat info {};
        if (sys::lstat(file_.c_str(), &info) != 0)
            return fail("cannot look at the file", errno);
        if (const std::string reason = refusalOf(file_, info); !reason.empty()) {
            problem_ = refusal(path_, reason);
            return false;
        }
        replacedMode_ = info.st_mode & 07777;
        if (sys::fchmod(fd_, *replacedMode_) != 0)
            return fail("cannot set the file mode", errno);
        return sys::fsync(fd_) == 0 || fail("cannot write", errno);
    }

    bool renameOver()
    {
        // A new file is given its name only where none has appeared meanwhile; one that has is
        // checked as any file a save replaces.
        if (!replacedMode_) {
            if (sys::renameNoReplace(temporary_.c_str(), file_.c_str()) == 0) {
                temporary_.clear();
                guard_.reset();
                return true;
            }
            const int error = errno;
            if (error == EEXIST) {
                if (!takeOverAppeared())
                    return false;
            } else if (error != EINVAL) {
                return fail("cannot create the file", error);
            }
        }
        if (sys::rename(temporary_.c_str(), file_.c_str()) != 0)
            return fail(replacedMode_ ? "cannot replace the file" : "cannot create the file", errno);
        temporary_.clear();
        guard_.reset();
        return true;
    }

    // Gives the file a fresh temporary name by `make`, guarded against ending signals from before
    // the name exists; answers 0 or the errno value of the failure.
    template <class Make>
    int nameTemporary(Make make)
    {
        for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
            const std::string name = temporaryName();
            guard_.emplace(folderFd_, name.c_str());
            if (make(name.c_str()) == 0) {
                temporary_ = (folder_ / name).string();
                return 0;
            }
            const int error = errno;
            guard_.reset();
            if (error != EEXIST)
                return error;
        }
        return EEXIST;
    }

    // Without this a power cut may lose the new name. Some file systems cannot flush a folder
    // (EINVAL) and need not.
    std::string flushFolder()
    {
        if (sys::fsync(folderFd_) == 0 || errno == EINVAL)
            return {};
        const int error = errno;
        return refusal(path_, std::string(writtenButNotDurable) + ": cannot flush its folder: " +
                                  std::strerror(error));
    }

    std::string abandon()
    {
        std::string message = problem_;
        if (!temporary_.empty() && sys::unlink(temporary_.c_str()) != 0 && errno != ENOENT) {
            const int error = errno;
            message += "; its temporary file \"" + temporary_ + "\" is left: " + std::strerror(error);
        }
        temporary_.clear();
        guard_.reset();
        return message;
    }

    const std::string& path_;
    const std::filesystem::path file_;
    std::filesystem::path folder_;
    std::optional<mode_t> replacedMode_;
    int folderFd_ = -1;
    int fd_ = -1;
    bool unnamed_ = false;
    bool procMissing_ = false;
    std::string temporary_; // the path of the file's temporary name while it has one
    std::optional<TemporaryName> guard_;
    std::string problem_;
};
} // namespace

void FileProtections::protect(std::uint64_t device, std::uint64_t inode, std::string reason)
{
    // The first reason stays: it is the longest-lived (an earlier output of the call outlives its
    // reading as a later dump) and the one that tells the user most.
    Protection& protection = files_[{device, inode}];
    if (protection.count++ == 0)
        protection.reason = std::move(reason);
}

void FileProtections::end(std::uint64_t device, std::uint64_t inode)
{
    const auto it = files_.find({device, inode});
    if (it != files_.end() && --it->second.count == 0)
        files_.erase(it);
}

std::string FileProtections::reasonFor(const char* path) const
{
    if (files_.empty())
        return {};
    struct stat info {};
    if (sys::stat(path, &info) != 0) {
        const int error = errno;
        return error == ENOENT ? std::string() : std::string("cannot look at the file: ") + std::strerror(error);
    }
    const auto it = files_.find({info.st_dev, info.st_ino});
    return it == files_.end() ? std::string() : it->second.reason;
}

int resolveLinks(std::filesystem::path& path)
{
    struct stat info {};
    bool exists = false;
    return followLinks(path, info, exists);
}

std::string writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return "Cannot save: no file name given";
    std::filesystem::path file(path);
    if (!file.has_filename())
        return failure(path, "not a file name", EISDIR);
    struct stat info {};
    bool exists = false;
    if (const int error = followLinks(file, info, exists))
        return failure(path, "cannot look at the file", error);
    std::optional<mode_t> replacedMode;
    if (exists) {
        if (const std::string reason = refusalOf(file, info); !reason.empty())
            return refusal(path, reason);
        replacedMode = info.st_mode & 07777;
    }
    return Save(path, std::move(file), replacedMode).run(bytes);
}

std::string saveFailureHead(std::string_view path)
{
    return std::string("Cannot save \"").append(path).append("\": ");
}

bool newFileLeftInPlace(std::string_view path, std::string_view failure)
{
    const std::string head = saveFailureHead(path);
    return failure.starts_with(head) && failure.substr(head.size()).starts_with(writtenButNotDurable);
}
