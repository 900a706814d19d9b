/*
 * Drives a THIMainForm through its life on the headless backend. The fixture sets its bounds,
 * caption, border style and a Placement bound to centre. Each test then calls setup, which creates
 * the window hidden and places it, and run, which turns dispatch on, emits createdOut and shows
 * the window. A user close asks closeQueryIn first and a program close does not; a close that goes
 * through emits closedOut and turns dispatch off, and a program close also terminates the
 * application. PlaceKey ties the bounds to an INI file that is written on close and read at the
 * first show.
 */
#include "ui/elements/main_form.h"

#include "tests/platform/headless_fixture.h"
#include "tests/ui/event_log.h"
#include "ui/elements/button.h"
#include "ui/elements/edit.h"
#include "ui/elements/message.h"
#include "ui/platform/ini_file.h"
#include "ui/platform/input.h"

namespace {

// Builds a 373 by 201 form whose Placement calls centre on the same object, so that setup places
// it centred on the screen.
class MainFormTest : public HeadlessTest {
protected:
    MainFormTest() : form(std::make_unique<THIMainForm>())
    {
        form->Left = 0;
        form->Top = 0;
        form->Width = 373;
        form->Height = 201;
        form->Color = 0xFF00000F;
        form->Look3D = 1;
        // On the first main form, setCaption also sets the application's caption, as
        // ApplicationFormSetters checks.
        form->setCaption("Конвертер прошивок Ravovov");
        form->setBorderStyle(3);
        // The bound form is owned by the fixture's unique_ptr, so it outlives every call through
        // Placement in a test.
        form->Placement = callbackTo<&THIMainForm::centre>(*form);
    }
    std::unique_ptr<THIMainForm> form;
    EventLog log;
};

// Records whether the window is visible and whether dispatch is on at the moment createdOut
// arrives, so the test can see the order of steps inside run.
struct VisibilityProbe {
    THIMainForm* form;
    std::vector<bool> visibleAtCreated;
    bool dispatchOnAtCreated = false;
    void created(TData&)
    {
        visibleAtCreated.push_back(form->control()->visible());
        dispatchOnAtCreated = dispatchEnabled();
    }
};

// run switches dispatch on and emits createdOut once, before the window shows.
TEST_F(MainFormTest, RunEmitsCreatedBeforeTheWindowShows)
{
    VisibilityProbe probe{form.get(), {}, false};
    form->createdOut = linkTo<&VisibilityProbe::created>(probe);
    form->shownOut = log.link("shown");
    form->setup();
    EXPECT_FALSE(form->control()->visible()) << "setup does not show the main form";
    form->run();
    // A single false entry means createdOut came exactly once, and before run made the window
    // visible.
    EXPECT_EQ((std::vector<bool>{false}), probe.visibleAtCreated);
    EXPECT_TRUE(probe.dispatchOnAtCreated);
    EXPECT_TRUE(form->control()->visible());
    EXPECT_EQ((std::vector<std::string>{"shown"}), log.seen);
    EXPECT_TRUE(application()->visible);
}

// A screen size paired with the left and top the form must take on it.
struct CentreCase {
    Size screen;
    int left;
    int top;
};

// The window opens centred on the screen, by its outer size.
TEST_F(MainFormTest, CentredOnTheScreen)
{
    form->setup();
    // 773 matches the 1920 by 1080 row below.
    EXPECT_EQ(773, form->control()->getLeft()) << "setup places the window through the placement routine";
    // centre uses the outer size 373 x 201 and drops fractions toward zero: (1920-373)/2 = 773.5
    // gives 773 and (1080-201)/2 = 439.5 gives 439. On 300 x 100 the form is larger than the
    // screen, so (300-373)/2 = -36.5 gives -36 and (100-201)/2 = -50.5 gives -50, and these
    // negative positions are kept.
    const CentreCase cases[] = {{{1920, 1080}, 773, 439}, {{1024, 768}, 325, 283}, {{300, 100}, -36, -50}};
    for (const auto& c : cases) {
        backend.setScreenSize(c.screen);
        form->centre();
        EXPECT_EQ(c.left, form->control()->getLeft()) << c.screen.width;
        EXPECT_EQ(c.top, form->control()->getTop()) << c.screen.height;
        // centre writes the new left back into the Left property as well as onto the window.
        EXPECT_EQ(c.left, form->Left);
    }
}

struct BorderCase {
    std::uint8_t borderStyle;
    std::uint32_t styleBits;
    std::uint32_t exBits;
};

// Each border style replaces exactly the frame bits; values above 9 change nothing.
TEST_F(MainFormTest, BorderStyleTable)
{
    // Rows run in order on one control: style 10 leaves the bits of style 9 in place, and style 0
    // clears both masks.
    const BorderCase cases[] = {
        {0, 0, 0},
        {1, 0x00C20000, 0},
        {2, 0x00C70000, 0},
        {3, 0x00C00000, 0x100},
        {4, 0x00C00000, 0x080},
        {5, 0x00C40000, 0x080},
        {6, 0, 0x001},
        {7, 0x00040000, 0x080},
        {8, 0, 0x201},
        {9, 0x00040000, 0x200},
        {10, 0x00040000, 0x200},
    };
    Control& c = *form->control();
    // Sets an extended bit outside the frame bits; every row expects it still set, which shows
    // that setBorderStyle touches only the frame bits.
    c.setExStyle(0x00000008);
    for (const auto& row : cases) {
        form->setBorderStyle(row.borderStyle);
        EXPECT_EQ(row.styleBits, c.windowStyle() & 0x00C70000u) << int(row.borderStyle);
        EXPECT_EQ(row.exBits | 0x8u, c.exStyle()) << int(row.borderStyle);
    }
}

// The application form keeps the application object's caption, icon and taskbar style in step.
TEST_F(MainFormTest, ApplicationFormSetters)
{
    // Only the first main form becomes the application form; the second one below leaves the
    // application's caption alone.
    EXPECT_TRUE(form->IsApplicationForm);
    EXPECT_EQ("Конвертер прошивок Ravovov", application()->caption);
    EXPECT_EQ("Конвертер прошивок Ravovov", form->control()->getText());
    auto icon = std::make_shared<const Icon>(Icon{"ORVE", "png"});
    form->setIcon(icon);
    EXPECT_EQ(icon, form->control()->icon());
    EXPECT_EQ(icon, application()->icon);
    // Showing the taskbar button leaves the application's extended style at 0, and hiding it sets
    // 0x81.
    form->setHideTaskbarButton(false);
    EXPECT_EQ(0u, application()->exStyle);
    form->setHideTaskbarButton(true);
    EXPECT_EQ(0x81u, application()->exStyle);

    THIMainForm second;
    EXPECT_FALSE(second.IsApplicationForm);
    second.setCaption("other");
    EXPECT_EQ("Конвертер прошивок Ravovov", application()->caption);
}

// Closing from the caption bar asks closeQueryIn; a non-zero answer keeps the window open. A close
// sent by the program does not ask.
TEST_F(MainFormTest, CloseQueryOnlyForUserCloses)
{
    form->setup();
    form->run();
    // Answers every close query with Integer 1; any non-zero answer vetoes the close.
    Answer query{integerData(1), {}};
    form->closeQueryIn = query.link();
    form->closedOut = log.link("closed");
    userClose(*form->control());
    EXPECT_EQ(1u, query.asked.size());
    EXPECT_TRUE(form->control()->alive());
    EXPECT_TRUE(log.seen.empty());

    // A program close skips the query, so the count stays at 1; it destroys the window, emits
    // closedOut and terminates the application.
    closeForm(*form->control());
    EXPECT_EQ(1u, query.asked.size());
    EXPECT_FALSE(form->control()->alive());
    EXPECT_EQ((std::vector<std::string>{"closed"}), log.seen);
    EXPECT_TRUE(application()->terminated());
}

struct LateListener {
    EventLog* log;
    void changed(TData& data) { log->take(data, 0); }
};

// After closedOut, dispatch is off: nothing reaches any element while the windows are destroyed.
TEST_F(MainFormTest, DispatchIsOffAfterClosedOut)
{
    form->setup();
    THIEdit edit(form->control());
    edit.setup();
    EventLog late;
    late.link("late");
    edit.changedOut = linkTo<&EventLog::take>(late);
    edit.unfocusedOut = linkTo<&EventLog::take>(late);
    form->deactivatedOut = linkTo<&EventLog::take>(late);
    form->closedOut = log.link("closed");
    form->run();
    // Focusing the edit means it loses focus during destruction, an event that must not be
    // delivered.
    setFocus(edit.control());
    TData first = stringData("seen");
    edit.setText(first);
    EXPECT_EQ((std::vector<std::string>{"late=seen"}), late.seen);

    // One closed entry and an unchanged late count show that dispatch went off right after
    // closedOut, before the windows were destroyed.
    userClose(*form->control());
    EXPECT_EQ((std::vector<std::string>{"closed"}), log.seen);
    EXPECT_FALSE(dispatchEnabled());
    EXPECT_EQ(1u, late.seen.size()) << "focus loss and deactivation during destruction are not delivered";
}

// Activation and the first show: WindowState is applied once, shownOut every time.
TEST_F(MainFormTest, ActivationAndFirstShow)
{
    // Set before setup; the first show in run applies it, and later shows leave the window state
    // alone.
    form->WindowState = 2;
    form->setup();
    form->activatedOut = log.link("activated");
    form->deactivatedOut = log.link("deactivated");
    form->shownOut = log.link("shown");
    form->run();
    EXPECT_EQ(2, form->control()->windowState());
    form->control()->setWindowState(0);
    form->control()->setVisible(false);
    form->control()->setVisible(true);
    EXPECT_EQ(0, form->control()->windowState()) << "only the first show applies WindowState";
    // Hiding and showing again gives shown and activated a second time, with deactivated in
    // between.
    EXPECT_EQ((std::vector<std::string>{"shown", "activated", "deactivated", "shown", "activated"}), log.seen);
}

// A whole session through the message loop: the user presses a button, answers the box it shows,
// and closes the window; the loop ends with the application.
TEST_F(MainFormTest, SessionThroughTheMessageLoop)
{
    form->setup();
    THIButton button(form->control());
    button.Caption = "Конвертировать";
    button.setup();
    THIMessage message;
    message.Caption = "Ура!!";
    message.Message = "done";
    button.clickOut = linkTo<&THIMessage::show>(message);
    message.okOut = log.link("ok");
    form->closedOut = log.link("closed");
    // Every message box is answered ok, so clicking the button leads to okOut.
    backend.setMessageBoxResponder(answerEveryMessageBox(answer::ok));
    form->run();
    // Both are posted rather than run at once; runMessageLoop handles the click, then the close,
    // and returns true once the application ends.
    backend.postClick(*button.control());
    backend.postClose(*form->control());
    EXPECT_TRUE(runMessageLoop(*application()));
    EXPECT_EQ((std::vector<std::string>{"ok", "closed"}), log.seen);
    ASSERT_EQ(1u, backend.messageBoxes().size());
    EXPECT_EQ(form->control(), backend.messageBoxes()[0].request.owner);
}

// The placement kept in an INI file next to the program is saved on close and loaded at the
// first show.
TEST_F(MainFormTest, PlacementInAnIniFile)
{
    ScratchFolder folder;
    // The program's own path on Linux; the key is made relative to its folder so that PlaceKey
    // reaches the scratch INI file.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string key = (folder.path() / "place.ini").lexically_relative(program.parent_path()).string();
    // The part after the backslash names the INI section, read back below as Main.
    form->PlaceKey = key + "\\Main";
    form->setup();
    form->run();
    form->control()->setBounds(11, 22, 333, 144);
    // Closing writes the bounds just set, so the file holds Left 11 and Height 144.
    closeForm(*form->control());
    EXPECT_EQ(11, readIniInteger(folder.file("place.ini"), "Main", "Left", 0));
    EXPECT_EQ(144, readIniInteger(folder.file("place.ini"), "Main", "Height", 0));

    // A fresh application and form use the same key, and their first show in run loads the left of
    // 11 and the width of 333 back.
    destroyApplication();
    THIMainForm again;
    again.PlaceKey = form->PlaceKey;
    again.setup();
    again.run();
    EXPECT_EQ(11, again.control()->getLeft());
    EXPECT_EQ(333, again.control()->getWidth());
}

} // namespace
