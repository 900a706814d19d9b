#include "ui/elements/win.h"

#include "tests/ui/platform/headless_fixture.h"
#include "tests/ui/elements/event_log.h"
#include "ui/elements/edit.h"
#include "ui/elements/group_box.h"
#include "ui/elements/label.h"
#include "ui/platform/controls.h"
#include "ui/platform/input.h"
#include "ui/platform/tooltip_part.h"

namespace {

class WinTest : public HeadlessTest {
protected:
    WinTest()
    {
        form = createForm(nullptr);
        form->setBounds(0, 0, 400, 300);
        form->setVisible(true);
    }
    /// An edit set up as a schema does it.
    std::unique_ptr<THIEdit> makeEdit(Control* parent = nullptr)
    {
        auto edit = std::make_unique<THIEdit>(parent ? parent : form.get());
        edit->Left = 10;
        edit->Top = 10;
        edit->Width = 100;
        edit->Height = 20;
        edit->Font = makeFontRec("MS Sans Serif", 8, 0, 0, 1);
        return edit;
    }
    std::unique_ptr<Control> form;
    EventLog log;
};

// Setup must place, colour and font the control, and a zero size must keep the kind's own size.
TEST_F(WinTest, SetupAppliesThePlacementAndLook)
{
    auto edit = makeEdit();
    edit->Width = 0;
    edit->Color = 0x00112233;
    edit->Font = makeFontRec("MS Sans Serif", 8, 1, 0x000000FF, 204);
    edit->setup();
    const Control& c = *edit->control();
    EXPECT_EQ(10, c.getLeft());
    EXPECT_EQ(121, c.getWidth()) << "the edit's size as created";
    EXPECT_EQ(20, c.getHeight());
    EXPECT_EQ(0x00112233u, c.color());
    EXPECT_EQ("MS Sans Serif", c.font().face);
    EXPECT_EQ(-11, c.font().height);
    EXPECT_EQ(1, c.font().style);
    EXPECT_EQ(0x000000FFu, c.font().color);
    EXPECT_EQ(204, c.font().charSet);
    EXPECT_TRUE(c.visible());
}

// Elements take the parent's colour until the schema sets their own.
TEST_F(WinTest, ColourDefaultsToTheParents)
{
    form->setColor(0x00ABCDEF);
    THILabel label(form.get());
    EXPECT_EQ(0x00ABCDEFu, label.Color);
}

struct LookCase {
    std::uint8_t look3D;
    std::uint8_t edgeStyle;
    bool border;
    std::uint32_t exStyle;
};

// Look3D picks the sunken or flat look or leaves the kind's own; EdgeStyle counts only with Look3D 0.
TEST_F(WinTest, Look3DAndEdgeStyle)
{
    const LookCase cases[] = {
        {0, 0, false, 0x00000200}, {0, 1, false, 0x00000000}, {0, 2, false, 0x00020000},
        {0, 3, false, 0x00000001}, {0, 4, false, 0x00000201}, {1, 0, true, 0x00000000},
        {1, 3, true, 0x00000000},  {2, 0, true, 0x00000000},  {2, 4, true, 0x00000000},
    };
    for (const auto& c : cases) {
        auto edit = makeEdit();
        edit->Look3D = c.look3D;
        edit->EdgeStyle = c.edgeStyle;
        edit->setup();
        const Control& control = *edit->control();
        EXPECT_EQ(c.border, (control.windowStyle() & style::border) != 0)
            << int(c.look3D) << "/" << int(c.edgeStyle);
        EXPECT_EQ(c.exStyle, control.exStyle()) << int(c.look3D) << "/" << int(c.edgeStyle);
    }
}

struct EnableCase {
    TData value;
    bool enabled;
};

// Only Integer 0 disables; NULL and the text '0' enable (a schema relies on NULL enabling).
TEST_F(WinTest, SetEnabledByValue)
{
    const EnableCase cases[] = {
        {integerData(0), false}, {nullData(), true},      {stringData("0"), true},
        {integerData(5), true},  {realData(0.0), true},   {stringData(""), true},
    };
    auto edit = makeEdit();
    edit->setup();
    for (const auto& c : cases) {
        edit->control()->setEnabled(!c.enabled);
        TData value = c.value;
        edit->setEnabled(value);
        EXPECT_EQ(c.enabled, edit->control()->enabled()) << toString(c.value).str() << " tag " << int(c.value.tag);
    }
}

// Flat, a tab position and the tab-stop bit are applied by setup.
TEST_F(WinTest, FlatAndTabOrder)
{
    auto edit = makeEdit();
    edit->Flat = true;
    edit->TabOrder = 4;
    edit->setup();
    EXPECT_TRUE(edit->control()->windowStyle() & style::flat);
    EXPECT_TRUE(edit->control()->windowStyle() & style::tabStop);
    EXPECT_EQ(4, edit->control()->tabOrder());
}

// Mouse events: the button number less one, the move value from the previous record's held
// buttons (so the first move reports -1), and the wheel's signed quotient.
TEST_F(WinTest, MouseEvents)
{
    DispatchOn on;
    auto edit = makeEdit();
    edit->setup();
    edit->mouseDownOut = log.link("down");
    edit->mouseUpOut = log.link("up");
    edit->mouseMoveOut = log.link("move");
    edit->mouseWheelOut = log.link("wheel");
    edit->doubleClickOut = log.link("double");
    Control& c = *edit->control();
    userMouseMove(c, 1, 1, 0);
    userMouseMove(c, 2, 2, 2);
    userMouseMove(c, 3, 3, 16);
    userMouseMove(c, 4, 4, 0);
    userMouseDown(c, 3, 1, 1);
    userMouseUp(c, 3, 1, 1);
    userWheel(c, -120, 0, 0, 0);
    userWheel(c, -120, 1, 0, 0);
    userWheel(c, 120, 0, 0, 0);
    userDoubleClick(c, 2, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"move=-1", "move=-1", "move=1", "move=2", "down=2", "up=2", "wheel=-120",
                                        "wheel=-119", "wheel=120", "double=1"}),
              log.seen);
}

