#pragma once
// Control: the windowing layer's model of one window or control, independent of any toolkit.
//
// A control keeps the tree, its placement, its look and the handlers; what only one kind has (the
// text store of edits, a form's parts, a progress bar's range, a tooltip's tool) lives in that
// kind's part. A Backend only mirrors the model on screen and reports user input back through
// input.h.

#include "base/text.h"
#include "ui/platform/callback.h"
#include "ui/platform/icon.h"
#include "ui/platform/window_style.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Control;
class FormParts;
class ProgressPart;
class TextStore;
class TooltipPart;

enum class ControlKind : std::uint8_t {
    form, label, edit, memo, button, groupBox, radioButton, progressBar, richEdit, tooltip,
};

/// What changed on a control, so that a renderer refreshes only that.
enum class Property : std::uint8_t {
    bounds, text, color, font, enabled, visible, style, tabOrder, cursor, transparency, align,
    checked, selection, alignment, redraw, charFormat, urlDetection, statusBar, progress, tooltip,
    icon, windowState, opacity, focus, capture, defaultButton,
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

/// Font of a control; `height` is negative for a character height in pixels.
struct FontSpec {
    std::string face;
    std::int32_t height = 0;
    std::uint8_t style = 0; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint32_t color = 0;
    std::uint8_t charSet = 0;
};
inline constexpr std::uint8_t fontUnderline = 4;

/// Passed to mouse handlers: Button 1 left, 2 right, 3 middle; Shift is the message's first
/// parameter (held buttons 1 left, 2 right, 16 middle, key flags; for the wheel the delta in the
/// high half); X and Y in client coordinates.
struct MouseRecord {
    std::int32_t Button = 0;
    std::int32_t Shift = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
};

/// The proposed placement that message 0x0046 carries; a hook may change width and height.
struct WindowPosition {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::uint32_t flags = 0;
};
inline constexpr std::uint32_t positionNoSize = 0x0001;
inline constexpr std::uint32_t positionNoMove = 0x0002;

struct Message {
    std::uint32_t number = 0;
    std::intptr_t first = 0;
    std::intptr_t second = 0;
    WindowPosition* position = nullptr;
};

/// The message numbers that reach message hooks.
namespace msg {
inline constexpr std::uint32_t moved = 0x0003, resized = 0x0005, activate = 0x0006, focused = 0x0007,
                               unfocused = 0x0008, close = 0x0010, eraseBackground = 0x0014,
                               positionChanging = 0x0046, mouseMove = 0x0200, leftDown = 0x0201,
                               leftUp = 0x0202, leftDoubleClick = 0x0203, rightDown = 0x0204,
                               rightUp = 0x0205, rightDoubleClick = 0x0206, middleDown = 0x0207,
                               middleUp = 0x0208, middleDoubleClick = 0x0209, mouseWheel = 0x020A,
                               mouseHover = 0x02A1, mouseLeave = 0x02A3;
/// The second parameter of a close message sent by the program rather than the user.
inline constexpr std::intptr_t programClose = 1;
} // namespace msg

using MouseHandler = Callback<void(const MouseRecord&)>;
/// Receives the key code or character by reference; setting it to 0 swallows the key.
using KeyHandler = Callback<void(std::int32_t&)>;
using NotifyHandler = Callback<void()>;
using UrlHandler = Callback<void(std::string_view)>;
/// Sees every message of the control; it must end by calling the hook it replaced (unless it
/// handles the message itself) and answer that hook's result.
using MessageHook = Callback<std::intptr_t(Control&, Message&)>;

enum class MouseEvent : std::uint8_t { down, move, up, wheel, doubleClick };
enum class KeyEvent : std::uint8_t { down, up, character };
enum class Notification : std::uint8_t { sizeChanged, shown, destroyed, click, change };

class Control {
public:
    Control(ControlKind kind, Control* parent, std::string className, std::uint32_t windowStyle,
            std::uint32_t exStyle, Rect bounds);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    /// Destroys the window if the platform has not done so yet.
    ~Control();

    // --- tree -------------------------------------------------------------------------------
    ControlKind kind() const { return kind_; }
    /// Push buttons and radio buttons: they report their own clicks, and Space presses them.
    bool isButton() const { return kind_ == ControlKind::button || kind_ == ControlKind::radioButton; }
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    const std::string& className() const { return className_; }
    /// The top-level form that holds this control (the control itself for a form).
    Control* form();
    bool isInside(const Control& ancestor) const;
    /// False once the window was destroyed; the object stays until its element releases it.
    bool alive() const { return alive_; }
    /// Destroys the window: children first, each reporting its destroyed notification.
    void destroy();

    // --- placement --------------------------------------------------------------------------
    Rect bounds() const { return bounds_; }
    int getLeft() const { return bounds_.left; }
    int getTop() const { return bounds_.top; }
    int getWidth() const { return bounds_.width; }
    int getHeight() const { return bounds_.height; }
    /// Moves and sizes in the parent's client area; a width or height of 0 keeps that dimension.
    void setBounds(int left, int top, int width, int height);
    void setPosition(int left, int top);
    void setSize(int width, int height);
    /// Sets the client width or height; values <= 0 are ignored.
    void setClientSize(int width, int height);
    /// The client area in client coordinates (outer size less frame and status bar).
    Size clientSize() const;
    /// True when the control and all its parents are visible and some of it is left after clipping
    /// by every client area up to its form; a control that cannot be seen keeps working for the
    /// program but takes no input from the user.
    bool isShowing() const;

