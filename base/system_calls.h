#pragma once
// Every call the program makes to the file system goes through here. A call interrupted by a
// signal (EINTR) is made again, so no caller has to; every other failure is the caller's to report.
//
// A test can install a fault hook, which is asked before each call and may make it fail with a
// chosen errno value or make a read or write come back short. The programs never install one.

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace sys {

int open(const char* path, int flags, mode_t mode = 0);
ssize_t read(int fd, void* buffer, std::size_t count);
ssize_t write(int fd, const void* buffer, std::size_t count);
/// Never made again: on Linux the descriptor is gone after an interrupted close.
int close(int fd);
int fsync(int fd);
int fstat(int fd, struct stat* info);
int stat(const char* path, struct stat* info);
int lstat(const char* path, struct stat* info);
int access(const char* path, int mode);
ssize_t readlink(const char* path, char* buffer, std::size_t size);
int rename(const char* from, const char* to);
/// A rename that fails with EEXIST rather than replace a file at `to`; EINVAL where the file system
/// cannot promise that.
int renameNoReplace(const char* from, const char* to);
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int unlink(const char* path);
int mkdir(const char* path, mode_t mode);
int rmdir(const char* path);
int fchmod(int fd, mode_t mode);
int fcntl(int fd, int command, int argument = 0);
off_t lseek(int fd, off_t offset, int whence);
int ftruncate(int fd, off_t length);
int chdir(const char* path);
/// The current folder; empty, with errno set, when it cannot be told.
std::string currentFolder();
/// The path with every link, "." and ".." resolved by the system; empty, with errno set, on failure.
std::string realPath(const char* path);

/// Reads until `count` bytes or the end of the file; answers the number read, or -1 with errno set
/// when a read fails (bytes read before the failure are lost to the caller).
ssize_t readAll(int fd, void* buffer, std::size_t count);
/// Writes all `count` bytes; false with errno set when a write fails or writes nothing.
bool writeAll(int fd, const void* buffer, std::size_t count);

/// What a fault hook answers for a call.
struct Fault {
    enum Kind { none, fail, shortCount };
    Kind kind = none;
    int error = 0; // the errno value of a failure
};
/// Asked before every call above with the call's name (a literal). It must be safe to call from
/// any thread.
using FaultHook = Fault (*)(const char* call);
/// Installs `hook` for the whole process (nullptr removes it).
void setFaultHook(FaultHook hook);

} // namespace sys
