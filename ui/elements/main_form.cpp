/*
 * Runs a top-level form: the first form creates and owns the application, and later forms join it.
 * Construction queues a start ticket that the startup run later turns into started(), which emits
 * createdOut and shows the form. setup picks where the placement is stored; it is loaded at the
 * first show and saved on close. messageHook mirrors moves and sizes of the application form into
 * the application and routes close requests through close().
 */
#include "ui/elements/main_form.h"

#include "base/paths.h"
#include "base/system_calls.h"
#include "ui/platform/application.h"
#include "ui/platform/backend.h"
#include "ui/platform/controls.h"
#include "ui/platform/focus.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
struct BorderStyleBits {
    std::uint32_t windowStyle;
    std::uint32_t exStyle;
};
using namespace style;
using namespace extendedStyle;
constexpr std::uint32_t borderStyleMask = caption | thickFrame | minimizeBox | maximizeBox;
constexpr std::uint32_t borderExStyleMask = windowEdge | toolWindow | modalFrame;
// Indexed by border style 0 to 9. setBorderStyle replaces only the bits inside the two masks with
// an entry's pair.
constexpr BorderStyleBits borderStyles[] = {
    {0, 0},
    {caption | minimizeBox, 0},
    {borderStyleMask, 0},
    {caption, windowEdge},
    {caption, toolWindow},
    {caption | thickFrame, toolWindow},
    {0, modalFrame},
    {thickFrame, toolWindow},
    {0, clientEdge | modalFrame},
    {thickFrame, clientEdge},
};

// The folder of the user's settings files, or none when neither $XDG_CONFIG_HOME nor $HOME names
// an absolute folder (a relative one would depend on where the program was started).
std::filesystem::path userConfigFolder()
{
    for (const auto& [variable, below] : {std::pair{"XDG_CONFIG_HOME", ""}, std::pair{"HOME", ".config"}}) {
        const char* value = std::getenv(variable);
        if (value && value[0] == '/')
            return std::filesystem::path(value) / below / "ravconv";
    }
    return {};
}

// The file name of a registry key's values. Registry keys ignore the case of letters, and may hold
// '/', dots and characters outside ASCII: letters are folded to lower case, and every byte but
// letters, digits, '-', '_' and a dot after the first character is written as %XX, so that each
// key has a file of its own that stays in the folder. A very long key is cut and told apart by a
// hash of the whole key.
std::string placementFileName(std::string_view key)
{
    // For example, the key Software\My.App becomes software%5Cmy.app.ini, and a leading dot
    // becomes %2E. A cut name is 200 characters plus a dash and 16 hex digits of the hash, which
    // is taken over the folded characters.
    constexpr std::size_t longest = 200;
    std::string name;
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char raw : key) {
        char c = raw;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                           (c == '.' && !name.empty());
        if (plain) {
            name.push_back(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            name.append(escaped, 3);
        }
    }
    if (name.size() > longest) {
        char tail[18];
        std::snprintf(tail, sizeof tail, "-%016llx", static_cast<unsigned long long>(hash));
        name.resize(longest);
        name += tail;
    }
    return name + ".ini";
}

std::filesystem::path programFolder()
{
    char program[4096];
    // A result that fills the whole buffer may be cut, so it falls back to the current folder, as
    // a failure does.
    const ssize_t length = sys::readlink("/proc/self/exe", program, sizeof program);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof program)
        return sys::currentFolder();
    return std::filesystem::path(std::string(program, static_cast<std::size_t>(length))).parent_path();
}
} // namespace

THIMainForm::THIMainForm(Control* parent) : THIWin(parent)
{
    if (!application()) {
        createApplication();
        IsApplicationForm = true;
    }
    adoptControl(createForm(parent));
    control()->setHandler(Notification::shown, callbackTo<&THIWin::shown>(*this));
    // Finished tickets are pruned before a new one is queued. The list owns each ticket, so the
    // pointer handed to addStartup stays valid until start marks it done, even if this form is
    // gone by then.
    auto& tickets = StartTickets::current().tickets;
    std::erase_if(tickets, [](const auto& ticket) { return ticket->done; });
    tickets.push_back(std::make_unique<StartTicket>(StartTicket{this, false}));
    ticket_ = tickets.back().get();
    addStartup(&THIMainForm::start, ticket_);
}

