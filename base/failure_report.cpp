/*
 * Hands a failure to the session's reporter when one is set, else writes "caption: text" to
 * standard error.
 */
#include "base/failure_report.h"

#include <iostream>

void reportFailure(std::string_view text, std::string_view caption)
{
    if (const auto reporter = FailureReports::current().reporter)
        reporter(text, caption);
    else
        std::cerr << caption << ": " << text << '\n';
}
