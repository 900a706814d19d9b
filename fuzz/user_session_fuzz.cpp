// Plays random user sessions on the converter's headless window: clicks at any point of the
// window, keys and typed text for the focused control, and the answers the user gives to the open
// dialog and to message boxes, all through the input calls a toolkit makes. After every step the
// work folder must hold the dumps, unchanged, and only such .s19 files as the conversions the user
// asked for write, each exactly as the independent model of the output says; anything else (a
// temporary file left behind, say) is a fault.
//
// How the driver knows what the user asked for: every press of "Выбрать" resets the window before
// the open dialog shows, so the dump that the last dialog answered with is the loaded one (none
// after a cancel or a missing file); the version is the radio button that is checked, since a
// click checks it and the reset unchecks them all. A conversion runs inside the step that presses
// "Конвертировать", so a file that appears or changes during a step must belong to the dump and
// version current when that step began. Files from earlier conversions may stay as they were: a
// session may convert dump A for one version and later dump B for another.

#include "app/session.h"
#include "base/resources.h"
#include "base/software_versions.h"
#include "base/system_calls.h"
#include "schemas/main_form.h"
#include "schemas/sw_group.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"
#include "ui/platform/application.h"
#include "ui/platform/focus.h"
#include "ui/platform/headless/headless_backend.h"
#include "ui/platform/input.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names that a cut at the wrong separator or dot would confuse, and sizes around the 8188 bytes
// that reach the output.
struct DumpFile {
    const char* name;
    std::size_t size;
};
constexpr std::array<DumpFile, 5> dumpFiles{{
    {"unit7.eep", 8192},
    {"a.b.c.bin", 100},
    {"unit 12:30.eep", 9000},
    {"x\\y.eep", 8188},
    {"прошивка.eep", 0},
}};
constexpr const char* missingDumpName = "missing.eep";

/// A dump and a version, by their indexes in the table above and in softwareVersions().
struct Conversion {
    int dump;
    int version;
};

// What the user did so far, printed when the invariant breaks.
std::vector<std::string> sessionLog;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "user session fuzz: %s\nthe session:\n", what.c_str());
    for (const std::string& step : sessionLog)
        std::fprintf(stderr, "  %s\n", step.c_str());
    std::abort();
}

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

const DumpFile& dumpOf(const Conversion& c) { return dumpFiles[static_cast<std::size_t>(c.dump)]; }
const SoftwareVersion& versionOf(const Conversion& c)
{
    return softwareVersions()[static_cast<std::size_t>(c.version)];
}

// The product's naming: the dump's file name (the text after the last "/") up to its first dot.
std::string outputName(const Conversion& c)
{
    std::string name = dumpOf(c).name;
    name = name.substr(name.find_last_of('/') + 1);
    return "SW_" + std::string(versionOf(c).number) + "_" + name.substr(0, name.find('.')) + ".s19";
}

