#include "tests/ui/platform/headless_fixture.h"
#include "tests/ui/elements/event_log.h"
#include "ui/elements/button.h"
#include "ui/elements/edit.h"
#include "ui/elements/group_box.h"
#include "ui/elements/label.h"
#include "ui/elements/radio_button.h"
#include "ui/platform/controls.h"
#include "ui/platform/input.h"

namespace {

class ControlsTest : public HeadlessTest {
protected:
    ControlsTest()
    {
        form = createForm(nullptr);
        form->setBounds(0, 0, 373, 201);
        form->setVisible(true);
    }
    template <typename Element>
    void place(Element& element, int left, int top, int width, int height)
    {
        element.Left = left;
        element.Top = top;
        element.Width = width;
        element.Height = height;
        element.Font = makeFontRec("MS Sans Serif", 8, 0, 0, 1);
    }

    std::unique_ptr<Control> form;
    EventLog log;
};

// The caption appears at setup, setCaption reads captionIn first, and an auto-sized label follows
// its text.
TEST_F(ControlsTest, LabelCaptionAndAutoSize)
{
    DispatchOn on;
    THILabel label(form.get());
    place(label, 10, 5, 111, 17);
    label.setAutoSize(true);
    label.Caption = "Загрузите прошивку ";
    label.setup();
    EXPECT_EQ("Загрузите прошивку ", label.control()->getText());
    const int wide = label.control()->getWidth();
    EXPECT_NE(111, wide) << "resized to the text";

    Answer caption{stringData("ok"), {}};
    label.captionIn = caption.link();
    TData ignored = stringData("not this");
    label.setCaption(ignored);
    EXPECT_EQ("ok", label.control()->getText());
    EXPECT_LT(label.control()->getWidth(), wide);
}

// A label reports clicks, and lights up while the mouse is over it when asked to.
TEST_F(ControlsTest, LabelClickAndHover)
{
    DispatchOn on;
    THILabel label(form.get());
    place(label, 10, 5, 111, 17);
    label.HoverFontColor = 0x000000FF;
    label.HoverUnderline = true;
    label.Font.Color = 0x00111111;
    label.setup();
    label.clickOut = log.link("click");
    userClick(*label.control());
    EXPECT_EQ((std::vector<std::string>{"click"}), log.seen);
    EXPECT_EQ(0x000000FFu, label.control()->font().color) << "the mouse is over the label";
    EXPECT_TRUE(label.control()->font().style & fontUnderline);
    userMouseLeave(*label.control());
    EXPECT_EQ(0x00111111u, label.control()->font().color);
    EXPECT_FALSE(label.control()->font().style & fontUnderline);
}

class EditTest : public ControlsTest {
protected:
    EditTest() : edit(form.get())
    {
        place(edit, 125, 5, 165, 20);
        edit.Look3D = 0;
        edit.Text = "Путь";
        edit.setup();
        edit.changedOut = log.link("changed");
    }
    THIEdit edit;
};

// The text set by setup is not a change; every later change is, whoever makes it.
TEST_F(EditTest, ChangesAfterSetupAreReported)
{
    DispatchOn on;
    EXPECT_EQ("Путь", edit.control()->getText());
    TData text = stringData("C:\\data\\unit7.eep");
    edit.setText(text);
    userType(*edit.control(), "!");
    EXPECT_EQ((std::vector<std::string>{"changed=C:\\data\\unit7.eep", "changed=!C:\\data\\unit7.eep"}), log.seen);
}

// The first notification is not reported even when dispatch was on during setup.
TEST_F(ControlsTest, FirstChangeNotificationIsNotReported)
{
    DispatchOn on;
    THIEdit edit(form.get());
    edit.changedOut = log.link("changed");
    edit.Text = "start";
    edit.setup();
    EXPECT_TRUE(log.seen.empty());
}

// Enter with enterOut connected sends the text and empties the field without a change report.
TEST_F(EditTest, EnterSendsTheTextAndClearsTheField)
{
    DispatchOn on;
    edit.enterOut = log.link("enter");
    edit.keyDownOut = log.link("down");
    edit.charOut = log.link("char");
    userKey(*edit.control(), 13);
    EXPECT_EQ((std::vector<std::string>{"enter=Путь"}), log.seen);
    EXPECT_EQ("", edit.control()->getText());
    userType(*edit.control(), "x");
    EXPECT_EQ("changed=x", log.seen.back()) << "changes are reported again afterwards";
}

struct Rewriter {
    THIEdit* edit;
    void take(TData&)
    {
        TData text = stringData("kept");
        edit->setText(text);
    }
};

// A receiver of enterOut that sets the edit's text keeps that text.
TEST_F(EditTest, TextSetDuringEnterIsKept)
{
    DispatchOn on;
    Rewriter rewriter{&edit};
    edit.enterOut = linkTo<&Rewriter::take>(rewriter);
    userKey(*edit.control(), 13);
    EXPECT_EQ("kept", edit.control()->getText());
}

// Without enterOut, Enter is an ordinary key.
TEST_F(EditTest, EnterWithoutEnterOutIsAnOrdinaryKey)
{
    DispatchOn on;
    edit.keyDownOut = log.link("down");
    edit.charOut = log.link("char");
    userKey(*edit.control(), 13);
    EXPECT_EQ((std::vector<std::string>{"down=13", "char=\r"}), log.seen);
    EXPECT_EQ("Путь", edit.control()->getText());
}

// The text value answers the current text even for a hidden or read-only edit.
TEST_F(ControlsTest, EditTextValueOfHiddenReadOnlyEdit)
{
    THIEdit edit(form.get());
    edit.Visible = false;
    edit.ReadOnly = true;
    edit.Text = "hidden";
    edit.setup();
    TData answer;
    edit.text(answer);
    EXPECT_EQ(tagString, answer.tag);
    EXPECT_EQ("hidden", toString(answer));
    EXPECT_TRUE(edit.control()->textStore()->readOnly());
}

// setText keeps the caret where the user left it.
TEST_F(EditTest, SetTextKeepsTheCaret)
{
    edit.control()->textStore()->setCaret(2);
    TData text = stringData("abcdef");
    edit.setText(text);
    EXPECT_EQ(2, edit.control()->textStore()->selectionStart());
}

// A button sends a private copy of its Data; a default button answers Enter in the window.
TEST_F(ControlsTest, ButtonClickAndDefault)
{
    DispatchOn on;
    THIButton button(form.get());
    place(button, 300, 5, 55, 20);
    button.Caption = "Выбрать";
    button.Data = integerData(7);
    button.Default = true;
    button.setup();
    button.clickOut = log.link("click");
    EXPECT_EQ("Выбрать", button.control()->getText());
    EXPECT_TRUE(button.control()->windowStyle() & 0x2000);
    userClick(*button.control());

    THIEdit edit(form.get());
    edit.setup();
    userKey(*edit.control(), 13);
    EXPECT_EQ((std::vector<std::string>{"click=7", "click=7"}), log.seen);
    EXPECT_EQ(7, button.Data.integer);
}

// A disabled button does not answer the user.
TEST_F(ControlsTest, DisabledButtonIgnoresClicks)
{
    DispatchOn on;
    THIButton button(form.get());
    button.Enabled = false;
    button.setup();
    button.clickOut = log.link("click");
    userClick(*button.control());
    TData on1 = integerData(1);
    button.setEnabled(on1);
    userClick(*button.control());
    EXPECT_EQ((std::vector<std::string>{"click"}), log.seen);
}

class RadioTest : public ControlsTest {
protected:
    RadioTest() : group(form.get())
    {
        place(group, 10, 35, 347, 53);
        group.setCaption("Выберите SW");
        group.setup();
        for (int i = 0; i < 4; ++i) {
            auto button = std::make_unique<THIRadioButton>(group.control());
            place(*button, i < 3 ? 25 + 120 * i : 2000, 20, 65, 20);
            button->setCaption(std::to_string(i).insert(0, 1, 'v'));
            button->setUnchecked(true);
            button->setup();
            button->clickOut = log.link("click" + std::to_string(i));
            buttons.push_back(std::move(button));
        }
    }
    std::vector<bool> checks() const
    {
        std::vector<bool> states;
        for (const auto& b : buttons)
            states.push_back(b->control()->checked());
        return states;
    }
    THIGroupBox group;
    std::vector<std::unique_ptr<THIRadioButton>> buttons;
};

// Unchecked clears the check the platform gives the first radio button; a user click then checks
// one button of the group and reports it.
TEST_F(RadioTest, StartUncheckedAndClickChecksOne)
{
    DispatchOn on;
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), checks());
    userClick(*buttons[1]->control());
    EXPECT_EQ((std::vector<bool>{false, true, false, false}), checks());
    EXPECT_EQ((std::vector<std::string>{"click1"}), log.seen);
}

// select with any value but Integer 0 is a click; the off-screen button of the group takes the
// check from the visible ones. Integer 0 unchecks without an event.
TEST_F(RadioTest, SelectClicksOrUnchecks)
{
    DispatchOn on;
    userClick(*buttons[0]->control());
    TData anything;
    buttons[3]->select(anything);
    EXPECT_FALSE(buttons[3]->control()->isShowing());
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), checks());
    TData zero = integerData(0);
    buttons[3]->select(zero);
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), checks());
    EXPECT_EQ((std::vector<std::string>{"click0", "click3"}), log.seen);
}

// A disabled group box takes no clicks, but the program can still clear the marks.
TEST_F(RadioTest, DisabledGroupBlocksUsersNotTheProgram)
{
    DispatchOn on;
    userClick(*buttons[2]->control());
    TData zero = integerData(0);
    group.setEnabled(zero);
    userClick(*buttons[0]->control());
    EXPECT_EQ((std::vector<bool>{false, false, true, false}), checks());
    TData one = integerData(1);
    buttons[3]->select(one);
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), checks());
}

} // namespace
