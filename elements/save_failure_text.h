#pragma once
// THISaveFailureText: a failed save's reason in Russian, the language of the window's texts, for
// the box under the Russian caption. The reason as it was written stays readable for the command
// line, whose messages are English.

#include "runtime/link.h"

#include <string>
#include <string_view>

class THISaveFailureText {
public:
    /// Keeps the reason of the data and sends it on to textOut in Russian. The name of the file that
    /// failed, from fileNameIn, tells where the name ends inside the reason.
    void translate(TData& data);
    /// Answers the reason as it was kept.
    void reason(TData& answer) { makeString(answer, Str(reason_)); }

    TLink fileNameIn;
    TLink textOut;

private:
    std::string reason_;
};

/// The reason that writeFileAtomically gave for a failed save of `path`, in Russian. The file's
/// name, the system's descriptions of errors and any phrase not known here stay as they are.
std::string saveFailureInRussian(std::string_view failure, std::string_view path);
