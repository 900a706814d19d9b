/*
 * Wraps each file-system call so that a test's fault hook is asked before each try and an EINTR
 * failure is tried again. retried() runs that loop: a fail fault sets errno without making the
 * call, and a shortCount fault halves the count of a read or write. readAll and writeAll build on
 * sys::read and sys::write, so they meet the same faults.
 */
#include "base/system_calls.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace sys {
namespace {
// An atomic pointer, so any thread may install or read it; relaxed order publishes only the
// pointer, not any state the hook itself reads.
std::atomic<FaultHook> faultHook{nullptr};

Fault ask(const char* call)
{
    const FaultHook hook = faultHook.load(std::memory_order_relaxed);
    return hook ? hook(call) : Fault{};
}

// Makes a call, again while it is interrupted. `call` gets the fault the hook chose for this try.
template <class Call>
auto retried(const char* name, Call call)
{
    for (;;) {
        const Fault fault = ask(name);
        // The call's own return type (int, ssize_t or off_t), preset to the -1 that every wrapped
        // call answers on failure, so a fail fault looks like the call failed.
        decltype(call(fault)) result = -1;
        if (fault.kind == Fault::fail)
            errno = fault.error;
        else
            result = call(fault);
        // A fail fault with EINTR as its error therefore sends the loop back to ask the hook
        // again, as a real interrupted call would.
        if (result == -1 && errno == EINTR)
            continue;
        return result;
    }
}

// A short transfer moves half of what was asked for, at least one byte.
std::size_t shortened(const Fault& fault, std::size_t count)
{
    // Asked for 7 bytes, a short try moves 3; a count of 1 stays 1, so a short fault never becomes
    // a zero-byte read that readAll would take as the end of the file.
    return fault.kind == Fault::shortCount && count > 1 ? count / 2 : count;
}
} // namespace

void setFaultHook(FaultHook hook)
{
    faultHook.store(hook, std::memory_order_relaxed);
}

int open(const char* path, int flags, mode_t mode)
{
    return retried("open", [&](const Fault&) { return ::open(path, flags, mode); });
}

ssize_t read(int fd, void* buffer, std::size_t count)
{
    return retried("read", [&](const Fault& fault) { return ::read(fd, buffer, shortened(fault, count)); });
}

ssize_t write(int fd, const void* buffer, std::size_t count)
{
    return retried("write", [&](const Fault& fault) { return ::write(fd, buffer, shortened(fault, count)); });
}

int close(int fd)
{
    const Fault fault = ask("close");
    if (fault.kind == Fault::fail) {
        ::close(fd); // the descriptor is released whatever close answers
        errno = fault.error;
        return -1;
    }
    // Unfaulted, the real answer is returned as it is, EINTR included.
    return ::close(fd);
}

int fsync(int fd)
{
    return retried("fsync", [&](const Fault&) { return ::fsync(fd); });
}

int fstat(int fd, struct stat* info)
{
    return retried("fstat", [&](const Fault&) { return ::fstat(fd, info); });
}

int stat(const char* path, struct stat* info)
{
    return retried("stat", [&](const Fault&) { return ::stat(path, info); });
}

int lstat(const char* path, struct stat* info)
{
    return retried("lstat", [&](const Fault&) { return ::lstat(path, info); });
}

int access(const char* path, int mode)
{
    return retried("access", [&](const Fault&) { return ::access(path, mode); });
}

ssize_t readlink(const char* path, char* buffer, std::size_t size)
{
    return retried("readlink", [&](const Fault&) { return ::readlink(path, buffer, size); });
}

int rename(const char* from, const char* to)
{
    return retried("rename", [&](const Fault&) { return ::rename(from, to); });
}

int renameNoReplace(const char* from, const char* to)
{
    // AT_FDCWD at both ends resolves relative paths against the current folder, as rename does.
    return retried("renameat2", [&](const Fault&) { return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); });
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    return retried("linkat", [&](const Fault&) { return ::linkat(fromFolder, from, toFolder, to, flags); });
}

int unlink(const char* path)
{
    return retried("unlink", [&](const Fault&) { return ::unlink(path); });
}

int mkdir(const char* path, mode_t mode)
{
    return retried("mkdir", [&](const Fault&) { return ::mkdir(path, mode); });
}

int rmdir(const char* path)
{
    return retried("rmdir", [&](const Fault&) { return ::rmdir(path); });
}

int fchmod(int fd, mode_t mode)
{
    return retried("fchmod", [&](const Fault&) { return ::fchmod(fd, mode); });
}

int fcntl(int fd, int command, int argument)
{
    return retried("fcntl", [&](const Fault&) { return ::fcntl(fd, command, argument); });
}

off_t lseek(int fd, off_t offset, int whence)
{
    return retried("lseek", [&](const Fault&) { return ::lseek(fd, offset, whence); });
}

int ftruncate(int fd, off_t length)
{
    return retried("ftruncate", [&](const Fault&) { return ::ftruncate(fd, length); });
}

int chdir(const char* path)
{
    return retried("chdir", [&](const Fault&) { return ::chdir(path); });
}

std::string currentFolder()
{
    std::string folder;
    // The lambda answers int, so retried gives -1 or 0, and folder is filled only when getcwd
    // succeeds.
    const int result = retried("getcwd", [&](const Fault&) {
        char buffer[PATH_MAX];
        if (!::getcwd(buffer, sizeof buffer))
            return -1;
        folder = buffer;
        return 0;
    });
    return result == 0 ? folder : std::string();
}

std::string realPath(const char* path)
{
    std::string resolved;
    const int result = retried("realpath", [&](const Fault&) {
        // With a null buffer the system allocates the result, which is freed here once copied.
        char* found = ::realpath(path, nullptr);
        if (!found)
            return -1;
        resolved = found;
        std::free(found);
        return 0;
    });
    return result == 0 ? resolved : std::string();
}

ssize_t readAll(int fd, void* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = sys::read(fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0)
            return -1;
        // End of file: the count read so far, less than asked, is the answer.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool writeAll(int fd, const void* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = sys::write(fd, static_cast<const char*>(buffer) + done, count - done);
        // A write that moves nothing would loop forever, so it fails with EIO to give the caller
        // an errno.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace sys
