#include "ui/elements/main_form.h"

#include "tests/ui/platform/headless_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/elements/event_log.h"
#include "ui/elements/button.h"
#include "ui/elements/edit.h"
#include "ui/elements/message.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/ini_file.h"
#include "base/system_calls.h"
#include "ui/platform/input.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

namespace {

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
        form->setCaption("Конвертер прошивок Ravovov");
        form->setBorderStyle(3);
        form->Placement = callbackTo<&THIMainForm::centre>(*form);
    }
    std::unique_ptr<THIMainForm> form;
    EventLog log;
};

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
    EXPECT_EQ((std::vector<bool>{false}), probe.visibleAtCreated);
    EXPECT_TRUE(probe.dispatchOnAtCreated);
    EXPECT_TRUE(form->control()->visible());
    EXPECT_EQ((std::vector<std::string>{"shown"}), log.seen);
    EXPECT_TRUE(application()->visible);
}

struct CentreCase {
    Size screen;
    int left;
    int top;
};

// The window opens centred on the screen, by its outer size.
TEST_F(MainFormTest, CentredOnTheScreen)
{
    form->setup();
    EXPECT_EQ(773, form->control()->getLeft()) << "setup places the window through the placement routine";
    const CentreCase cases[] = {{{1920, 1080}, 773, 439}, {{1024, 768}, 325, 283}, {{300, 100}, -36, -50}};
    for (const auto& c : cases) {
        backend.setScreenSize(c.screen);
        form->centre();
        EXPECT_EQ(c.left, form->control()->getLeft()) << c.screen.width;
        EXPECT_EQ(c.top, form->control()->getTop()) << c.screen.height;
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
    EXPECT_TRUE(form->IsApplicationForm);
    EXPECT_EQ("Конвертер прошивок Ravovov", application()->caption);
    EXPECT_EQ("Конвертер прошивок Ravovov", form->control()->getText());
    auto icon = std::make_shared<const Icon>(Icon{"ORVE", "png"});
    form->setIcon(icon);
    EXPECT_EQ(icon, form->control()->formParts()->icon());
    EXPECT_EQ(icon, application()->icon);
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
    Answer query{integerData(1), {}};
    form->closeQueryIn = query.link();
    form->closedOut = log.link("closed");
    userClose(*form->control());
    EXPECT_EQ(1u, query.asked.size());
    EXPECT_TRUE(form->control()->alive());
    EXPECT_TRUE(log.seen.empty());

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
    setFocus(edit.control());
    TData first = stringData("seen");
    edit.setText(first);
    EXPECT_EQ((std::vector<std::string>{"late=seen"}), late.seen);

    userClose(*form->control());
    EXPECT_EQ((std::vector<std::string>{"closed"}), log.seen);
    EXPECT_FALSE(dispatchEnabled());
    EXPECT_EQ(1u, late.seen.size()) << "focus loss and deactivation during destruction are not delivered";
}

// Activation and the first show: WindowState is applied once, shownOut every time.
TEST_F(MainFormTest, ActivationAndFirstShow)
{
    form->WindowState = 2;
    form->setup();
    form->activatedOut = log.link("activated");
    form->deactivatedOut = log.link("deactivated");
    form->shownOut = log.link("shown");
    form->run();
    EXPECT_EQ(2, form->control()->formParts()->windowState());
    form->control()->formParts()->setWindowState(0);
    form->control()->setVisible(false);
    form->control()->setVisible(true);
    EXPECT_EQ(0, form->control()->formParts()->windowState()) << "only the first show applies WindowState";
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
    backend.setMessageBoxResponder(answerEveryMessageBox(answer::ok));
    form->run();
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
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string key = (folder.path() / "place.ini").lexically_relative(program.parent_path()).string();
    form->PlaceKey = key + "\\Main";
    form->setup();
    form->run();
    form->control()->setBounds(11, 22, 333, 144);
    closeForm(*form->control());
    EXPECT_EQ(11, readIniInteger(folder.file("place.ini"), "Main", "Left", 0));
    EXPECT_EQ(144, readIniInteger(folder.file("place.ini"), "Main", "Height", 0));

    destroyApplication();
    THIMainForm again;
    again.PlaceKey = form->PlaceKey;
    again.setup();
    again.run();
    EXPECT_EQ(11, again.control()->getLeft());
    EXPECT_EQ(333, again.control()->getWidth());
}

// Fails every read with EIO.
sys::Fault failReads(const char* call)
{
    return std::strcmp(call, "read") == 0 ? sys::Fault{sys::Fault::fail, EIO} : sys::Fault{};
}

// Catches a placement file that could not be read being written anew with the placement alone:
// whatever else it held would be lost.
TEST_F(MainFormTest, AnUnreadableIniFileIsNotWrittenOver)
{
    ScratchFolder folder;
    const std::string file = folder.file("place.ini");
    std::ofstream(file) << "[Other]\nKept=1\n";
    sys::setFaultHook(failReads);
    const bool written = writeIniString(file, "Main", "Left", "11");
    const std::int32_t left = readIniInteger(file, "Main", "Left", 7);
    sys::setFaultHook(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(7, left);
    EXPECT_EQ("[Other]\nKept=1\n", readFile(file));
    EXPECT_TRUE(writeIniString(file, "Main", "Left", "11"));
    EXPECT_EQ("[Other]\nKept=1\n[Main]\nLeft=11\n", readFile(file));
}

// Sets an environment variable (or removes it, for none) for the life of one test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            saved_ = old;
        set(value);
    }
    ~ScopedVariable() { set(saved_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> saved_;
};

// The files of a folder and everything below it, as paths relative to it.
std::vector<std::string> filesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file())
            found.push_back(it->path().lexically_relative(folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

// A placement key that names a registry key keeps the window's placement in a file of the user's
// settings folder: one file per key, saved on close, loaded at the first show.
class UserPlacementTest : public MainFormTest {
protected:
    // The window opens with a placement key, is moved and sized by the user, and is closed.
    void closeAt(const std::string& key, int left, int top, int width, int height)
    {
        form->PlaceKey = key;
        form->setup();
        form->run();
        form->control()->setBounds(left, top, width, height);
        closeForm(*form->control());
        destroyApplication();
    }
    // A new window with the key, placed at 5, 6 and 300 x 100 before it shows: where it opens.
    std::array<int, 4> openAgain(const std::string& key)
    {
        THIMainForm again;
        again.Left = 5;
        again.Top = 6;
        again.Width = 300;
        again.Height = 100;
        again.PlaceKey = key;
        again.setup();
        again.run();
        const Control& c = *again.control();
        const std::array<int, 4> opened{c.getLeft(), c.getTop(), c.getWidth(), c.getHeight()};
        closeForm(*again.control());
        destroyApplication();
        return opened;
    }

    ScratchFolder home;
    ScopedVariable configHome{"XDG_CONFIG_HOME", home.file("config")};
    const std::filesystem::path settings = home.path() / "config" / "ravconv";
};

TEST_F(UserPlacementTest, SavedOnCloseAndLoadedAtTheFirstShow)
{
    closeAt("Software\\Velmar\\Ravconv", 11, 22, 333, 144);
    const std::vector<std::string> files = filesBelow(home.path());
    ASSERT_EQ(1u, files.size());
    const std::string file = (home.path() / files[0]).string();
    EXPECT_EQ(settings, std::filesystem::path(file).parent_path());
    EXPECT_EQ(std::string::npos, files[0].find('\\'));
    EXPECT_EQ(11, readIniInteger(file, "Placement", "Left", 0));
    EXPECT_EQ(22, readIniInteger(file, "Placement", "Top", 0));
    EXPECT_EQ(333, readIniInteger(file, "Placement", "Width", 0));
    EXPECT_EQ(144, readIniInteger(file, "Placement", "Height", 0));

    EXPECT_EQ((std::array<int, 4>{11, 22, 333, 144}), openAgain("Software\\Velmar\\Ravconv"));
    // The registry ignores the case of a key's letters.
    EXPECT_EQ((std::array<int, 4>{11, 22, 333, 144}), openAgain("SOFTWARE\\velmar\\RAVCONV"));
    EXPECT_EQ((std::array<int, 4>{5, 6, 300, 100}), openAgain("Software\\Velmar\\Other"));
}

// A value missing from the file, or not written as a number's digits, leaves that value of the
// window as it was; so does a file that cannot be read.
TEST_F(UserPlacementTest, LoadKeepsTheWindowsValueWhereTheFileHasNone)
{
    closeAt("Key", 11, 22, 333, 144);
    const std::vector<std::string> files = filesBelow(settings);
    ASSERT_EQ(1u, files.size());
    const std::filesystem::path file = settings / files[0];
    std::ofstream(file) << "[Placement]\nLeft=40\nWidth=\n";
    EXPECT_EQ((std::array<int, 4>{40, 6, 300, 100}), openAgain("Key"));

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ((std::array<int, 4>{5, 6, 300, 100}), openAgain("Key"));
}

// Where the settings folder is: $XDG_CONFIG_HOME when it names an absolute folder, else
// ~/.config; without either, nothing is kept.
TEST_F(UserPlacementTest, SettingsFolderFollowsTheEnvironment)
{
    struct Case {
        std::optional<std::string> configHome;
        std::optional<std::string> userHome;
        const char* expectedFolder; // below the scratch folder; none: nothing is written
    };
    const std::string absolute = home.file("elsewhere");
    const Case cases[] = {
        {absolute, home.file("user"), "elsewhere/ravconv"},
        {std::nullopt, home.file("user"), "user/.config/ravconv"},
        {"", home.file("user"), "user/.config/ravconv"},
        {"relative/config", home.file("user"), "user/.config/ravconv"},
        {std::nullopt, std::nullopt, nullptr},
        {std::nullopt, "relative", nullptr},
    };
    std::filesystem::current_path(home.path());
    for (const Case& row : cases) {
        std::filesystem::remove_all(home.file("elsewhere"));
        std::filesystem::remove_all(home.file("user"));
        std::filesystem::remove_all(home.file("relative"));
        ScopedVariable config("XDG_CONFIG_HOME", row.configHome);
        ScopedVariable user("HOME", row.userHome);
        form = std::make_unique<THIMainForm>();
        closeAt("Key", 1, 2, 30, 40);
        const std::vector<std::string> files = filesBelow(home.path());
        const std::string where = row.configHome.value_or("(none)") + " " + row.userHome.value_or("(none)");
        if (!row.expectedFolder) {
            EXPECT_TRUE(files.empty()) << where;
            continue;
        }
        ASSERT_EQ(1u, files.size()) << where;
        EXPECT_EQ(std::filesystem::path(row.expectedFolder), std::filesystem::path(files[0]).parent_path()) << where;
    }
}

// Every key gets a file of its own inside the settings folder, whatever characters it holds.
TEST_F(UserPlacementTest, EachKeyHasAFileOfItsOwnInTheFolder)
{
    const std::string longKey(300, 'k');
    const std::vector<std::string> keys = {
        "a/b", "a%2Fb", "..", "../../escape", ".hidden", "a\\b", "a_b", "Ключ", longKey, longKey + "x", "",
    };
    int left = 0;
    for (const std::string& key : keys) {
        form = std::make_unique<THIMainForm>();
        // The empty key keeps nothing; the rest each keep their own left edge.
        closeAt(key, ++left, 0, 30, 40);
    }
    const std::vector<std::string> files = filesBelow(home.path());
    ASSERT_EQ(keys.size() - 1, files.size());
    for (const std::string& file : files) {
        EXPECT_EQ(settings, (home.path() / file).parent_path()) << file;
        EXPECT_NE('.', std::filesystem::path(file).filename().string()[0]) << file;
        EXPECT_LE(std::filesystem::path(file).filename().string().size(), 255u) << file;
    }
    left = 0;
    for (const std::string& key : keys) {
        ++left;
        if (!key.empty()) {
            EXPECT_EQ(left, openAgain(key)[0]) << key;
        }
    }
}

// A settings folder that cannot be made, or a file that cannot be written, is passed over: the
// window closes as always and nothing is left behind.
TEST_F(UserPlacementTest, UnwritableSettingsAreSkippedSilently)
{
    std::ofstream(home.file("config")) << "a file where the folder should be";
    closeAt("Key", 11, 22, 333, 144);
    EXPECT_FALSE(form->control()->alive());
    EXPECT_EQ((std::vector<std::string>{"config"}), filesBelow(home.path()));

    std::filesystem::remove(home.file("config"));
    std::filesystem::create_directories(settings);
    form = std::make_unique<THIMainForm>();
    closeAt("Key", 11, 22, 333, 144);
    const std::vector<std::string> files = filesBelow(settings);
    ASSERT_EQ(1u, files.size());
    // A file without write permission is not replaced.
    std::filesystem::permissions(settings / files[0], std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    form = std::make_unique<THIMainForm>();
    closeAt("Key", 77, 22, 333, 144);
    EXPECT_EQ(11, readIniInteger((settings / files[0]).string(), "Placement", "Left", 0));
    EXPECT_EQ((std::vector<std::string>{files[0]}), filesBelow(settings)) << "no temporary file is left";
}

} // namespace