THIMainForm::~THIMainForm()
{
    // A pending start then finds no form and does nothing.
    if (ticket_)
        ticket_->form = nullptr;
    if (Application* app = application()) {
        app->removeForm(*control());
        if (IsApplicationForm)
            destroyApplication();
    }
}

void THIMainForm::setup()
{
    // An empty PlaceKey stores nothing. A key containing .ini followed by a backslash names a file
    // beside the program and a section in it. Any other key gets its own file in the user's
    // settings folder.
    if (PlaceKey.empty())
        PlacementStore = callbackTo<&THIMainForm::storeNowhere>(*this);
    else if (PlaceKey.find(".ini\\") != std::string::npos)
        PlacementStore = callbackTo<&THIMainForm::storeInIniFile>(*this);
    else
        PlacementStore = callbackTo<&THIMainForm::storeInUserConfig>(*this);

    // Visible is held false across the base setup, so that setup sees the form as hidden.
    // started() shows it once startup has run.
    const bool visible = Visible;
    Visible = false;
    if (!IsApplicationForm)
        if (Application* app = application())
            app->addForm(*control());
    THIWin::setup();
    Visible = visible;
    Control& form = *control();
    form.formParts()->setOpacity(Opacity);
    if (ClientSizing)
        form.setClientSize(Width, Height);
    form.setElement(this);
    // Tab and Shift+Tab walk the form's controls, its groups' included.
    installFocusNavigation(form);
    if (Placement)
        Placement();
}

void THIMainForm::shown()
{
    // Window state and stored placement are applied on the first show only, and WindowState values
    // other than 1 and 2 are left alone. shownOut fires on every show.
    if (!FirstShowDone) {
        if (WindowState == 1 || WindowState == 2)
            control()->formParts()->setWindowState(WindowState);
        if (PlacementStore)
            PlacementStore(false);
        FirstShowDone = true;
    }
    emitNull(shownOut);
}

void THIMainForm::run()
{
    if (Application* app = application())
        app->visible = Visible;
    enableDispatch();
    runStartup();
}

void THIMainForm::start(void* ticket)
{
    auto& startTicket = *static_cast<StartTicket*>(ticket);
    startTicket.done = true;
    if (THIMainForm* form = startTicket.form) {
        form->ticket_ = nullptr;
        form->started();
    }
}

void THIMainForm::started()
{
    emitNull(createdOut);
    if (Visible)
        control()->setVisible(true);
}

void THIMainForm::centre()
{
    const Size screen = screenSize();
    // On a 1920-pixel screen, an 800-pixel form gets Left = 560. Left and Top are kept for later
    // reads.
    Left = (screen.width - control()->getWidth()) / 2;
    Top = (screen.height - control()->getHeight()) / 2;
    control()->setPosition(Left, Top);
}

void THIMainForm::setCaption(std::string_view caption)
{
    control()->setText(Str(caption));
    if (IsApplicationForm)
        if (Application* app = application())
            app->caption = caption;
}

void THIMainForm::setBorderStyle(std::uint8_t borderStyle)
{
    // Values above 9 are ignored, leaving the borders as they are.
    if (borderStyle > 9)
        return;
    Control& form = *control();
    const BorderStyleBits& bits = borderStyles[borderStyle];
    form.setStyle((form.windowStyle() & ~borderStyleMask) | bits.windowStyle);
    form.setExStyle((form.exStyle() & ~borderExStyleMask) | bits.exStyle);
}

void THIMainForm::setIcon(IconHandle icon)
{
    FormParts& parts = *control()->formParts();
    parts.setIcon(std::move(icon));
    FormIcon = parts.icon();
    if (IsApplicationForm)
        if (Application* app = application())
            app->icon = FormIcon;
}

void THIMainForm::setHideTaskbarButton(bool hide)
{
    // Only hiding is handled; passing false changes nothing.
    if (IsApplicationForm && hide)
        if (Application* app = application())
            app->exStyle = extendedStyle::toolWindow | extendedStyle::modalFrame;
}

