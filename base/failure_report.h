#pragma once
// How a failure the user must see is reported from below the windows (a file element that cannot
// open its file, say): the windowing layer shows it in a message box; with no windowing layer in
// the session it goes to standard error.

#include "base/session_part.h"

#include <string_view>

class FailureReports : public SessionPart<FailureReports> {
public:
    using Reporter = void (*)(std::string_view text, std::string_view caption);
    Reporter reporter = nullptr;
};

void reportFailure(std::string_view text, std::string_view caption);