struct SwallowingParent {
    int swallow = 0;
    std::vector<std::int32_t> seen;
    void key(std::int32_t& code)
    {
        seen.push_back(code);
        if (code == swallow)
            code = 0;
    }
};

// The parent sees keys first when ParentKeysFirst is set, and a key it swallows never reaches the
// element.
TEST_F(WinTest, ParentKeysFirst)
{
    DispatchOn on;
    auto group = std::make_unique<THIGroupBox>(form.get());
    group->setup();
    SwallowingParent parent{'B', {}};
    group->control()->setHandler(KeyEvent::down, callbackTo<&SwallowingParent::key>(parent));
    auto edit = makeEdit(group->control());
    edit->setup();
    edit->keyDownOut = log.link("down");
    userKey(*edit->control(), 'A');
    userKey(*edit->control(), 'B');
    EXPECT_EQ((std::vector<std::int32_t>{'A', 'B'}), parent.seen);
    EXPECT_EQ((std::vector<std::string>{"down=65"}), log.seen);

    edit->ParentKeysFirst = false;
    userKey(*edit->control(), 'B');
    EXPECT_EQ(2u, parent.seen.size());
    EXPECT_EQ((std::vector<std::string>{"down=65", "down=66"}), log.seen);
}

// The character of a key whose key-down was swallowed must not be reported either.
TEST_F(WinTest, SwallowedKeyDownSuppressesItsCharacter)
{
    DispatchOn on;
    struct Swallow : THIEdit {
        using THIEdit::THIEdit;
        void keyDown(std::int32_t& code) override
        {
            if (code == 13)
                code = 0;
            else
                THIEdit::keyDown(code);
        }
    };
    Swallow edit(form.get());
    edit.setup();
    edit.charOut = log.link("char");
    edit.keyDownOut = log.link("down");
    edit.keyUpOut = log.link("up");
    userKey(*edit.control(), 13);
    userKey(*edit.control(), 'A', false, "a");
    EXPECT_EQ((std::vector<std::string>{"up=13", "down=65", "char=a", "up=65"}), log.seen);
}

// The size hooks let a schema correct a proposed size by the difference; NULL keeps the proposal.
TEST_F(WinTest, SizeChangePullsCorrectTheProposedSize)
{
    DispatchOn on;
    auto edit = makeEdit();
    edit->setup();
    Answer height{integerData(5), {}};
    Answer width{nullData(), {}};
    edit->heightChangeIn = height.link();
    edit->widthChangeIn = width.link();
    edit->control()->setSize(130, 50);
    EXPECT_EQ((std::vector<std::int32_t>{30}), height.asked) << "pulled with proposed minus current";
    EXPECT_EQ((std::vector<std::int32_t>{30}), width.asked);
    EXPECT_EQ(25, edit->control()->getHeight());
    EXPECT_EQ(130, edit->control()->getWidth());
    edit->control()->setPosition(50, 50);
    EXPECT_EQ(1u, height.asked.size()) << "a move alone proposes no size";
}