// The dumps live in one folder for the whole process; each session starts with nothing else in it.
class WorkFolder {
public:
    WorkFolder()
    {
        if (path().empty())
            fail("cannot make a work folder");
        std::mt19937 generator(7);
        for (const DumpFile& dump : dumpFiles) {
            std::string bytes(dump.size, '\0');
            for (char& c : bytes)
                c = static_cast<char>(generator() & 0xFF);
            std::ofstream(path() / dump.name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            dumpBytes_.push_back(std::move(bytes));
        }
    }
    const fs::path& path() const { return scratch_.path(); }
    const std::string& dumpBytes(int dump) const { return dumpBytes_[static_cast<std::size_t>(dump)]; }
    std::optional<int> dumpNamed(const std::string& name) const
    {
        for (std::size_t i = 0; i < dumpFiles.size(); ++i)
            if (name == dumpFiles[i].name)
                return static_cast<int>(i);
        return std::nullopt;
    }
    void removeAllButDumps() const
    {
        for (const auto& entry : fs::directory_iterator(path()))
            if (!dumpNamed(entry.path().filename().string()))
                fs::remove_all(entry.path());
    }
    // There are few pairs, so each expected file is computed once per process.
    const std::string& expectedFile(const Conversion& c)
    {
        std::string& file = expected_[{c.dump, c.version}];
        if (file.empty())
            file = expectedOutput(dumpBytes(c.dump), loadTextResource(versionOf(c).headResource),
                                  loadTextResource(versionOf(c).tailResource));
        return file;
    }

private:
    ScratchFolder scratch_;
    std::vector<std::string> dumpBytes_;
    std::map<std::pair<int, int>, std::string> expected_;
};

// The buttons of each message box type (its low nibble) and the one a toolkit reports when the
// user closes the box from its title bar or with Escape.
struct BoxButtons {
    std::array<int, 3> buttons;
    int whenClosed;
};
constexpr std::array<BoxButtons, 6> boxButtons{{
    {{answer::ok, 0, 0}, answer::ok},
    {{answer::ok, answer::cancel, 0}, answer::cancel},
    {{answer::abort, answer::retry, answer::ignore}, answer::abort},
    {{answer::yes, answer::no, answer::cancel}, answer::cancel},
    {{answer::yes, answer::no, 0}, answer::no},
    {{answer::retry, answer::cancel, 0}, answer::cancel},
}};

// Confirming presses the box's default button.
int boxAnswer(const MessageBoxRequest& request, bool close)
{
    const BoxButtons& box = boxButtons[std::min<std::size_t>(request.type & 0xF, boxButtons.size() - 1)];
    if (close)
        return box.whenClosed;
    const std::size_t defaultIndex = (request.type >> 8) & 0xF;
    const int chosen = defaultIndex < box.buttons.size() ? box.buttons[defaultIndex] : 0;
    return chosen != 0 ? chosen : box.buttons[0];
}

// The converter as the window program runs it, on a headless backend whose responders the session
// sets.
class Program {
public:
    Program()
    {
        schema = std::make_unique<TClassMainForm_1A87830>();
        schema->mainForm->run();
        versionGroup = dynamic_cast<TClassChildGroupBox_1AF88F0*>(schema->swGroup->boundary()->group);
        if (!versionGroup)
            fail("the version group was not built");
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program()
    {
        if (running())
            userClose(form());
        schema.reset();
    }

    Control& form() const { return *schema->mainForm->control(); }
    bool running() const { return schema->mainForm->control() && form().alive(); }
    std::optional<int> checkedVersion() const
    {
        for (std::size_t i = 0; i < versionGroup->versions.size(); ++i)
            if (versionGroup->versions[i].button->control()->checked())
                return static_cast<int>(i);
        return std::nullopt;
    }

    Session session;
    HeadlessBackend& backend = static_cast<HeadlessBackend&>(session.backend());
    std::unique_ptr<TClassMainForm_1A87830> schema;
    TClassChildGroupBox_1AF88F0* versionGroup = nullptr;

private:
};

// The fuzz input, read a byte at a time; past its end every byte is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string describe(const Control& c)
{
    static constexpr const char* kinds[] = {"form",     "label",       "edit",        "memo",     "button",
                                            "groupBox", "radioButton", "progressBar", "richEdit", "tooltip"};
    // Cut at a character's start, so that the log stays UTF-8.
    std::string text = c.getText().str();
    std::size_t cut = std::min<std::size_t>(text.size(), 24);
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return std::string(kinds[static_cast<int>(c.kind())]) + " \"" + text + "\"";
}

// Where a control's client area starts inside its outer rectangle: the frame, derived from the
// client size the layer reports (only forms carry a status bar, and they are never children).
struct Offset {
    int x;
    int y;
};
Offset clientOffset(const Control& c)
{
    const Size client = c.clientSize();
    const int side = std::max(0, (c.getWidth() - client.width) / 2);
    return {side, std::max(0, c.getHeight() - client.height - side)};
}

struct Hit {
    Control* control;
    int x;
    int y;
};

// The deepest visible control under a point in `parent`'s client coordinates. Later children are
// drawn over earlier ones, so they are tried first; a point on a frame hits the framed control.
Hit controlAt(Control& parent, int x, int y)
{
    const std::vector<Control*>& children = parent.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control& child = **it;
        if (!child.alive() || !child.visible() || child.kind() == ControlKind::form)
            continue;
        const Rect b = child.bounds();
        if (x < b.left || y < b.top || x >= b.left + b.width || y >= b.top + b.height)
            continue;
        const Offset offset = clientOffset(child);
        const Size client = child.clientSize();
        const int cx = x - b.left - offset.x;
        const int cy = y - b.top - offset.y;
        if (cx >= 0 && cy >= 0 && cx < client.width && cy < client.height)
            return controlAt(child, cx, cy);
        return {&child, cx, cy};
    }
    return {&parent, x, y};
}

// A toolkit reports buttons and labels as clicks, and everything else as a press and a release.
void clickAt(const Hit& hit)
{
    Control& c = *hit.control;
    const ControlKind kind = c.kind();
    if (kind == ControlKind::button || kind == ControlKind::radioButton || kind == ControlKind::label) {
        userClick(c);
        return;
    }
    userMouseDown(c, 1, hit.x, hit.y);
    userMouseUp(c, 1, hit.x, hit.y);
}

constexpr int spaceKey = 32;

struct Key {
    int code;
    bool shift;
    std::string typed;
    std::string name;
};

// Tab, Shift+Tab, Space, Enter, Escape, Backspace, Delete, the digits and the letters (upper case
// with Shift), with the text each types.
Key keyFrom(std::uint8_t byte)
{
    static const Key named[] = {
        {key::tab, false, "", "Tab"},          {key::tab, true, "", "Shift+Tab"},
        {spaceKey, false, " ", "Space"},       {key::enter, false, "", "Enter"},
        {key::escape, false, "", "Escape"},    {key::backspace, false, "", "Backspace"},
        {key::del, false, "", "Delete"},
    };
    constexpr int namedCount = static_cast<int>(std::size(named));
    const int index = byte % (namedCount + 10 + 26);
    if (index < namedCount)
        return named[index];
    if (index < namedCount + 10) {
        const char digit = static_cast<char>('0' + index - namedCount);
        return {digit, false, std::string(1, digit), std::string(1, digit)};
    }
    const bool shift = (byte & 0x80) != 0;
    const int letter = index - namedCount - 10;
    const std::string typed(1, static_cast<char>((shift ? 'A' : 'a') + letter));
    return {'A' + letter, shift, typed, (shift ? "Shift+" : "") + typed};
}

// Short texts from pieces that matter to the program: hexadecimal digits, separators of names and
// paths, a format mask's '%', and a Cyrillic letter.
std::string textFrom(Bytes& bytes)
{
    static const char* const pieces[] = {"0", "1", "7", "9", "A", "F", "a", "z",
                                         " ", ".", ":", "\\", "/", "%", "ж", "S"};
    std::string text;
    for (int length = bytes.next() % 8 + 1; length > 0; --length)
        text += pieces[bytes.next() % std::size(pieces)];
    return text;
}

sys::Fault plannedFault;
std::atomic<int> callsBeforeFault{-1};

sys::Fault disturbPlannedCall(const char*)
{
    return callsBeforeFault.fetch_sub(1) == 0 ? plannedFault : sys::Fault{};
}

enum class Action : std::uint8_t { click, key, type, answerDialog, answerBoxes, closeWindow };
// Clicks and keys are what sessions are mostly made of.
constexpr std::array<Action, 16> actions{
    Action::click,        Action::click,        Action::click,       Action::click,
    Action::click,        Action::key,          Action::key,         Action::key,
    Action::key,          Action::key,          Action::type,        Action::type,
    Action::answerDialog, Action::answerDialog, Action::answerBoxes, Action::closeWindow,
};
constexpr int maxSteps = 64;

class UserSession {
public:
    UserSession(WorkFolder& work, Program& program) : work_(work), program_(program)
    {
        callsBeforeFault.store(-1); // no fault planned by an earlier session
        program_.backend.setOpenDialogResponder(
            [this](const OpenDialogRequest& request) { return answerDialog(request); });
        program_.backend.setMessageBoxResponder(
            [this](const MessageBoxRequest& request) { return answerBox(request); });
    }
    UserSession(const UserSession&) = delete;
    UserSession& operator=(const UserSession&) = delete;
    // The program outlives the session and may still show a box when it closes.
    ~UserSession()
    {
        program_.backend.setOpenDialogResponder({});
        program_.backend.setMessageBoxResponder({});
    }

