#include "elements/file_stream.h"

#include "base/failure_report.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int openFlags(FileStream::Access access)
{
    switch (access) {
    case FileStream::Access::read:
        return O_RDONLY;
    case FileStream::Access::write:
        return O_WRONLY | O_CREAT;
    case FileStream::Access::readWrite:
        return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

void reportFileError(const std::string& text) { reportFailure(text, "File stream Error"); }
} // namespace

FileStream::FileStream(const std::string& name, Access access) : access_(access)
{
    // Non-blocking so that a FIFO can never stall the program; regular files ignore the flag.
    fd_ = ::open(name.c_str(), openFlags(access) | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    // A file being read must not be replaced by a save of the same program meanwhile.
    struct stat info {};
    if (access == Access::read && ::fstat(fd_, &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
        protections_ = &FileProtections::current();
        protections_->protect(device_, inode_, "it is the dump being converted");
    }
}

FileStream::~FileStream()
{
    if (protections_)
        protections_->end(device_, inode_);
    if (fd_ >= 0)
        ::close(fd_);
}

std::uint64_t FileStream::size()
{
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

void FileStream::seek(std::uint64_t offset)
{
    if (fd_ >= 0)
        ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET);
}

std::size_t FileStream::read(void* buffer, std::size_t count)
{
    if (fd_ < 0 || access_ == Access::write)
        return 0;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void FileStream::write(const void* buffer, std::size_t count)
{
    if (fd_ < 0 || access_ == Access::read)
        return;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // A write stream ends right behind the last bytes written.
    if (access_ == Access::write)
        if (const off_t at = ::lseek(fd_, 0, SEEK_CUR); at >= 0)
            (void)::ftruncate(fd_, at);
}

std::unique_ptr<FileStream> THIFileStream::openForReading(const std::string& name)
{
    struct stat info {};
    if (name.empty() || ::stat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        reportFileError("File <" + name + "> not found!");
        return nullptr;
    }
    // Only regular files are read: a FIFO would block and a device would never end.
    if (!S_ISREG(info.st_mode)) {
        reportFileError("File <" + name + "> is not a regular file!");
        return nullptr;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxReadSize) {
        reportFileError("File <" + name + "> is too large: " + std::to_string(info.st_size) +
                        " bytes, at most " + std::to_string(maxReadSize) + " are read!");
        return nullptr;
    }
    auto file = std::make_unique<FileStream>(name, FileStream::Access::read);
    if (!file->isOpen()) {
        reportFileError("File <" + name + "> cannot be read: " + std::strerror(file->openError()) + "!");
        return nullptr;
    }
    return file;
}

const TLink* THIFileStream::open(TData& data)
{
    stream_.reset();
    const std::string name = readString(data, fileNameIn, Str(FileName)).str();
    switch (Mode) {
    case 1:
        stream_ = std::make_unique<FileStream>(name, FileStream::Access::write);
        break;
    case 2:
        stream_ = std::make_unique<FileStream>(name, FileStream::Access::readWrite);
        break;
    default:
        stream_ = openForReading(name);
        break;
    }
    return forwardStream(data, streamOut, stream_.get());
}

void THIFileStream::stream(TData& answer)
{
    if (stream_)
        makeStream(answer, stream_.get());
    else
        makeNull(answer);
}
