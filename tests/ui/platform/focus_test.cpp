#include "ui/platform/focus.h"

#include "tests/ui/platform/headless_fixture.h"
#include "ui/platform/controls.h"
#include "ui/platform/input.h"

#include <map>

namespace {

class FocusTest : public HeadlessTest {
protected:
    FocusTest()
    {
        form = createForm(nullptr);
        form->setVisible(true);
    }

    Control& add(const std::string& name, int tabOrder)
    {
        controls[name] = createEdit(form.get(), 0);
        controls[name]->setTabOrder(tabOrder);
        return *controls[name];
    }
    std::string focusedName() const
    {
        for (const auto& [name, control] : controls)
            if (control.get() == focusedControl())
                return name;
        return focusedControl() ? "?" : "none";
    }
    std::string press(bool shift = false)
    {
        userKey(*focusedControl(), key::tab, shift);
        return focusedName();
    }

    std::unique_ptr<Control> form;
    std::map<std::string, std::unique_ptr<Control>> controls;
};

// Tab walks up the tab positions and wraps to the smallest; Shift+Tab is the mirror image.
TEST_F(FocusTest, TabMovesByPositionWithWrapAround)
{
    add("c", 3);
    add("a", 1);
    add("b", 2);
    installFocusNavigation(*form);
    installFocusNavigation(*form);
    setFocus(controls["a"].get());
    EXPECT_EQ("b", press());
    EXPECT_EQ("c", press());
    EXPECT_EQ("a", press());
    EXPECT_EQ("c", press(true));
    EXPECT_EQ("b", press(true));
}

// Controls that cannot take input are skipped; so are controls at the focused one's own position;
// with nobody left the focus stays.
TEST_F(FocusTest, SkipsDisabledHiddenAndEqualPositions)
{
    add("a", 1);
    add("twin", 1);
    add("off", 2).setEnabled(false);
    add("hidden", 3).setVisible(false);
    add("d", 4);
    installFocusNavigation(*form);
    setFocus(controls["a"].get());
    EXPECT_EQ("d", press());
    EXPECT_EQ("a", press()) << "wraps to the smallest position, the first of equals found";
    controls["d"]->setEnabled(false);
    controls["twin"]->setEnabled(false);
    EXPECT_EQ("a", press());
}

// Controls without a position follow the positioned ones in reading order: top to bottom, left to
// right, a group's controls at the group's place, creation order between equals. Creation order
// alone would send Tab from the top of the window to the bottom and back.
TEST_F(FocusTest, UnpositionedControlsFollowInReadingOrder)
{
    add("first", 5);
    add("right", 0).setBounds(200, 10, 50, 20);
    add("bottom", 0).setBounds(10, 150, 50, 20);
    add("left", 0).setBounds(10, 10, 50, 20);
    add("twin", 0).setBounds(10, 10, 50, 20);
    auto group = createGroupBox(form.get(), "Group");
    group->setBounds(10, 60, 200, 60);
    group->setVisible(true);
    controls["inGroup2"] = createEdit(group.get(), 0);
    controls["inGroup2"]->setBounds(100, 20, 50, 20);
    controls["inGroup1"] = createEdit(group.get(), 0);
    controls["inGroup1"]->setBounds(10, 20, 50, 20);
    installFocusNavigation(*form);
    setFocus(controls["first"].get());
    const std::vector<std::string> order{"left", "twin", "right", "inGroup1", "inGroup2", "bottom", "first"};
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < order.size(); ++i)
        visited.push_back(press());
    EXPECT_EQ(order, visited);
    std::vector<std::string> back;
    for (std::size_t i = 0; i < order.size(); ++i)
        back.push_back(press(true));
    EXPECT_EQ((std::vector<std::string>{"bottom", "inGroup2", "inGroup1", "right", "twin", "left", "first"}), back);
}

struct KeyLog {
    std::vector<std::int32_t> downs;
    void down(std::int32_t& code) { downs.push_back(code); }
};

// Only Tab is taken: arrows and page keys reach the control, and a control that keeps the Tab key
// gets it instead of losing the focus.
TEST_F(FocusTest, OtherKeysAndTabKeepingControlsPassOn)
{
    Control& a = add("a", 1);
    add("b", 2);
    auto tabKeeper = createRichEdit(form.get(), editWantTab);
    tabKeeper->setTabOrder(3);
    installFocusNavigation(*form);
    KeyLog log;
    a.setHandler(KeyEvent::down, callbackTo<&KeyLog::down>(log));
    setFocus(&a);
    for (const int code : {key::left, key::right, key::up, key::down, key::pageUp, key::pageDown})
        userKey(a, code);
    userKey(a, key::tab);
    EXPECT_EQ((std::vector<std::int32_t>{key::left, key::right, key::up, key::down, key::pageUp, key::pageDown}),
              log.downs);
    EXPECT_EQ("b", focusedName());

    setFocus(tabKeeper.get());
    userKey(*tabKeeper, key::tab);
    EXPECT_EQ(tabKeeper.get(), focusedControl());
    EXPECT_EQ("\t", tabKeeper->getText());
}

// Without navigation installed, Tab is an ordinary key.
TEST_F(FocusTest, NoNavigationWithoutInstalling)
{
    add("a", 1);
    add("b", 2);
    setFocus(controls["a"].get());
    EXPECT_EQ("a", press());
}

struct FocusMessages {
    std::vector<std::string>* log;
    std::string name;
    MessageHook previous;
    std::intptr_t hook(Control& c, Message& m)
    {
        if (m.number == msg::focused || m.number == msg::unfocused)
            log->push_back(name + (m.number == msg::focused ? "+" : "-"));
        return previous(c, m);
    }
};

// The control losing the focus hears it before the one gaining it.
TEST_F(FocusTest, FocusMessagesInOrder)
{
    Control& a = add("a", 1);
    Control& b = add("b", 2);
    std::vector<std::string> log;
    FocusMessages ma{&log, "a", {}}, mb{&log, "b", {}};
    ma.previous = a.setMessageHook(callbackTo<&FocusMessages::hook>(ma));
    mb.previous = b.setMessageHook(callbackTo<&FocusMessages::hook>(mb));
    setFocus(&a);
    setFocus(&b);
    setFocus(&b);
    EXPECT_EQ((std::vector<std::string>{"a+", "a-", "b+"}), log);
}

} // namespace