    void play(Bytes& bytes)
    {
        checkFolder(std::nullopt);
        for (int step = 0; step < maxSteps && !bytes.empty() && program_.running(); ++step) {
            const std::optional<Conversion> chosen = currentChoice();
            successShown_ = false;
            playStep(bytes);
            checkFolder(chosen);
        }
    }

private:
    // The dump and version that a press of "Конвертировать" would convert, when both are chosen.
    std::optional<Conversion> currentChoice() const
    {
        const std::optional<int> version = program_.checkedVersion();
        if (!loadedDump_ || !version)
            return std::nullopt;
        return Conversion{*loadedDump_, *version};
    }

    void playStep(Bytes& bytes)
    {
        const std::uint8_t pick = bytes.next();
        // The last byte value plans a failing file-system call; the others pick from the table,
        // as they always did, so that the inputs kept as regressions still play the same sessions.
        if (pick == 255) {
            planFault(bytes.next(), bytes.next());
            return;
        }
        switch (actions[pick % actions.size()]) {
        case Action::click: {
            const std::uint8_t x = bytes.next();
            clickSomewhere(x, bytes.next());
            break;
        }
        case Action::key:
            pressKey(keyFrom(bytes.next()));
            break;
        case Action::type:
            typeText(textFrom(bytes));
            break;
        case Action::answerDialog:
            nextDialogAnswer_ = bytes.next() % (dumpFiles.size() + 2);
            sessionLog.push_back("the next open dialog will answer " + dialogAnswerName());
            break;
        case Action::answerBoxes:
            closeBoxes_ = bytes.next() % 2 == 1;
            sessionLog.push_back(closeBoxes_ ? "message boxes will be closed" : "message boxes will be confirmed");
            break;
        case Action::closeWindow:
            sessionLog.emplace_back(std::string_view("close the window"));
            userClose(program_.form());
            break;
        }
    }

