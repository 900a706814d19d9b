/*
 * Adapts one platform control to an element with output links. setup copies the element's public
 * properties onto the control, then installs handlers and a message hook that route the control's
 * key, mouse, size and destruction events to the virtual slots, which emit on the matching links.
 * A derived setup must give the element its control through adoptControl before this setup runs,
 * since setup, installHint and installAttachment all dereference it. Key events pass through
 * keyRoutine, which shares KeyResult with the slots. Mouse events store the last button, shift
 * state and packed position before emitting.
 */
#include "ui/elements/win.h"

#include "base/utf8.h"
#include "ui/platform/focus.h"

namespace {
// Maps exactly the flag values 1, 2 and 16 to 0, 1 and 2; any other value, a combination such as 3
// included, gives -1.
std::int32_t heldButtonValue(std::int32_t flags)
{
    switch (flags) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 16:
        return 2;
    default:
        return -1;
    }
}
} // namespace

THIWin::THIWin(Control* parent) : parent_(parent)
{
    if (parent_)
        Color = parent_->color();
}

THIWin::~THIWin()
{
    // The attachment goes first, while the control it was attached to still exists. The control is
    // hidden and destroyed only if its destroyed notification has not already arrived. The tooltip
    // is handed back to the same service that created it.
    attachment_.reset();
    if (control_ && !controlDestroyed_) {
        control_->setVisible(false);
        control_->destroy();
    }
    if (tooltip_)
        hintService_->destroy(std::move(tooltip_));
}

void THIWin::keyDown(std::int32_t& code)
{
    emitInteger(keyDownOut, code);
}

void THIWin::keyUp(std::int32_t& code)
{
    emitInteger(keyUpOut, code);
}

void THIWin::character(std::int32_t& code)
{
    // Characters arrive as code points; the text on links is UTF-8.
    emitString(charOut, Str(encodeUtf8(static_cast<std::uint32_t>(code))));
}

void THIWin::storeMouse(const MouseRecord& record)
{
    MouseButton = record.Button;
    MouseShift = record.Shift;
    // Y goes in the high 16 bits and X in the low 16, each cut to 16 bits: X 5, Y 3 gives
    // 0x00030005, and X -1 fills the low half with 0xFFFF.
    MousePos = static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(record.Y)) << 16) |
                                         static_cast<std::uint16_t>(record.X));
}

void THIWin::mouseDown(const MouseRecord& record)
{
    storeMouse(record);
    // Buttons arrive counted from 1, so the link receives them counted from 0.
    emitInteger(mouseDownOut, record.Button - 1);
    if (MouseCapture) {
        releaseCapture();
        setCapture(*control_);
    }
}

void THIWin::mouseMove(const MouseRecord& record)
{
    if (tooltip_)
        hintService_->trackingPosition(*tooltip_, static_cast<std::int16_t>(MousePos & 0xFFFF),
                                       static_cast<std::int16_t>(MousePos >> 16));
    const std::int32_t value = heldButtonValue(MouseShift);
    storeMouse(record);
    emitInteger(mouseMoveOut, value);
}

void THIWin::mouseEnter()
{
    if (tooltip_)
        hintService_->trackingOn(*tooltip_);
    emitNull(mouseEnterOut);
}

void THIWin::mouseLeave()
{
    if (tooltip_)
        hintService_->trackingOff(*tooltip_);
    emitNull(mouseLeaveOut);
}

void THIWin::mouseUp(const MouseRecord& record)
{
    storeMouse(record);
    emitInteger(mouseUpOut, record.Button - 1);
    if (MouseCapture)
        releaseCapture();
}

void THIWin::mouseWheel(const MouseRecord& record)
{
    storeMouse(record);
    // Dividing Shift by 65536 gives its signed high half: 7864320 (120 × 65536) emits 120.
    emitInteger(mouseWheelOut, record.Shift / 65536);
}

void THIWin::onDoubleClick(const MouseRecord& record)
{
    emitInteger(doubleClickOut, record.Button - 1);
}

std::intptr_t THIWin::messageHook(Control& control, Message& message)
{
    const std::uint32_t n = message.number;
    // Only a proposal that changes the size reaches the links. For each dimension the link gets
    // the difference from the current size and may answer a new difference. Example: height 100
    // and proposed 120 send 20; an answer of 5 makes the proposal 105, and a NULL answer keeps
    // 120.
    if (n == msg::positionChanging && message.position && !(message.position->flags & positionNoSize)) {
        WindowPosition& proposed = *message.position;
        if (const int current = control.getHeight(); proposed.height != current) {
            TData answer = integerData(proposed.height - current);
            pull(heightChangeIn, answer);
            if (answer.tag != tagNull)
                proposed.height = toInteger(answer) + current;
        }
        if (const int current = control.getWidth(); proposed.width != current) {
            TData answer = integerData(proposed.width - current);
            pull(widthChangeIn, answer);
            if (answer.tag != tagNull)
                proposed.width = toInteger(answer) + current;
        }
    } else if (n == msg::moved) {
        emitNull(movedOut);
    } else if (n == msg::focused) {
        emitNull(focusedOut);
    } else if (n == msg::unfocused) {
        emitNull(unfocusedOut);
    } else if (n >= msg::mouseMove && n <= msg::mouseWheel) {
        // Every message in the mouse range also counts as the pointer being over the control, so
        // mouseEnterOut fires for each of them.
        control.trackMouse(2);
        mouseEnter();
    } else if (n == msg::mouseHover) {
        mouseEnter();
    } else if (n == msg::mouseLeave) {
        mouseLeave();
        control.trackMouse(1);
    }
    // Every message is passed on to the hook that was installed before setup, by default the
    // control's defaultProcessing, which dispatches mouse and size events to the handlers setup
    // installed.
    return previousHook_(control, message);
}

