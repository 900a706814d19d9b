/*
 * Models one window of the toolkit-independent window tree. It keeps its bounds, styles, text and
 * state, links itself into its parent's children, and reports changes to the current backend once
 * it has been announced. Every message goes through send to the installed hook, whose default,
 * defaultProcessing, turns resize, close and mouse messages into the handlers stored per event.
 * Placement goes through applyPosition, which lets the hook edit a proposal before applying it and
 * then sends moved and resized messages. destroy tears down children first, then the control's own
 * registrations, and ends the application when the main form goes.
 */
#include "ui/platform/control.h"

#include "ui/platform/application.h"
#include "ui/platform/backend.h"
#include "ui/platform/color.h"
#include "ui/platform/focus.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/platform_state.h"
#include "ui/platform/progress_part.h"
#include "ui/platform/text_store.h"
#include "ui/platform/tooltip_part.h"

#include <algorithm>

namespace {
constexpr int captionHeight = 20;

// Y goes in the high 16 bits and X in the low 16: x -1, y 2 gives 0x0002FFFF.
std::intptr_t packPoint(int x, int y)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(x & 0xFFFF));
}

struct Insets {
    int side = 0;
    int top = 0;
};

// The frame a window's styles draw around its client area, in pixels on each side.
Insets frameInsets(std::uint32_t windowStyle, std::uint32_t exStyle)
{
    Insets insets;
    // The caption mask is compared whole, so only a style with all of its bits adds the caption
    // height.
    if ((windowStyle & style::caption) == style::caption)
        insets.top += captionHeight;
    // Only the widest of the three frames counts. The client and static edges are added on top,
    // and the top inset repeats the side. Example: a caption with a thick frame gives side 4 and
    // top 24.
    if (windowStyle & style::thickFrame)
        insets.side += 4;
    else if ((windowStyle & style::dialogFrame) || (exStyle & extendedStyle::modalFrame))
        insets.side += 3;
    else if (windowStyle & style::border)
        insets.side += 1;
    if (exStyle & extendedStyle::clientEdge)
        insets.side += 2;
    if (exStyle & extendedStyle::staticEdge)
        insets.side += 1;
    insets.top += insets.side;
    return insets;
}

// 1 gives right, 2 centre, and anything else left.
std::uint32_t buttonAlignment(int alignment)
{
    return alignment == 1 ? style::buttonRight : alignment == 2 ? style::buttonCenter : style::buttonLeft;
}

MouseEvent mouseEventOf(std::uint32_t number)
{
    switch (number) {
    case msg::mouseMove:
        return MouseEvent::move;
    case msg::leftDown:
    case msg::rightDown:
    case msg::middleDown:
        return MouseEvent::down;
    case msg::leftUp:
    case msg::rightUp:
    case msg::middleUp:
        return MouseEvent::up;
    case msg::mouseWheel:
        return MouseEvent::wheel;
    default:
        // Any other message in the mouse range is taken as a double click.
        return MouseEvent::doubleClick;
    }
}

std::int32_t buttonOf(std::uint32_t number)
{
    if (number == msg::mouseMove || number == msg::mouseWheel)
        return 0;
    // Move and wheel carry no button. The others are counted from 1, in steps of three message
    // numbers from leftDown.
    return static_cast<std::int32_t>((number - msg::leftDown) / 3 + 1);
}
} // namespace

// The visible and disabled bits are taken out of the stored style and kept in visible_ and
// enabled_, and setStyle strips them again. Each control gets the session's next creation number.
Control::Control(ControlKind kind, Control* parent, std::string className, std::uint32_t windowStyle,
                 std::uint32_t exStyle, Rect bounds)
    : kind_(kind), parent_(parent), className_(std::move(className)),
      style_(windowStyle & ~(style::visible | style::disabled)), exStyle_(exStyle), bounds_(bounds),
      creationNumber_(++PlatformState::current().creationCounter), enabled_(!(windowStyle & style::disabled)),
      visible_((windowStyle & style::visible) != 0)
{
    makeKindPart();
    if (parent_)
        parent_->children_.push_back(this);
    hook_ = MessageHook{&Control::defaultProcessing, this};
}

void Control::makeKindPart()
{
    switch (kind_) {
    case ControlKind::edit:
    case ControlKind::memo:
    case ControlKind::richEdit:
        // Text kinds start with the window system colour and get a text store. Forms always get
        // their form parts, which destroy relies on.
        color_ = colorWindow;
        textStore_ = std::make_unique<TextStore>(*this);
        break;
    case ControlKind::form:
        formParts_ = std::make_unique<FormParts>(*this);
        break;
    case ControlKind::progressBar:
        progress_ = std::make_unique<ProgressPart>(*this);
        break;
    case ControlKind::tooltip:
        tooltip_ = std::make_unique<TooltipPart>(*this);
        break;
    default:
        break;
    }
}

