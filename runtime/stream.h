#pragma once
// Stream: an open file owned by the element that opened it; receivers only use it.

#include <cstdint>
#include <cstddef>

class Stream {
public:
    virtual ~Stream() = default;
    /// Number of bytes; 0 when it cannot be determined.
    virtual std::uint64_t size() = 0;
    virtual void seek(std::uint64_t offset) = 0;
    /// Copies up to `count` bytes from the position and answers how many were copied.
    virtual std::size_t read(void* buffer, std::size_t count) = 0;
    virtual void write(const void* buffer, std::size_t count) = 0;
};
