#include "ui/platform/headless/headless_backend.h"

#include "ui/elements/font.h"
#include "tests/ui/platform/headless_fixture.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/input.h"

#include <sstream>

namespace {

using HeadlessLoopTest = HeadlessTest;

struct Clicks {
    int count = 0;
    void clicked() { ++count; }
};

// The loop runs posted actions in order, also those posted by actions, until the application
// form closes; it ends there even if actions are left.
TEST_F(HeadlessLoopTest, RunsActionsUntilTheApplicationFormCloses)
{
    Application& app = createApplication();
    auto form = createForm(nullptr);
    form->setVisible(true);
    auto button = createButton(form.get(), "b");
    Clicks clicks;
    button->setHandler(Notification::click, callbackTo<&Clicks::clicked>(clicks));
    backend.postClick(*button);
    backend.post([&] {
        backend.postClose(*form);
        backend.postClick(*button);
    });
    EXPECT_TRUE(runMessageLoop(app));
    EXPECT_EQ(1, clicks.count);
    EXPECT_TRUE(app.terminated());
    EXPECT_FALSE(form->alive());
    EXPECT_EQ(1u, backend.pendingActions());
}

// With no input left and the window still open the loop must return, not wait forever.
TEST_F(HeadlessLoopTest, ReturnsWhenNothingIsLeftToRun)
{
    Application& app = createApplication();
    auto form = createForm(nullptr);
    EXPECT_FALSE(runMessageLoop(app));
    EXPECT_FALSE(app.terminated());
}

// The screen the layer reports, and the resolution the font heights are computed from.
TEST_F(HeadlessLoopTest, ScreenAndResolution)
{
    EXPECT_EQ(1920, screenSize().width);
    EXPECT_EQ(1080, screenSize().height);
    EXPECT_EQ(-11, fontHeight(8));
    backend.setScreenDpi(120);
    backend.setScreenSize({800, 600});
    EXPECT_EQ(-13, fontHeight(8));
    EXPECT_EQ(800, screenSize().width);
    backend.setScreenDpi(96);
}

// The command line's ready-made responders: every box answered alike and echoed, files in turn.
TEST_F(HeadlessLoopTest, ReadyMadeResponders)
{
    std::ostringstream echo;
    backend.setMessageBoxResponder(answerEveryMessageBox(answer::ok, &echo));
    EXPECT_EQ(answer::ok, messageBox(nullptr, "File <x> not found!", "File stream Error", 0));
    EXPECT_EQ("File stream Error: File <x> not found!\n", echo.str());

    const auto choose = chooseFilesInTurn({"/a/one.eep", "/b/two.bin"});
    EXPECT_EQ("/a/one.eep", choose({}).path);
    EXPECT_EQ("/b/two.bin", choose({}).path);
    EXPECT_FALSE(choose({}).confirmed);
}

} // namespace