Control::~Control()
{
    // A control still alive is destroyed first, so its handlers and the backend see its end.
    if (alive_)
        destroy();
    // Remaining children are orphaned so that their destructors do not touch this control's list;
    // then the control leaves its parent's list.
    for (Control* child : children_)
        child->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->children_, this);
}

Control* Control::form()
{
    // Answers the nearest form, the control itself included, or null when no ancestor is a form.
    for (Control* c = this; c; c = c->parent_)
        if (c->kind_ == ControlKind::form)
            return c;
    return nullptr;
}

bool Control::isInside(const Control& ancestor) const
{
    for (const Control* c = this; c; c = c->parent_)
        if (c == &ancestor)
            return true;
    return false;
}

void Control::destroy()
{
    if (!alive_)
        return;
    // Children are destroyed first, by iterating a copy of the list, so a handler that changes the
    // list does not disturb the loop.
    const std::vector<Control*> children = children_;
    for (Control* child : children)
        child->destroy();
    // Marked first, so that a destroyed handler that reaches back finds the window gone.
    alive_ = false;
    PlatformState::current().forget(*this);
    // The form of the parent forgets this control as its default button; a form always has its
    // form parts.
    if (Control* holder = parent_ ? parent_->form() : nullptr)
        holder->formParts_->forgetDefaultButton(*this);
    if (notifyHandlers_[static_cast<int>(Notification::destroyed)])
        notifyHandlers_[static_cast<int>(Notification::destroyed)]();
    // The backend hears only of controls it was told about.
    if (announced_)
        currentBackend().controlDestroyed(*this);
    if (Application* app = application(); app && kind_ == ControlKind::form) {
        // Destroying the main form terminates the application after the form is removed from the
        // list.
        const bool ending = app->mainForm() == this;
        app->removeForm(*this);
        if (ending)
            app->terminate();
    }
}

// --- placement ------------------------------------------------------------------------------

void Control::setBounds(int left, int top, int width, int height)
{
    // A width or height of 0 keeps the current one: setBounds(10, 20, 0, 50) on a 100 by 40
    // control proposes 100 by 50 at 10, 20.
    applyPosition({left, top, width ? width : bounds_.width, height ? height : bounds_.height, 0});
}

void Control::setPosition(int left, int top)
{
    applyPosition({left, top, bounds_.width, bounds_.height, positionNoSize});
}

void Control::setSize(int width, int height)
{
    applyPosition({bounds_.left, bounds_.top, width ? width : bounds_.width,
                   height ? height : bounds_.height, positionNoMove});
}

void Control::setClientSize(int width, int height)
{
    const Size client = clientSize();
    // The outer size grows by the difference between the wanted and the current client size: outer
    // width 200 with client width 192 and a wanted 300 gives 308. A value of 0 or less keeps that
    // dimension.
    const int outerWidth = width > 0 ? bounds_.width + width - client.width : bounds_.width;
    const int outerHeight = height > 0 ? bounds_.height + height - client.height : bounds_.height;
    applyPosition({bounds_.left, bounds_.top, outerWidth, outerHeight, positionNoMove});
}

void Control::applyPosition(WindowPosition position)
{
    // A live control's hook may rewrite the proposal before it is applied; a dead control applies
    // it unasked.
    if (alive_) {
        Message changing{msg::positionChanging, 0, 0, &position};
        send(changing);
    }
    Rect next = bounds_;
    if (!(position.flags & positionNoMove)) {
        next.left = position.left;
        next.top = position.top;
    }
    if (!(position.flags & positionNoSize)) {
        // Negative sizes are clamped to 0.
        next.width = std::max(0, position.width);
        next.height = std::max(0, position.height);
    }
    const bool moved = next.left != bounds_.left || next.top != bounds_.top;
    const bool resized = next.width != bounds_.width || next.height != bounds_.height;
    // An unchanged rectangle sends nothing and notifies no one.
    if (!moved && !resized)
        return;
    bounds_ = next;
    notify(Property::bounds);
    if (moved)
        send(msg::moved, 0, packPoint(bounds_.left, bounds_.top));
    if (resized) {
        const Size client = clientSize();
        send(msg::resized, 0, packPoint(client.width, client.height));
    }
}

Size Control::clientSize() const
{
    const Insets insets = frameInsets(style_, exStyle_);
    Size client{bounds_.width - 2 * insets.side, bounds_.height - insets.top - insets.side};
    // A shown status bar takes its height from the client area, and neither dimension drops below
    // 0.
    if (formParts_ && formParts_->statusBar().shown())
        client.height -= statusBarHeight;
    return {std::max(0, client.width), std::max(0, client.height)};
}

