#pragma once
// THIWin: the base of every window element. It owns one platform control, applies the placement
// and look properties in one setup step, and turns the control's notifications into events.

#include "ui/elements/font.h"
#include "runtime/link.h"
#include "ui/elements/hint_manager.h"
#include "ui/platform/control.h"

#include <cstdint>
#include <memory>

/// Something installed on a window element after construction and kept until it is destroyed.
class Attachment {
public:
    virtual ~Attachment() = default;
    virtual void attach(Control& control, std::int32_t first, std::int32_t second) = 0;
};

class THIWin {
public:
    /// The values of Look3D.
    enum Look3DStyles : std::uint8_t { sunkenEdge = 0, flatBorder = 1, ownLook = 2 };

    /// `parent`: the control the element's control is created in; none for a main form.
    explicit THIWin(Control* parent);
    THIWin(const THIWin&) = delete;
    THIWin& operator=(const THIWin&) = delete;
    virtual ~THIWin();

    // The virtual operations in slot order; setup installs handlers that call them.
    virtual void keyDown(std::int32_t& code);
    virtual void keyUp(std::int32_t& code);
    virtual void character(std::int32_t& code);
    virtual void mouseDown(const MouseRecord& record);
    virtual void mouseMove(const MouseRecord& record);
    virtual void mouseEnter();
    virtual void mouseLeave();
    virtual void mouseUp(const MouseRecord& record);
    virtual void mouseWheel(const MouseRecord& record);
    virtual std::intptr_t messageHook(Control& control, Message& message);
    virtual void controlDestroyed();
    virtual void resized();
    virtual void shown();
    /// Applies every property to the control. A derived setup creates its control first.
    virtual void setup();
    virtual Control* handle();

    /// Integer 0 disables the control; any other value, NULL included, enables it.
    void setEnabled(TData& data);
    /// With no service: installs a tooltip through the global service only when Hint is not empty.
    void installHint(THIHintManager* service = nullptr);
    void installAttachment(std::unique_ptr<Attachment> attachment);

    Control* control() const { return control_.get(); }
    Control* parentControl() const { return parent_; }
    const THIHintManager::Tooltip* tooltip() const { return tooltip_.get(); }

    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint8_t Align = 0;
    std::int32_t TabOrder = 0;
    std::uint32_t Color = 0;
    /// ownLook: the control kind's own look.
    std::uint8_t Look3D = ownLook;
    std::string Hint;
    TFontRec Font;
    bool ParentFont = false;
    bool Transparent = false;
    bool Visible = true;
    bool Enabled = true;
    std::uint32_t Cursor = 0;
    bool MouseCapture = false;
    bool Flat = false;
    bool ParentKeysFirst = true;
    /// Used only with Look3D 0: 1 none, 2 static edge, 3 modal frame, 4 modal frame and client edge.
    std::uint8_t EdgeStyle = 0;

    TLink keyDownOut, keyUpOut, charOut, mouseDownOut, mouseMoveOut, mouseUpOut, mouseWheelOut, focusedOut,
        unfocusedOut, doubleClickOut, resizedOut, shownOut, movedOut, mouseEnterOut, mouseLeaveOut;
    TLink widthChangeIn, heightChangeIn;

protected:
    void adoptControl(std::unique_ptr<Control> control) { control_ = std::move(control); }
    bool isControlDestroyed() const { return controlDestroyed_; }
    void storeMouse(const MouseRecord& record);
    /// The handler routine of key notifications: parent first, then the slot, then KeyResult.
    void keyRoutine(KeyEvent event, std::int32_t& code);

    /// -1 while a key handler runs; a handler may store a replacement key code here.
    std::int32_t KeyResult = -1;
    std::int32_t MouseButton = 0;
    std::int32_t MouseShift = 0;
    std::int32_t MousePos = 0;

private:
    void onKeyDown(std::int32_t& code) { keyRoutine(KeyEvent::down, code); }
    void onKeyUp(std::int32_t& code) { keyRoutine(KeyEvent::up, code); }
    void onCharacter(std::int32_t& code) { keyRoutine(KeyEvent::character, code); }
    void onMouseDown(const MouseRecord& record) { mouseDown(record); }
    void onMouseMove(const MouseRecord& record) { mouseMove(record); }
    void onMouseUp(const MouseRecord& record) { mouseUp(record); }
    void onMouseWheel(const MouseRecord& record) { mouseWheel(record); }
    void onDoubleClick(const MouseRecord& record);
    std::intptr_t onMessage(Control& control, Message& message) { return messageHook(control, message); }
    void onDestroyed() { controlDestroyed(); }
    void onSizeChanged() { resized(); }
    void onShown() { shown(); }
    void applyEdgeStyle();

    Control* parent_;
    std::unique_ptr<Control> control_;
    bool controlDestroyed_ = false;
    Control* handleAnswer_ = nullptr;
    MessageHook previousHook_;
    std::unique_ptr<THIHintManager::Tooltip> tooltip_;
    THIHintManager* hintService_ = nullptr;
    std::unique_ptr<Attachment> attachment_;
};