void THIMainForm::installFormAttachment(std::unique_ptr<Attachment> attachment)
{
    if (!attachment)
        return;
    // Attached at offset 0, 0 before ownership is taken. A null attachment is ignored.
    attachment->attach(*control(), 0, 0);
    formAttachment_ = std::move(attachment);
}

void THIMainForm::mouseDown(const MouseRecord& record)
{
    // The capture is released before the drag starts, and the base handler still runs afterwards.
    if (DragByClient) {
        releaseCapture();
        currentBackend().beginWindowDrag(*control());
    }
    THIWin::mouseDown(record);
}

std::intptr_t THIMainForm::messageHook(Control& form, Message& message)
{
    Application* app = IsApplicationForm ? application() : nullptr;
    switch (message.number) {
    case msg::moved:
        if (app) {
            app->left = form.getLeft();
            app->top = form.getTop();
        }
        emitNull(movedOut);
        break;
    case msg::resized:
        if (app)
            app->width = form.getWidth();
        break;
    case msg::activate:
        emitNull(message.first > 0 ? activatedOut : deactivatedOut);
        break;
    case msg::close:
        // When close returns true the message is swallowed, so the base handler never closes the
        // form.
        if (close(form, message))
            return 0;
        break;
    case msg::eraseBackground:
        // With a background set, erasing is reported as done and not passed on.
        if (!Background.empty())
            return 1;
        break;
    default:
        break;
    }
    return THIWin::messageHook(form, message);
}

bool THIMainForm::close(Control& form, const Message& message)
{
    const bool userClose = message.second == 0;
    // A non-zero answer on closeQueryIn cancels a user's close but still saves the placement.
    if (userClose && readIntegerFrom(closeQueryIn) != 0) {
        savePlacement();
        return true;
    }
    // The child list is copied before the loop, so closing children cannot disturb the walk. The
    // closes are sent with programClose as their second parameter.
    const std::vector<Control*> children = form.children();
    for (Control* child : children)
        if (child->kind() == ControlKind::form)
            child->send(msg::close, 0, msg::programClose);
    if (ReactivateWindow) {
        ReactivateWindow->send(msg::activate, 1);
        ReactivateWindow = nullptr;
    }
    // The application form stops dispatch and lets the close go on to the base handler. Any other
    // form is only hidden.
    if (IsApplicationForm) {
        emitNull(closedOut);
        disableDispatch();
        savePlacement();
        return false;
    }
    form.setVisible(false);
    savePlacement();
    return true;
}

void THIMainForm::savePlacement()
{
    if (PlacementStore)
        PlacementStore(true);
}

void THIMainForm::storeInIniFile(bool save)
{
    const std::size_t split = PlaceKey.find(".ini\\");
    // For the key settings.ini\Window the split is 8, the file is settings.ini in the program's
    // folder, and the section is Window.
    const std::string file = (programFolder() / PlaceKey.substr(0, split + 4)).string();
    storeIn(file, std::string_view(PlaceKey).substr(split + 5), save);
}

void THIMainForm::storeInUserConfig(bool save)
{
    const std::filesystem::path folder = userConfigFolder();
    if (folder.empty())
        return;
    // Loading never creates folders, and a save gives up when makeFolders returns a non-empty
    // result.
    if (save && !makeFolders(folder).empty())
        return;
    storeIn((folder / placementFileName(PlaceKey)).string(), "Placement", save);
}

void THIMainForm::storeIn(const std::string& file, std::string_view section, bool save)
{
    Control& form = *control();
    if (save) {
        const std::string left = std::to_string(form.getLeft());
        const std::string top = std::to_string(form.getTop());
        const std::string width = std::to_string(form.getWidth());
        const std::string height = std::to_string(form.getHeight());
        writeIniStrings(file, section, {{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}});
        return;
    }
    // Each missing key falls back to the form's current value, so a partial file changes only what
    // it holds.
    form.setBounds(readIniInteger(file, section, "Left", form.getLeft()),
                   readIniInteger(file, section, "Top", form.getTop()),
                   readIniInteger(file, section, "Width", form.getWidth()),
                   readIniInteger(file, section, "Height", form.getHeight()));
}