bool Control::isShowing() const
{
    // The part of the control left after clipping by every client area up the tree, kept in the
    // coordinates of the current parent's client area.
    Rect seen = bounds_;
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->alive_ || !c->visible_)
            return false;
        // Neither a top-level control nor a form is clipped against its parent.
        if (!c->parent_ || c->kind_ == ControlKind::form)
            continue;
        const Control& parent = *c->parent_;
        const Size area = parent.clientSize();
        // Clipping is to the parent's client area, and the result then moves outward by the
        // parent's position and frame. Example: left -10 and width 30 in a client area 100 wide
        // leave left 0 and width 20.
        const int right = std::min(seen.left + seen.width, area.width);
        const int bottom = std::min(seen.top + seen.height, area.height);
        seen.left = std::max(seen.left, 0);
        seen.top = std::max(seen.top, 0);
        seen.width = right - seen.left;
        seen.height = bottom - seen.top;
        if (seen.width <= 0 || seen.height <= 0)
            return false;
        const Insets frame = frameInsets(parent.style_, parent.exStyle_);
        seen.left += parent.bounds_.left + frame.side;
        seen.top += parent.bounds_.top + frame.top;
    }
    // A control of zero width or height is never showing, even when its whole chain is visible.
    return bounds_.width > 0 && bounds_.height > 0;
}

// --- look and state -------------------------------------------------------------------------

void Control::setText(Str text)
{
    text_ = std::move(text);
    // A new text resets the selection, and with autoSize the control is resized to fit.
    if (textStore_)
        textStore_->resetSelection();
    notify(Property::text);
    if (autoSize_)
        resizeToText();
    textChanged();
}

void Control::textChanged()
{
    // Only controls with a text store fire the change handler.
    if (textStore_ && notifyHandlers_[static_cast<int>(Notification::change)])
        notifyHandlers_[static_cast<int>(Notification::change)]();
}

void Control::setColor(std::uint32_t color)
{
    color_ = color;
    notify(Property::color);
}

void Control::setFont(const FontSpec& font)
{
    font_ = font;
    notify(Property::font);
    if (autoSize_)
        resizeToText();
}

void Control::copyFont(const Control& other)
{
    setFont(other.font_);
}

void Control::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    notify(Property::enabled);
    // Disabling a control takes the focus away from it and from every control inside it.
    if (!enabled && focusedControl() && focusedControl()->isInside(*this))
        setFocus(nullptr);
}

bool Control::acceptsInput() const
{
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    // Input needs every ancestor enabled and the control showing.
    return isShowing();
}

void Control::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    notify(Property::visible);
    if (visible) {
        if (notifyHandlers_[static_cast<int>(Notification::shown)])
            notifyHandlers_[static_cast<int>(Notification::shown)]();
        // visible_ is checked again because the shown handler may have hidden the control; only a
        // live form becomes active.
        if (kind_ == ControlKind::form && visible_ && alive_)
            activateForm(this);
        return;
    }
    // Hiding drops the focus inside the control and deactivates it if it was the active form.
    if (focusedControl() && focusedControl()->isInside(*this))
        setFocus(nullptr);
    if (activeForm() == this)
        activateForm(nullptr);
}

void Control::setStyle(std::uint32_t windowStyle)
{
    setStyles(windowStyle & ~(style::visible | style::disabled), exStyle_);
}

void Control::setExStyle(std::uint32_t exStyle)
{
    setStyles(style_, exStyle);
}

void Control::setStyles(std::uint32_t windowStyle, std::uint32_t exStyle)
{
    // Unchanged styles notify nothing.
    if (windowStyle == style_ && exStyle == exStyle_)
        return;
    style_ = windowStyle;
    exStyle_ = exStyle;
    notify(Property::style);
}

void Control::setLook3D(bool on)
{
    if (on == sunken_)
        return;
    sunken_ = on;
    // The sunken look is the client edge without a border; turning it off swaps them back.
    if (on)
        setStyles(style_ & ~style::border, exStyle_ | extendedStyle::clientEdge);
    else
        setStyles(style_ | style::border, exStyle_ & ~extendedStyle::clientEdge);
}

void Control::setTextAlignment(int alignment)
{
    alignment_ = alignment;
    // Edits and labels share the codes of right (2) and centre (1).
    const std::uint32_t code = alignment == 1 ? style::editRight : alignment == 2 ? style::editCenter : 0u;
    switch (kind_) {
    case ControlKind::edit:
    case ControlKind::memo:
    case ControlKind::richEdit:
        setStyles((style_ & ~style::editAlignmentMask) | code, exStyle_);
        break;
    case ControlKind::label:
        // A label with neither code falls back to left alignment without word wrap.
        setStyles((style_ & ~style::labelTypeMask) | (code ? code : style::labelLeftNoWordWrap), exStyle_);
        break;
    case ControlKind::button:
    case ControlKind::radioButton:
        setStyles((style_ & ~style::buttonAlignmentMask) | buttonAlignment(alignment), exStyle_);
        break;
    default:
        break;
    }
    // The alignment is notified even when the styles did not change.
    notify(Property::alignment);
}

