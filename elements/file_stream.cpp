/*
 * Opens files for THIFileStream. Write and read-write modes get a FileStream over an
 * operating-system descriptor. Any other Mode reads the whole file into a ReadFileStream, which
 * registers the file's device and inode with FileProtections for as long as it lives. open drops
 * the stream it owns before opening the next, so it owns at most one, and hands that stream on as
 * a raw pointer; stream answers the same pointer, or NULL once there is none.
 */
#include "elements/file_stream.h"

#include "base/failure_report.h"
#include "base/system_calls.h"
#include "base/whole_file.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>

namespace {
void reportFileError(const std::string& text) { reportFailure(text, "File stream Error"); }

// Reads the whole file, or says why it cannot: a missing file or a folder with the element's own
// "not found" message, every other fault with the system's reason.
std::unique_ptr<Stream> openForReading(const std::string& name)
{
    std::string bytes;
    struct stat identity {};
    // An empty name counts as missing without touching the file system, so it gets the "not found"
    // message.
    const auto fault = name.empty() ? FileReadFault{FileReadFault::missing}
                                    : readWholeFile(name.c_str(), THIFileStream::maxReadSize, bytes, &identity);
    if (!fault)
        return std::make_unique<ReadFileStream>(std::move(bytes), identity.st_dev, identity.st_ino);
    if (fault->kind == FileReadFault::missing || fault->kind == FileReadFault::folder)
        reportFileError("File <" + name + "> not found!");
    else
        reportFileError("File <" + name + "> " + fault->reason(THIFileStream::maxReadSize) + "!");
    return nullptr;
}
} // namespace

FileStream::FileStream(const std::string& name, Access access) : access_(access)
{
    // Neither flag set truncates on open: an existing file keeps its bytes, and a write stream is
    // cut back behind each write instead.
    const int flags = access == Access::write ? O_WRONLY | O_CREAT : O_RDWR | O_CREAT;
    fd_ = sys::open(name.c_str(), flags | O_CLOEXEC, 0666);
}

FileStream::~FileStream()
{
    if (fd_ >= 0)
        sys::close(fd_);
}

std::uint64_t FileStream::size()
{
    struct stat info {};
    if (fd_ < 0 || sys::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

void FileStream::seek(std::uint64_t offset)
{
    if (fd_ >= 0)
        sys::lseek(fd_, static_cast<off_t>(offset), SEEK_SET);
}

std::size_t FileStream::read(void* buffer, std::size_t count)
{
    if (fd_ < 0 || access_ == Access::write)
        return 0;
    const ssize_t n = sys::readAll(fd_, buffer, count);
    // A failed read (a negative count) reports zero bytes, just as the end of the file does.
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void FileStream::write(const void* buffer, std::size_t count)
{
    if (fd_ < 0)
        return;
    (void)sys::writeAll(fd_, buffer, count);
    // A write stream ends right behind the last bytes written.
    if (access_ == Access::write)
        if (const off_t at = sys::lseek(fd_, 0, SEEK_CUR); at >= 0)
            (void)sys::ftruncate(fd_, at);
}

ReadFileStream::ReadFileStream(std::string bytes, std::uint64_t device, std::uint64_t inode)
    : bytes_(std::move(bytes)), protections_(FileProtections::current()), device_(device), inode_(inode)
{
    protections_.protect(device_, inode_, "it is the dump being converted");
}

ReadFileStream::~ReadFileStream()
{
    protections_.end(device_, inode_);
}

void ReadFileStream::seek(std::uint64_t offset)
{
    position_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
}

std::size_t ReadFileStream::read(void* buffer, std::size_t count)
{
    // position_ never passes bytes_.size(), since seek clamps it and read adds at most the rest,
    // so this cannot wrap: with 10 bytes, position 8 and count 5, two bytes are copied.
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

const TLink* THIFileStream::open(TData& data)
{
    // Releasing first closes the old descriptor or ends the old file's protection before the new
    // file is opened or read.
    stream_.reset();
    const std::string name = readString(data, fileNameIn, Str(FileName)).str();
    switch (Mode) {
    case writeMode:
        stream_ = std::make_unique<FileStream>(name, FileStream::Access::write);
        break;
    case readWriteMode:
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
