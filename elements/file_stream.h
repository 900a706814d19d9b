#pragma once
// THIFileStream: opens a file as a stream and hands it on; owns the stream it opened.

#include "base/file_output.h"
#include "runtime/link.h"
#include "runtime/stream.h"

#include <cstdint>
#include <memory>
#include <string>

/// A file opened through the operating system for writing, or for reading and writing. A file that
/// could not be opened behaves as an empty stream: size 0, reads copy nothing, writes write nothing.
class FileStream final : public Stream {
public:
    enum class Access { write, readWrite };
    FileStream(const std::string& name, Access access);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t size() override;
    void seek(std::uint64_t offset) override;
    std::size_t read(void* buffer, std::size_t count) override;
    void write(const void* buffer, std::size_t count) override;

private:
    int fd_ = -1;
    Access access_;
};

/// A file read whole when it was opened: what the stream hands out is exactly what was read, and
/// no later change of the file reaches it. While the stream lives, no save of the session may
/// replace the file.
class ReadFileStream final : public Stream {
public:
    ReadFileStream(std::string bytes, std::uint64_t device, std::uint64_t inode);
    ReadFileStream(const ReadFileStream&) = delete;
    ReadFileStream& operator=(const ReadFileStream&) = delete;
    ~ReadFileStream() override;

    std::uint64_t size() override { return bytes_.size(); }
    void seek(std::uint64_t offset) override;
    std::size_t read(void* buffer, std::size_t count) override;
    void write(const void*, std::size_t) override {}

private:
    std::string bytes_;
    std::size_t position_ = 0;
    FileProtections& protections_;
    std::uint64_t device_;
    std::uint64_t inode_;
};

class THIFileStream {
public:
    /// The largest file that Mode 0 reads: a dump is a few kilobytes, and the whole file is turned
    /// into text in memory, so anything far larger is refused with a message instead.
    static constexpr std::uint64_t maxReadSize = 16u << 20;

    /// What open does with the file: read an existing one, write one, or both.
    enum Modes : std::uint8_t { readMode = 0, writeMode = 1, readWriteMode = 2 };

    const TLink* open(TData& data);
    void stream(TData& answer);

    std::string FileName;
    std::uint8_t Mode = readMode;
    TLink fileNameIn;
    TLink streamOut;

private:
    std::unique_ptr<Stream> stream_;
};