    // One of the next few file-system calls fails (or comes back short): a read of the dump, a
    // save, a look at a file. The invariants hold all the same.
    void planFault(std::uint8_t when, std::uint8_t how)
    {
        static constexpr std::array<sys::Fault, 5> faults{{{sys::Fault::fail, EIO},
                                                            {sys::Fault::fail, ENOSPC},
                                                            {sys::Fault::fail, EACCES},
                                                            {sys::Fault::fail, EINTR},
                                                            {sys::Fault::shortCount, 0}}};
        plannedFault = faults[how % faults.size()];
        callsBeforeFault.store(when % 16);
        sys::setFaultHook(&disturbPlannedCall);
        sessionLog.push_back("file-system call " + std::to_string(when % 16 + 1) + " from now will fail (" +
                             std::to_string(how % faults.size()) + ")");
    }

    // The bytes pick a point anywhere in the form's client area.
    void clickSomewhere(std::uint8_t xByte, std::uint8_t yByte)
    {
        const Size client = program_.form().clientSize();
        const int x = xByte * client.width / 256;
        const int y = yByte * client.height / 256;
        const Hit hit = controlAt(program_.form(), x, y);
        sessionLog.push_back("click (" + std::to_string(x) + ", " + std::to_string(y) + ") on " +
                             describe(*hit.control));
        clickAt(hit);
    }

    // Keys go to the focused control, or to the form when none has the focus.
    Control& keyTarget() const
    {
        Control* focused = focusedControl();
        return focused && focused->alive() && focused->isInside(program_.form()) ? *focused : program_.form();
    }

    void pressKey(const Key& key)
    {
        Control& target = keyTarget();
        sessionLog.push_back("key " + key.name + " to " + describe(target));
        userKey(target, key.code, key.shift, key.typed);
    }

