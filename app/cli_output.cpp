/*
 * Buffers each standard stream in a 4096-byte Buffer that writes through sys::writeAll and
 * remembers the errno of the first failed write. After that, every write reports failure, so the
 * ostream goes bad and flush answers false. CliStream owns the buffer and the ostream over it, and
 * records whether the descriptor is a terminal. quotedForTerminal and visibleControls escape
 * control characters for such output.
 */
#include "app/cli_output.h"

#include "base/system_calls.h"

#include <cerrno>
#include <ostream>
#include <streambuf>
#include <unistd.h>

class CliStream::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : fd_(fd) { setp(space_, space_ + sizeof space_); }

    int error = 0;

protected:
    // Called when the 4096 bytes are full: writes them out, then stores c in the emptied space.
    // Returning eof after a failure makes the ostream set badbit.
    int_type overflow(int_type c) override
    {
        if (!writeOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return writeOut() ? 0 : -1; }

private:
    bool writeOut()
    {
        const std::size_t count = static_cast<std::size_t>(pptr() - pbase());
        // The put area is reset whether or not the write works, so a failed stream keeps taking
        // bytes and drops them.
        setp(space_, space_ + sizeof space_);
        // After a failure nothing more is written: a later line must not look like the first one.
        if (error == 0 && count > 0 && !sys::writeAll(fd_, space_, count))
            error = errno;
        return error == 0;
    }

    int fd_;
    char space_[4096];
};

// buffer_ is declared before stream_, so it already exists when the ostream is given its pointer.
CliStream::CliStream(int fd)
    : buffer_(std::make_unique<Buffer>(fd)), stream_(std::make_unique<std::ostream>(buffer_.get())),
      terminal_(::isatty(fd) == 1)
{
}

CliStream::~CliStream() { flush(); }

std::ostream& CliStream::stream() { return *stream_; }

bool CliStream::flush()
{
    stream_->flush();
    return buffer_->error == 0;
}

int CliStream::error() const { return buffer_->error; }

namespace {
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void appendEscape(std::string& out, unsigned char c)
{
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        out += '\\';
        // Other control bytes become three octal digits: ESC (27) gives \033, and DEL (127) gives
        // \177.
        out += static_cast<char>('0' + (c >> 6));
        out += static_cast<char>('0' + ((c >> 3) & 7));
        out += static_cast<char>('0' + (c & 7));
    }
}
} // namespace

std::string quotedForTerminal(std::string_view name)
{
    bool control = false;
    for (const char c : name)
        control = control || isControl(static_cast<unsigned char>(c));
    if (!control)
        return std::string(name);
    std::string out = "$'";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControl(byte))
            appendEscape(out, byte);
        else if (c == '\'' || c == '\\')
            (out += '\\') += c;
        else
            out += c;
    }
    return out + "'";
}

std::string visibleControls(std::string_view text)
{
    // The final line break is kept as it is, so the message still ends its line. Only breaks
    // inside the message are escaped.
    const bool lineBreak = !text.empty() && text.back() == '\n';
    if (lineBreak)
        text.remove_suffix(1);
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControl(byte))
            appendEscape(out, byte);
        else
            out += c;
    }
    return lineBreak ? out + "\n" : out;
}
