#pragma once
// A session of its own on a headless backend for each test, so that no test sees another's
// application, focus or dispatch switch.

#include "app/session.h"
#include "runtime/link.h"
#include "ui/platform/application.h"
#include "ui/platform/focus.h"
#include "ui/platform/headless/headless_backend.h"

#include <gtest/gtest.h>

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessBackend backend;

private:
    Session session_{backend};
};
