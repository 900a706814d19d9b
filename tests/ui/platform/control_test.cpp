#include "ui/platform/control.h"

#include "tests/ui/platform/headless_fixture.h"
#include "ui/platform/controls.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/input.h"

#include <string>
#include <vector>

namespace {

using ControlTest = HeadlessTest;

struct BoundsCase {
    int width;
    int height;
    Rect expected;
};

// A size of 0 must keep the dimension as created; treating it as "zero pixels" hides the control.
TEST_F(ControlTest, ZeroSizeKeepsThatDimension)
{
    const BoundsCase cases[] = {
        {0, 0, {10, 20, 75, 25}},
        {40, 0, {10, 20, 40, 25}},
        {0, 30, {10, 20, 75, 30}},
        {40, 30, {10, 20, 40, 30}},
    };
    for (const auto& c : cases) {
        auto button = createButton(nullptr, "Push");
        button->setBounds(10, 20, c.width, c.height);
        const Rect b = button->bounds();
        EXPECT_EQ(c.expected.left, b.left);
        EXPECT_EQ(c.expected.top, b.top);
        EXPECT_EQ(c.expected.width, b.width) << c.width << "x" << c.height;
        EXPECT_EQ(c.expected.height, b.height) << c.width << "x" << c.height;
    }
}

// Client sizes must account for the frame, and ignore values that are not positive.
TEST_F(ControlTest, ClientSizeSetsTheInnerArea)
{
    auto form = createForm(nullptr);
    form->setBounds(0, 0, 300, 200);
    const Size before = form->clientSize();
    form->setClientSize(250, 0);
    EXPECT_EQ(250, form->clientSize().width);
    EXPECT_EQ(before.height, form->clientSize().height);
    form->setClientSize(-5, 120);
    EXPECT_EQ(250, form->clientSize().width);
    EXPECT_EQ(120, form->clientSize().height);
    EXPECT_GT(form->getWidth(), 250);
}

// A control that a user cannot see (beyond its parent's client area, also after clipping by every
// area up the tree, or hidden) must keep working for the program but take no input: a hidden text
// buffer that takes typed keys corrupts what the program writes.
TEST_F(ControlTest, ControlsAUserCannotSeeTakeNoInput)
{
    auto form = createForm(nullptr);
    form->setBounds(0, 0, 373, 201);
    form->setVisible(true);
    auto group = createGroupBox(form.get(), "Group");
    group->setBounds(300, 100, 200, 80); // partly beyond the form's right edge
    group->setVisible(true);
    struct Row {
        const char* what;
        Control* parent;
        Rect bounds;
        bool hidden;
        bool seen;
    };
    const Row rows[] = {
        {"inside", form.get(), {10, 10, 100, 20}, false, true},
        {"beyond the right edge", form.get(), {460, 90, 15, 430}, false, false},
        {"above the top edge", form.get(), {10, -40, 100, 20}, false, false},
        {"partly inside", form.get(), {350, 10, 100, 20}, false, true},
        {"hidden", form.get(), {10, 10, 100, 20}, true, false},
        {"in the seen part of a group", group.get(), {5, 10, 40, 20}, false, true},
        {"in the clipped part of a group", group.get(), {120, 10, 40, 20}, false, false},
        {"beyond the group's area", group.get(), {5, 200, 40, 20}, false, false},
    };
    for (const auto& row : rows) {
        auto edit = createEdit(row.parent, 0);
        edit->setBounds(row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height);
        edit->setVisible(!row.hidden);
        int changes = 0;
        struct Counter {
            int* n;
            void count() { ++*n; }
        } counter{&changes};
        edit->setHandler(Notification::change, callbackTo<&Counter::count>(counter));

        EXPECT_EQ(row.seen, edit->isShowing()) << row.what;
        EXPECT_EQ(row.seen, edit->acceptsInput()) << row.what;
        edit->setText("kept");
        EXPECT_EQ("kept", edit->getText()) << row.what << ": the program still sets the text";
        EXPECT_EQ(1, changes) << row.what;
        userMouseDown(*edit, 1, 5, 5);
        EXPECT_EQ(row.seen ? edit.get() : nullptr, focusedControl()) << row.what << ": focus by a click";
        userType(*edit, "7");
        userKey(*edit, '8', false, "8");
        EXPECT_EQ(row.seen ? "78kept" : "kept", edit->getText()) << row.what << ": typed keys";
        setFocus(nullptr);
    }
}

struct LookCase {
    std::uint32_t style;
    std::uint32_t exStyle;
    bool on;
    std::uint32_t expectedStyle;
    std::uint32_t expectedEx;
};

// The sunken and flat looks are two exact bit patterns; a look that is already there must not be
// applied again (a flat edit keeps its border, a label does not gain one).
TEST_F(ControlTest, Look3DSwitchesBorderAndClientEdge)
{
    const LookCase cases[] = {
        {0x00800000, 0x00000000, true, 0x00000000, 0x00000200},
        {0x00000000, 0x00000004, true, 0x00000000, 0x00000204},
        {0x00800000, 0x00000000, false, 0x00800000, 0x00000000},
        {0x0000000C, 0x00000000, false, 0x0000000C, 0x00000000},
    };
    for (const auto& c : cases) {
        Control control(ControlKind::edit, nullptr, "EDIT", c.style, c.exStyle, {});
        control.setLook3D(c.on);
        EXPECT_EQ(c.expectedStyle, control.windowStyle()) << std::hex << c.style << " on=" << c.on;
        EXPECT_EQ(c.expectedEx, control.exStyle()) << std::hex << c.exStyle << " on=" << c.on;
    }
    Control sunken(ControlKind::edit, nullptr, "EDIT", 0x00800000, 0, {});
    sunken.setLook3D(true);
    sunken.setLook3D(false);
    EXPECT_EQ(0x00800000u, sunken.windowStyle());
    EXPECT_EQ(0u, sunken.exStyle());
}

// Radio buttons group by parent: a click checks one and unchecks only its own siblings, and
// setChecked changes the state without running the click notification.
TEST_F(ControlTest, RadioButtonsOfOneParentFormAGroup)
{
    auto groupA = createGroupBox(nullptr, "A");
    auto groupB = createGroupBox(nullptr, "B");
    auto a1 = createRadioButton(groupA.get(), "1");
    auto a2 = createRadioButton(groupA.get(), "2");
    auto a3 = createRadioButton(groupA.get(), "3");
    auto b1 = createRadioButton(groupB.get(), "1");
    EXPECT_TRUE(a1->checked()) << "the first radio button of a parent is clicked at creation";
    EXPECT_FALSE(a2->checked());
    EXPECT_TRUE(b1->checked());

    int clicks = 0;
    struct Counter {
        int* n;
        void count() { ++*n; }
    } counter{&clicks};
    a3->setHandler(Notification::click, callbackTo<&Counter::count>(counter));
    a3->click();
    EXPECT_EQ(1, clicks);
    EXPECT_EQ((std::vector<bool>{false, false, true}),
              (std::vector<bool>{a1->checked(), a2->checked(), a3->checked()}));
    EXPECT_TRUE(b1->checked()) << "another parent's group is left alone";

    a3->setChecked(false);
    EXPECT_FALSE(a3->checked());
    EXPECT_EQ(1, clicks);
}

// The user cannot click into a disabled group box, but the program's own click on an enabled
// button inside it still works (the main schema clears the version marks that way).
TEST_F(ControlTest, DisabledParentBlocksUserInputOnly)
{
    auto group = createGroupBox(nullptr, "G");
    auto first = createRadioButton(group.get(), "1");
    auto clear = createRadioButton(group.get(), "x");
    clear->setBounds(2000, 20, 65, 20);
    first->setChecked(false);
    group->setEnabled(false);

    userClick(*first);
    EXPECT_FALSE(first->checked());
    first->setChecked(true);
    clear->click();
    EXPECT_TRUE(clear->checked());
    EXPECT_FALSE(first->checked());

    clear->setEnabled(false);
    clear->setChecked(false);
    clear->click();
    EXPECT_FALSE(clear->checked()) << "a disabled button ignores clicks";
}

struct HookLog {
    std::vector<std::uint32_t> seen;
    MessageHook previous;
    int proposedHeight = 0;
    bool swallowClose = false;