void Control::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        resizeToText();
}

void Control::resizeToText()
{
    const Size extent = currentBackend().textExtent(font_, text_.view());
    // A new text of the same extent (a label's checksum, shown once per byte pair) would propose
    // the size the control has: nothing changes, and no hook acts on such a proposal, so none is made.
    if (extent.width == bounds_.width && extent.height == bounds_.height)
        return;
    applyPosition({bounds_.left, bounds_.top, extent.width, extent.height, positionNoMove});
}

void Control::setTransparent(bool on)
{
    transparent_ = on;
    notify(Property::transparency);
}

void Control::setCursor(std::uint32_t cursor)
{
    if (cursor_ == cursor)
        return;
    cursor_ = cursor;
    notify(Property::cursor);
}

void Control::setAlign(std::uint8_t align)
{
    align_ = align;
    notify(Property::align);
}

void Control::setTabOrder(int position)
{
    tabOrder_ = position;
    notify(Property::tabOrder);
}

// --- buttons --------------------------------------------------------------------------------

void Control::setChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    notify(Property::checked);
}

void Control::click()
{
    // A dead or disabled control ignores clicks.
    if (!alive_ || !enabled_)
        return;
    if (kind_ == ControlKind::radioButton) {
        if (parent_) {
            // A radio button checks itself and unchecks every radio sibling in the same parent;
            // without a parent it only checks itself. The click handler runs after the check marks
            // have changed.
            for (Control* sibling : parent_->children_)
                if (sibling->kind_ == ControlKind::radioButton)
                    sibling->setChecked(sibling == this);
        } else {
            setChecked(true);
        }
    }
    if (const NotifyHandler& handler = notifyHandlers_[static_cast<int>(Notification::click)])
        handler();
}

// --- handlers and messages -------------------------------------------------------------------

void Control::setHandler(MouseEvent event, MouseHandler handler)
{
    // Each event holds one handler, and a new one replaces the old.
    mouseHandlers_[static_cast<int>(event)] = handler;
}

void Control::setHandler(KeyEvent event, KeyHandler handler)
{
    keyHandlers_[static_cast<int>(event)] = handler;
}

void Control::setHandler(Notification event, NotifyHandler handler)
{
    notifyHandlers_[static_cast<int>(event)] = handler;
}

MessageHook Control::setMessageHook(MessageHook hook)
{
    const MessageHook previous = hook_;
    // A null hook restores defaultProcessing. The previous hook is returned so the caller can
    // forward to it.
    hook_ = hook ? hook : MessageHook{&Control::defaultProcessing, this};
    return previous;
}

std::intptr_t Control::send(Message& message)
{
    // A destroyed control answers 0 to every message.
    if (!alive_)
        return 0;
    // The hook is copied before the call, so the call completes with the hook that received the
    // message even if hook_ is replaced meanwhile.
    const MessageHook hook = hook_;
    return hook(*this, message);
}

std::intptr_t Control::send(std::uint32_t number, std::intptr_t first, std::intptr_t second)
{
    Message message{number, first, second, nullptr};
    return send(message);
}

std::intptr_t Control::defaultProcessing(void*, Control& control, Message& message)
{
    const std::uint32_t n = message.number;
    if (n == msg::resized) {
        if (const NotifyHandler& handler = control.notifyHandlers_[static_cast<int>(Notification::sizeChanged)])
            handler();
    } else if (n == msg::close) {
        // A close message destroys only forms.
        if (control.kind_ == ControlKind::form)
            control.destroy();
    } else if (n >= msg::mouseMove && n <= msg::mouseWheel) {
        // first carries the shift state. second is unpacked as signed 16-bit x from the low half
        // and y from the high half.
        const MouseRecord record{buttonOf(n), static_cast<std::int32_t>(message.first),
                                 static_cast<std::int16_t>(message.second & 0xFFFF),
                                 static_cast<std::int16_t>((message.second >> 16) & 0xFFFF)};
        if (const MouseHandler& handler = control.mouseHandlers_[static_cast<int>(mouseEventOf(n))])
            handler(record);
    }
    return 0;
}

void Control::announce()
{
    // A control is announced to the backend at most once, and only while alive.
    if (announced_ || !alive_)
        return;
    announced_ = true;
    currentBackend().controlCreated(*this);
}

void Control::notify(Property property)
{
    // Until announce runs, property changes are not reported.
    if (alive_ && announced_)
        currentBackend().controlChanged(*this, property);
}
