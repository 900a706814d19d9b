#pragma once
// The command line's standard output and error. A write that fails (a full disk behind stdout, a
// closed pipe) is remembered, so that the program can never end with status 0 after losing a line.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class CliStream {
public:
    /// Writes to file descriptor `fd` (1 or 2).
    explicit CliStream(int fd);
    ~CliStream();
    CliStream(const CliStream&) = delete;
    CliStream& operator=(const CliStream&) = delete;

    std::ostream& stream();
    /// Writes out what is buffered; answers whether every write so far succeeded.
    bool flush();
    /// The errno value of the first failed write, 0 when none failed.
    int error() const;
    /// Whether the stream goes to a terminal, where control characters are shown quoted.
    bool terminal() const { return terminal_; }

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
    bool terminal_;
};

/// A name as a terminal shows it safely: unchanged when it holds no control character, otherwise
/// quoted as $'...' with each control character, "'" and "\" escaped.
std::string quotedForTerminal(std::string_view name);
/// A message with its control characters (not its last line break) escaped as \n, \t, \ooo.
std::string visibleControls(std::string_view text);