    void typeText(const std::string& text)
    {
        Control& target = keyTarget();
        sessionLog.push_back("type \"" + text + "\" into " + describe(target));
        userType(target, text);
    }

    std::string dialogAnswerName() const
    {
        if (nextDialogAnswer_ < dumpFiles.size())
            return std::string("\"") + dumpFiles[nextDialogAnswer_].name + "\"";
        return nextDialogAnswer_ == dumpFiles.size() ? std::string("\"") + missingDumpName + "\"" : "cancel";
    }

    OpenDialogAnswer answerDialog(const OpenDialogRequest& request)
    {
        sessionLog.push_back("  open dialog answered with " + dialogAnswerName());
        loadedDump_.reset();
        const int filterIndex = request.filterIndex > 0 ? request.filterIndex : 1;
        if (nextDialogAnswer_ < dumpFiles.size()) {
            loadedDump_ = static_cast<int>(nextDialogAnswer_);
            return {true, (work_.path() / dumpFiles[nextDialogAnswer_].name).string(), filterIndex};
        }
        if (nextDialogAnswer_ == dumpFiles.size())
            return {true, (work_.path() / missingDumpName).string(), filterIndex};
        return {false, {}, request.filterIndex};
    }

    int answerBox(const MessageBoxRequest& request)
    {
        const int answer = boxAnswer(request, closeBoxes_);
        sessionLog.push_back("  message box \"" + request.caption + ": " + request.text + "\" answered " +
                             std::to_string(answer));
        if (request.caption == program_.schema->doneMessage->Caption)
            successShown_ = true;
        return answer;
    }

    // The invariant, given the dump and version that were chosen when the step began.
    void checkFolder(const std::optional<Conversion>& chosen)
    {
        std::size_t dumpsSeen = 0;
        for (const auto& entry : fs::directory_iterator(work_.path())) {
            const std::string name = entry.path().filename().string();
            if (const std::optional<int> dump = work_.dumpNamed(name)) {
                if (readFile(entry.path()) != work_.dumpBytes(*dump))
                    fail("the dump \"" + name + "\" changed");
                ++dumpsSeen;
            } else if (!endsWith(name, ".s19")) {
                fail("a file that is neither a dump nor an output: \"" + name + "\"");
            } else {
                checkOutput(entry.path(), chosen);
            }
        }
        if (dumpsSeen != dumpFiles.size())
            fail("a dump is gone");
        if (successShown_ && (!chosen || !fs::exists(work_.path() / outputName(*chosen))))
            fail("the success message was shown, but the expected file is not there");
    }

    // An output that appeared or changed must be the chosen conversion's, byte for byte.
    void checkOutput(const fs::path& path, const std::optional<Conversion>& chosen)
    {
        const std::string name = path.filename().string();
        const std::string content = readFile(path);
        if (const auto known = verified_.find(name); known != verified_.end() && known->second == content)
            return;
        if (!chosen)
            fail("\"" + name + "\" was written while no dump was loaded or no version chosen");
        if (name != outputName(*chosen))
            fail("\"" + name + "\" was written; converting \"" + dumpOf(*chosen).name + "\" for " +
                 std::string(versionOf(*chosen).number) + " writes \"" + outputName(*chosen) + "\"");
        if (content != work_.expectedFile(*chosen))
            fail("\"" + name + "\" does not hold the expected records");
        verified_[name] = content;
    }

    WorkFolder& work_;
    Program& program_;
    std::optional<int> loadedDump_;
    std::size_t nextDialogAnswer_ = dumpFiles.size() + 1; // cancel until the session says otherwise
    bool closeBoxes_ = false;
    bool successShown_ = false;
    std::map<std::string, std::string> verified_; // output name -> content checked
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static WorkFolder work;
    work.removeAllButDumps();
    sessionLog.clear();
    Bytes bytes(data, size);
    Program program;
    UserSession user(work, program);
    user.play(bytes);
    // For reading what a corpus input does: USER_SESSION_TRACE=1 prints every session.
    if (std::getenv("USER_SESSION_TRACE"))
        for (const std::string& step : sessionLog)
            std::fprintf(stderr, "%s\n", step.c_str());
    return 0;
}