    std::intptr_t hook(Control& control, Message& message)
    {
        seen.push_back(message.number);
        if (message.number == msg::positionChanging && proposedHeight)
            message.position->height = proposedHeight;
        if (message.number == msg::close && swallowClose)
            return 0;
        return previous(control, message);
    }
};

// Hooks see the position record before it is applied and can change the proposed size; the chain
// ends in the default processing, which a hook may skip.
TEST_F(ControlTest, MessageHookSeesAndChangesProposedSize)
{
    auto form = createForm(nullptr);
    form->setBounds(0, 0, 200, 100);
    HookLog log;
    log.previous = form->setMessageHook(callbackTo<&HookLog::hook>(log));
    log.proposedHeight = 150;
    form->setBounds(5, 6, 300, 120);
    EXPECT_EQ((std::vector<std::uint32_t>{msg::positionChanging, msg::moved, msg::resized}), log.seen);
    EXPECT_EQ(300, form->getWidth());
    EXPECT_EQ(150, form->getHeight());

    log.seen.clear();
    log.swallowClose = true;
    closeForm(*form);
    EXPECT_TRUE(form->alive());
    log.swallowClose = false;
    closeForm(*form);
    EXPECT_FALSE(form->alive());
}

struct MouseLog {
    std::vector<std::string> seen;
    void down(const MouseRecord& r) { add("down", r); }
    void up(const MouseRecord& r) { add("up", r); }
    void move(const MouseRecord& r) { add("move", r); }
    void wheel(const MouseRecord& r) { add("wheel", r); }
    void twice(const MouseRecord& r) { add("double", r); }
    void add(const char* what, const MouseRecord& r)
    {
        seen.push_back(std::string(what) + " b" + std::to_string(r.Button) + " s" + std::to_string(r.Shift) + " " +
                       std::to_string(r.X) + "," + std::to_string(r.Y));
    }
};

// Mouse records must carry the button, the held flags (the wheel delta in the high half) and the
// client position, as the elements decode them.
TEST_F(ControlTest, MouseInputReachesTheHandlersWithItsRecord)
{
    auto edit = createEdit(nullptr, 0);
    MouseLog log;
    edit->setHandler(MouseEvent::down, callbackTo<&MouseLog::down>(log));
    edit->setHandler(MouseEvent::up, callbackTo<&MouseLog::up>(log));
    edit->setHandler(MouseEvent::move, callbackTo<&MouseLog::move>(log));
    edit->setHandler(MouseEvent::wheel, callbackTo<&MouseLog::wheel>(log));
    edit->setHandler(MouseEvent::doubleClick, callbackTo<&MouseLog::twice>(log));
    userMouseDown(*edit, 2, 5, 7);
    userMouseUp(*edit, 2, 5, 7);
    userMouseMove(*edit, 8, 9, 16);
    userWheel(*edit, -120, 4, 1, 2);
    userDoubleClick(*edit, 3, 3, 4);
    EXPECT_EQ((std::vector<std::string>{"down b2 s2 5,7", "up b2 s0 5,7", "move b0 s16 8,9",
                                        "wheel b0 s" + std::to_string(-120 * 65536 + 4) + " 1,2",
                                        "double b3 s16 3,4"}),
              log.seen);
}

// Hover and leave reports come only when asked for, once per request.
TEST_F(ControlTest, HoverAndLeaveAreReportedOnlyWhenTracked)
{
    auto edit = createEdit(nullptr, 0);
    HookLog log;
    log.previous = edit->setMessageHook(callbackTo<&HookLog::hook>(log));
    userMouseLeave(*edit);
    edit->trackMouse(2);
    userMouseLeave(*edit);
    userMouseLeave(*edit);
    edit->trackMouse(1);
    userMouseHover(*edit);
    EXPECT_EQ((std::vector<std::uint32_t>{msg::mouseLeave, msg::mouseHover}), log.seen);
}

// Destroying a parent destroys its children first and tells each owner; the object outlives its
// window, so an element can still ask whether it was destroyed.
TEST_F(ControlTest, DestroyGoesChildrenFirstAndTellsTheBackend)
{
    backend.recordChanges(true);
    auto form = createForm(nullptr);
    auto group = createGroupBox(form.get(), "G");
    auto edit = createEdit(group.get(), 0);
    std::vector<std::string> order;
    struct Named {
        std::vector<std::string>* order;
        std::string name;
        void destroyed() { order->push_back(name); }
    } formName{&order, "form"}, groupName{&order, "group"}, editName{&order, "edit"};
    form->setHandler(Notification::destroyed, callbackTo<&Named::destroyed>(formName));
    group->setHandler(Notification::destroyed, callbackTo<&Named::destroyed>(groupName));
    edit->setHandler(Notification::destroyed, callbackTo<&Named::destroyed>(editName));

    form->destroy();
    EXPECT_EQ((std::vector<std::string>{"edit", "group", "form"}), order);
    EXPECT_FALSE(edit->alive());
    edit->setText("ignored by the renderer");
    int created = 0, destroyed = 0, afterDeath = 0;
    for (const auto& change : backend.changes()) {
        created += change.kind == HeadlessBackend::ChangeKind::created;
        destroyed += change.kind == HeadlessBackend::ChangeKind::destroyed;
        afterDeath += change.kind == HeadlessBackend::ChangeKind::changed && change.control == edit.get() &&
                      change.property == Property::text;
    }
    EXPECT_EQ(3, created);
    EXPECT_EQ(3, destroyed);
    EXPECT_EQ(0, afterDeath);
}

// A renderer mirrors the model only if it hears of a control before any change to it, and of every
// change with the right property.
TEST_F(ControlTest, ChangesAreAnnouncedToTheBackend)
{
    backend.recordChanges(true);
    auto form = createForm(nullptr);
    auto button = createButton(form.get(), "b");
    auto rich = createRichEdit(form.get(), 0);
    for (const Control* c : {form.get(), button.get(), rich.get()}) {
        const auto first = std::find_if(backend.changes().begin(), backend.changes().end(),
                                        [c](const auto& change) { return change.control == c; });
        ASSERT_NE(backend.changes().end(), first);
        EXPECT_EQ(HeadlessBackend::ChangeKind::created, first->kind);
    }
    EXPECT_EQ("Form", form->getText());
    auto edit = createEdit(form.get(), 0);
    backend.clearChanges();
    edit->setText("a");
    edit->setEnabled(false);
    edit->setColor(0x00112233);
    form->formParts()->statusBar().setText(0, "s");
    std::vector<Property> properties;
    for (const auto& change : backend.changes())
        properties.push_back(change.property);
    EXPECT_EQ((std::vector<Property>{Property::text, Property::enabled, Property::color, Property::statusBar}),
              properties);
}

} // namespace