void THIWin::controlDestroyed()
{
    controlDestroyed_ = true;
}

void THIWin::resized()
{
    emitNull(resizedOut);
}

void THIWin::shown()
{
    emitNull(shownOut);
}

Control* THIWin::handle()
{
    return control_.get();
}

void THIWin::setup()
{
    Control& c = *control_;
    handleAnswer_ = handle();
    c.setColor(Color);
    c.setBounds(Left, Top, Width, Height);
    // Look3D 0 turns the sunken look on and 1 turns it off; ownLook leaves the control as it was
    // created.
    if (Look3D == 0 || Look3D == 1)
        c.setLook3D(Look3D == 0);
    c.setTransparent(Transparent);
    c.setEnabled(Enabled);
    c.setCursor(Cursor);
    if (Flat)
        c.setStyle(c.windowStyle() | style::flat);
    if (ParentFont && parent_)
        c.copyFont(*parent_);
    else if (!ParentFont)
        c.setFont(fontSpecOf(Font));
    if (TabOrder > 0) {
        c.setStyle(c.windowStyle() | style::tabStop);
        c.setTabOrder(TabOrder);
    }

    c.setHandler(MouseEvent::down, callbackTo<&THIWin::onMouseDown>(*this));
    c.setHandler(MouseEvent::move, callbackTo<&THIWin::onMouseMove>(*this));
    c.setHandler(MouseEvent::up, callbackTo<&THIWin::onMouseUp>(*this));
    c.setHandler(MouseEvent::wheel, callbackTo<&THIWin::onMouseWheel>(*this));
    c.setHandler(MouseEvent::doubleClick, callbackTo<&THIWin::onDoubleClick>(*this));
    // The hook being replaced is kept so that messageHook can forward to it.
    previousHook_ = c.setMessageHook(callbackTo<&THIWin::onMessage>(*this));
    c.setHandler(Notification::destroyed, callbackTo<&THIWin::onDestroyed>(*this));
    c.setHandler(KeyEvent::down, callbackTo<&THIWin::onKeyDown>(*this));
    c.setHandler(KeyEvent::up, callbackTo<&THIWin::onKeyUp>(*this));
    c.setHandler(KeyEvent::character, callbackTo<&THIWin::onCharacter>(*this));
    c.setHandler(Notification::sizeChanged, callbackTo<&THIWin::onSizeChanged>(*this));
    c.setHandler(Notification::shown, callbackTo<&THIWin::onShown>(*this));

    c.setAlign(Align);
    // Hiding first makes the later setVisible(true) a real change, so the shown handler and form
    // activation run even for a control created visible.
    c.setVisible(false);
    if (Visible)
        c.setVisible(true);
    applyEdgeStyle();
}

void THIWin::applyEdgeStyle()
{
    static constexpr std::uint32_t edges[] = {0, extendedStyle::staticEdge, extendedStyle::modalFrame,
                                              extendedStyle::clientEdge | extendedStyle::modalFrame};
    // EdgeStyle 1 to 4 index the table from 0, so 3 selects the modal frame. The whole extended
    // style is replaced, which also drops the client edge that setLook3D added.
    if (Look3D == 0 && EdgeStyle >= 1 && EdgeStyle <= 4)
        control_->setExStyle(edges[EdgeStyle - 1]);
}

void THIWin::keyRoutine(KeyEvent event, std::int32_t& code)
{
    // A parent key handler runs first and may consume the key by setting the code to 0, which ends
    // the routine.
    if (ParentKeysFirst && parent_) {
        if (const KeyHandler parentHandler = parent_->keyHandler(event)) {
            parentHandler(code);
            if (code == 0)
                return;
        }
    }
    // After a key-down that left the code 0, KeyResult is 0, so the character event that follows
    // skips the slot.
    if (event != KeyEvent::character || KeyResult != 0) {
        KeyResult = -1;
        switch (event) {
        case KeyEvent::down:
            keyDown(code);
            break;
        case KeyEvent::up:
            keyUp(code);
            break;
        case KeyEvent::character:
            character(code);
            break;
        }
    }
    // A slot that stores 0 or more replaces the key code; this also turns the skipped character
    // into 0.
    if (KeyResult >= 0)
        code = KeyResult;
    else if (event == KeyEvent::down && code == 0)
        KeyResult = 0;
}

void THIWin::setEnabled(TData& data)
{
    if (control_)
        control_->setEnabled(isTrue(data));
}

void THIWin::installHint(THIHintManager* service)
{
    // Without a service, an empty Hint installs nothing; an explicit service gets a tooltip even
    // for an empty Hint.
    if (!service) {
        if (Hint.empty())
            return;
        service = &THIHintManager::ofSession();
    }
    tooltip_ = service->create(*control_);
    service->setText(*tooltip_, Hint);
    hintService_ = service;
}

void THIWin::installAttachment(std::unique_ptr<Attachment> attachment)
{
    // A null attachment is ignored; otherwise it is attached at 0, 0 and kept until the destructor
    // resets it.
    if (!attachment)
        return;
    attachment->attach(*control_, 0, 0);
    attachment_ = std::move(attachment);
}
