// Linked into every test program. Each test runs in a session of its own, so no test sees another's
// windows, dispatch switch or protected files. The tests see only the record sets they install
// themselves, never those of the user or of the machine running them: that is set before main(),
// so that programs the tests start inherit it too.

#include "app/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {
class SessionPerTest : public ::testing::EmptyTestEventListener {
    // The test object is made after OnTestStart and destroyed before OnTestEnd.
    void OnTestStart(const ::testing::TestInfo&) override { session_ = std::make_unique<Session>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { session_.reset(); }

    std::unique_ptr<Session> session_;
};

const bool isolated = [] {
    ::setenv("XDG_DATA_HOME", "/nonexistent/ravconv-tests/data-home", 1);
    ::setenv("XDG_DATA_DIRS", "/nonexistent/ravconv-tests/data-dirs", 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
    return true;
}();
} // namespace