    // --- look and state ---------------------------------------------------------------------
    const Str& getText() const { return text_; }
    /// Sets the window text; edits, memos and rich edits report their change notification.
    void setText(Str text);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    void copyFont(const Control& other);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled with every parent, and showing: only then does user input reach the control (a user
    /// can neither click nor tab to what cannot be seen).
    bool acceptsInput() const;
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    std::uint32_t windowStyle() const { return style_; }
    std::uint32_t exStyle() const { return exStyle_; }
    void setStyle(std::uint32_t windowStyle);
    void setExStyle(std::uint32_t exStyle);
    /// On: no border bit and the client edge; off: the border bit and no client edge. Every kind
    /// starts with the flat look, so only a change of look touches the style bits.
    void setLook3D(bool on);
    bool look3D() const { return sunken_; }
    /// 0 left, 1 right, 2 centre.
    int textAlignment() const { return alignment_; }
    void setTextAlignment(int alignment);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    std::uint32_t cursor() const { return cursor_; }
    void setCursor(std::uint32_t cursor);
    std::uint8_t align() const { return align_; }
    void setAlign(std::uint8_t align);
    /// A control without an explicit position is placed after all explicit ones, in creation order.
    int tabOrder() const { return tabOrder_; }
    void setTabOrder(int position);

    // --- buttons ----------------------------------------------------------------------------
    bool checked() const { return checked_; }
    /// Sets the check state without any notification.
    void setChecked(bool checked);
    /// A click as the program makes it: a radio button checks itself and unchecks the other radio
    /// buttons of its parent, then the click notification runs. Ignored when disabled.
    void click();

    // --- handlers and messages ----------------------------------------------------------------
    void setHandler(MouseEvent event, MouseHandler handler);
    void setHandler(KeyEvent event, KeyHandler handler);
    void setHandler(Notification event, NotifyHandler handler);
    void setUrlHandler(UrlHandler handler) { urlHandler_ = handler; }
    KeyHandler keyHandler(KeyEvent event) const { return keyHandlers_[static_cast<int>(event)]; }
    const UrlHandler& urlHandler() const { return urlHandler_; }
    /// Installs a hook and answers the one it replaces (at first the layer's default processing).
    MessageHook setMessageHook(MessageHook hook);
    /// Runs a message through the hook chain and answers its result.
    std::intptr_t send(Message& message);
    std::intptr_t send(std::uint32_t number, std::intptr_t first = 0, std::intptr_t second = 0);

    // --- mouse tracking and owners --------------------------------------------------------------
    /// Ask for one leave (2) or hover (1) report; the request ends when it is reported.
    void trackMouse(std::uint32_t flags) { trackFlags_ |= flags; }
    std::uint32_t trackedMouse() const { return trackFlags_; }
    void clearTracking(std::uint32_t flags) { trackFlags_ &= ~flags; }
    /// The element that owns the control, stored for renderers and for the owner's own use.
    void* element() const { return element_; }
    void setElement(void* element) { element_ = element; }
    /// Free for the backend: e.g. the widget that shows this control.
    void* rendererData() const { return rendererData_; }
    void setRendererData(void* data) { rendererData_ = data; }
    int creationNumber() const { return creationNumber_; }

    // --- the part of the control's kind, none for the others ---------------------------------------
    /// Edits, memos and rich edits have one, and the layer tells them from other kinds by it.
    TextStore* textStore() { return textStore_.get(); }
    const TextStore* textStore() const { return textStore_.get(); }
    FormParts* formParts() { return formParts_.get(); }
    const FormParts* formParts() const { return formParts_.get(); }
    ProgressPart* progress() { return progress_.get(); }
    const ProgressPart* progress() const { return progress_.get(); }
    TooltipPart* tooltip() { return tooltip_.get(); }
    const TooltipPart* tooltip() const { return tooltip_.get(); }

    /// Tells the backend that the control exists, once its creating operation has set it up;
    /// changes are reported from then on.
    void announce();
    /// Tells the backend about a change of a live, announced control.
    void notify(Property property);

private:
    static std::intptr_t defaultProcessing(void* self, Control& control, Message& message);
    void makeKindPart();
    void applyPosition(WindowPosition position);
    void resizeToText();
    void setStyles(std::uint32_t windowStyle, std::uint32_t exStyle);
    void textChanged();

    // The text store edits the window text in place.
    friend class TextStore;

    ControlKind kind_;
    Control* parent_;
    std::vector<Control*> children_;
    std::string className_;
    std::uint32_t style_;
    std::uint32_t exStyle_;
    Rect bounds_;
    bool alive_ = true;
    bool announced_ = false;
    int creationNumber_ = 0;

    Str text_;
    std::uint32_t color_ = 0xFF00000Fu;
    FontSpec font_;
    bool enabled_ = true;
    bool visible_ = false;
    bool sunken_ = false;
    int alignment_ = 0;
    bool autoSize_ = false;
    bool transparent_ = false;
    std::uint32_t cursor_ = 0;
    std::uint8_t align_ = 0;
    int tabOrder_ = 0;
    bool checked_ = false;

    MouseHandler mouseHandlers_[5];
    KeyHandler keyHandlers_[3];
    NotifyHandler notifyHandlers_[5];
    UrlHandler urlHandler_;
    MessageHook hook_;

    std::unique_ptr<TextStore> textStore_;
    std::unique_ptr<FormParts> formParts_;
    std::unique_ptr<ProgressPart> progress_;
    std::unique_ptr<TooltipPart> tooltip_;
    std::uint32_t trackFlags_ = 0;

    void* element_ = nullptr;
    void* rendererData_ = nullptr;
};
