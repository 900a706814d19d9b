#pragma once
// Control: the windowing layer's model of one window or control, independent of any toolkit.
//
// Every property an element sets lives here, every behaviour the elements rely on (radio groups,
// change notifications, text stores, status bars...) is computed here, and a Backend only mirrors
// the model on screen and reports user input back through input.h.

#include "base/text.h"
#include "ui/platform/callback.h"
#include "ui/platform/icon.h"
#include "ui/platform/window_style.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Control;

/// What a rich edit asks of the element that serves its embedded objects.
class RichEditOleCallback {
public:
    virtual ~RichEditOleCallback() = default;
    /// The drag-and-drop effect the platform proposes; the callback may change it.
    virtual void queryDragDropEffect(std::uint32_t& effect) = 0;
};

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

/// Option set of edits and rich edits, one bit each.
enum EditOption : std::uint32_t {
    editNoHorizontalScroll = 1u << 0, editNoVerticalScroll = 1u << 1, editLowerCase = 1u << 2,
    editMultiLine = 1u << 3, editKeepSelection = 1u << 4, editOemConvert = 1u << 5,
    editPassword = 1u << 6, editReadOnly = 1u << 7, editUpperCase = 1u << 8,
    editWantReturn = 1u << 9, editWantTab = 1u << 10,
};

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

enum class StreamFormat : std::uint8_t { richText = 0, plainText = 1 };
enum class StreamScope : std::uint8_t { all, selection };

struct CharFormat {
    std::uint32_t color = 0;
    bool autoColor = true;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct StatusPart {
    std::string text;
    int right = -1; // -1: up to the right edge
};

struct StatusBarState {
    bool exists = false;
    bool simple = false;
    bool visible = true;
    bool sizeGrip = false;
    std::string simpleText;
    std::vector<StatusPart> parts;
};
inline constexpr int statusBarHeight = 20;
inline constexpr int simplePartIndex = 255;

struct ProgressState {
    int min = 0;
    int max = 100;
    /// As last set; a renderer clamps it to the range when drawing.
    int position = 0;
    std::uint32_t barColor = 0xFF00000Du;
};

struct TooltipState {
    Control* tool = nullptr;
    std::uint32_t toolFlags = 0;
    std::string title;
    int initialDelay = 500;
    int autoHide = 5000;
    std::uint32_t background = 0;
    std::uint32_t textColor = 0;
    int margin = 0;
    bool tracking = false;
    int trackX = 0;
    int trackY = 0;
};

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
    std::uint32_t editOptions() const { return options_; }
    /// Set by the creating operation; the option bits that style the window are its style's business.
    void setEditOptions(std::uint32_t options) { options_ = options; }
    /// The control keeps the Tab key, so focus navigation leaves it alone.
    bool wantsTab() const { return (options_ & editWantTab) != 0; }
    bool readOnly() const { return (options_ & editReadOnly) != 0; }
    bool multiLine() const;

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

    // --- text of edits, memos and rich edits ---------------------------------------------------
    int selectionStart() const { return selStart_; }
    int selectionLength() const { return selLength_; }
    /// Positions count bytes; a length of -1 selects up to the end.
    void setSelection(int start, int length = 0);
    void setCaret(int position) { setSelection(position, 0); }
    /// Inserts at the caret, replacing the selection; the caret ends behind the insertion.
    void replaceSelection(std::string_view text, bool undoable = false);
    /// Caret to the end, insert, caret to the end.
    void append(std::string_view text);
    int lineCount() const;
    std::string line(int index) const;
    /// Byte offset where line `index` starts, -1 when there is no such line.
    int lineStart(int index) const;
    int lineFromChar(int position) const;
    bool redrawing() const { return redraw_; }
    void setRedraw(bool on);
    /// The text in the given format; plain text of the whole control is the stored text itself.
    Str streamOut(StreamFormat format, StreamScope scope = StreamScope::all) const;
    /// Writes streamOut's result to `path` atomically; answers the reason of a failure, or empty.
    std::string streamOutToFile(const std::string& path, StreamFormat format,
                                StreamScope scope = StreamScope::all) const;
    /// Replaces the whole text or the selection by `data` read in the given format.
    void streamIn(StreamFormat format, StreamScope scope, std::string_view data);
    const CharFormat& charFormat() const { return charFormat_; }
    void setCharFormat(const CharFormat& format);
    /// Byte offset of the character at a client point, laid out by the backend's text metrics.
    int charFromPos(int x, int y) const;
    bool urlDetection() const { return urlDetection_; }
    void setUrlDetection(bool on);
    /// The callback that serves embedded objects (not owned), or none.
    RichEditOleCallback* oleCallback() const { return oleCallback_; }
    void setOleCallback(RichEditOleCallback* callback) { oleCallback_ = callback; }