// Placement and focus changes become events.
TEST_F(WinTest, MoveResizeAndFocusEvents)
{
    DispatchOn on;
    auto edit = makeEdit();
    edit->setup();
    edit->movedOut = log.link("moved");
    edit->resizedOut = log.link("resized");
    edit->focusedOut = log.link("focused");
    edit->unfocusedOut = log.link("unfocused");
    edit->control()->setBounds(20, 20, 50, 0);
    setFocus(edit->control());
    setFocus(nullptr);
    EXPECT_EQ((std::vector<std::string>{"moved", "resized", "focused", "unfocused"}), log.seen);
}

// Every mouse message counts as entering; leaving is reported once the platform was asked to.
TEST_F(WinTest, MouseEnterAndLeave)
{
    DispatchOn on;
    auto edit = makeEdit();
    edit->setup();
    edit->mouseEnterOut = log.link("enter");
    edit->mouseLeaveOut = log.link("leave");
    userMouseLeave(*edit->control());
    userMouseMove(*edit->control(), 1, 1);
    userMouseLeave(*edit->control());
    userMouseHover(*edit->control());
    EXPECT_EQ((std::vector<std::string>{"enter", "leave", "enter"}), log.seen);
}

// An empty hint never creates a tooltip; a hint creates one with the service's settings, and
// destroying the element removes it.
TEST_F(WinTest, HintsMakeTooltips)
{
    auto quiet = makeEdit();
    quiet->setup();
    quiet->installHint();
    EXPECT_EQ(nullptr, quiet->tooltip());

    backend.recordChanges(true);
    auto hinted = makeEdit();
    hinted->Hint = "Choose the dump";
    hinted->setup();
    hinted->installHint();
    ASSERT_NE(nullptr, hinted->tooltip());
    const Control& tip = *hinted->tooltip()->window;
    EXPECT_EQ("Choose the dump", tip.getText());
    EXPECT_EQ(hinted->control(), tip.tooltip()->tool());
    EXPECT_EQ(0x0111u, tip.tooltip()->toolFlags());
    EXPECT_EQ(0x80000003u, tip.windowStyle());
    EXPECT_EQ(0xFF000017u, tip.tooltip()->background());
    EXPECT_EQ(0xFF000018u, tip.tooltip()->textColor());
    EXPECT_EQ(500, tip.tooltip()->initialDelay());
    EXPECT_EQ(5000, tip.tooltip()->autoHide());
    EXPECT_EQ("Tahoma", tip.font().face);
    const Control* tipWindow = &tip;
    hinted.reset();
    bool tipDestroyed = false;
    for (const auto& change : backend.changes())
        tipDestroyed |= change.kind == HeadlessBackend::ChangeKind::destroyed && change.control == tipWindow;
    EXPECT_TRUE(tipDestroyed);
}

struct CountingAttachment : Attachment {
    int* alive;
    Control* seen = nullptr;
    explicit CountingAttachment(int* counter) : alive(counter) { ++*alive; }
    ~CountingAttachment() override { --*alive; }
    void attach(Control& control, std::int32_t, std::int32_t) override { seen = &control; }
};

// An attachment learns its control and is released with the element.
TEST_F(WinTest, AttachmentLivesWithTheElement)
{
    int alive = 0;
    auto edit = makeEdit();
    edit->setup();
    auto attachment = std::make_unique<CountingAttachment>(&alive);
    CountingAttachment* raw = attachment.get();
    edit->installAttachment(std::move(attachment));
    EXPECT_EQ(edit->control(), raw->seen);
    edit->installAttachment(nullptr);
    EXPECT_EQ(1, alive);
    edit.reset();
    EXPECT_EQ(0, alive);
}

// When the platform destroyed the window first (its parent went), the element must not destroy it
// again, and its destruction must still be safe.
TEST_F(WinTest, ElementOutlivingItsWindow)
{
    auto group = std::make_unique<THIGroupBox>(form.get());
    group->setup();
    auto edit = makeEdit(group->control());
    edit->setup();
    backend.recordChanges(true);
    group.reset();
    EXPECT_FALSE(edit->control()->alive());
    const std::size_t changes = backend.changes().size();
    edit.reset();
    EXPECT_EQ(changes, backend.changes().size());
}

} // namespace
