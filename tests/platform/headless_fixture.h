#pragma once
// A fresh headless backend for each test, and the process state of the windowing layer reset
// afterwards, so that no test sees another's application, focus or dispatch switch.

#include "runtime/link.h"
#include "ui/platform/application.h"
#include "ui/platform/focus.h"
#include "ui/platform/headless/headless_backend.h"

#include <gtest/gtest.h>

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() : previous_(installBackend(&backend)) {}
    ~HeadlessTest() override
    {
        setFocus(nullptr);
        releaseCapture();
        activateForm(nullptr);
        setDefaultOwner(nullptr);
        destroyApplication();
        disableDispatch();
        installBackend(previous_);
    }

    HeadlessBackend backend;

private:
    Backend* previous_;
};