    // --- progress bars ------------------------------------------------------------------------
    const ProgressState& progress() const { return progress_; }
    void setProgressRange(int min, int max);
    void setProgressPosition(int position);
    void setProgressBarColor(std::uint32_t color);

    // --- forms --------------------------------------------------------------------------------
    const StatusBarState& statusBar() const { return statusBar_; }
    void setSizeGrip(bool on);
    /// Creates the bar on first use; 255 is the simple text. An index below 255 splits the width
    /// into index + 1 equal parts when there are no more than index parts, and leaves simple mode.
    void setStatusText(int index, std::string_view text);
    int statusPartCount() const;
    /// Sets one part's right edge and keeps the others; an index without a part is ignored.
    void setStatusPartEdge(int index, int right);
    void setStatusBarVisible(bool visible);
    const IconHandle& icon() const { return icon_; }
    /// An absent icon falls back to the parent's, finally to the program's icon "MAINICON".
    void setIcon(IconHandle icon);
    /// 0 normal, 1 minimized, 2 maximized; nothing happens when the state is unchanged.
    int windowState() const { return windowState_; }
    void setWindowState(int state);
    std::uint8_t opacity() const { return opacity_; }
    /// 255 removes the layered style; any other value sets it with that alpha.
    void setOpacity(std::uint8_t alpha);
    Control* defaultButton() const { return defaultButton_; }
    /// The button that Enter clicks anywhere in the form.
    void setDefaultButton(Control* button);
    bool focusNavigation() const { return focusNavigation_; }
    void setFocusNavigation(bool on) { focusNavigation_ = on; }

    // --- tooltips -------------------------------------------------------------------------------
    const TooltipState& tooltip() const { return tooltip_; }
    void addTool(Control& tool, std::uint32_t flags);
    void removeTool();
    void setTipTitle(std::string_view title);
    void setTipDelays(int initialDelay, int autoHide);
    void setTipColors(std::uint32_t background, std::uint32_t text);
    void setTipMargin(int margin);
    void setTracking(bool on);
    void setTrackPosition(int x, int y);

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

    /// Tells the backend that the control exists, once its creating operation has set it up;
    /// changes are reported from then on.
    void announce();
    /// Tells the backend about a change of a live, announced control.
    void notify(Property property);

private:
    static std::intptr_t defaultProcessing(void* self, Control& control, Message& message);
    void applyPosition(WindowPosition position);
    void resizeToText();
    void replaceRange(int start, int length, std::string_view text);
    void setStyles(std::uint32_t windowStyle, std::uint32_t exStyle);
    void splitStatusParts(int count);
    void textChanged();
    bool isTextStore() const;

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
    std::uint32_t options_ = 0;
    bool checked_ = false;

    MouseHandler mouseHandlers_[5];
    KeyHandler keyHandlers_[3];
    NotifyHandler notifyHandlers_[5];
    UrlHandler urlHandler_;
    MessageHook hook_;

    int selStart_ = 0;
    int selLength_ = 0;
    bool redraw_ = true;
    CharFormat charFormat_;
    bool urlDetection_ = false;
    RichEditOleCallback* oleCallback_ = nullptr;

    ProgressState progress_;
    StatusBarState statusBar_;
    IconHandle icon_;
    int windowState_ = 0;
    std::uint8_t opacity_ = 255;
    Control* defaultButton_ = nullptr;
    bool focusNavigation_ = false;
    TooltipState tooltip_;
    std::uint32_t trackFlags_ = 0;

    void* element_ = nullptr;
    void* rendererData_ = nullptr;

};
