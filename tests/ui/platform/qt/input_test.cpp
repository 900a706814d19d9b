// What the user does to the real widgets reaches the model through input.h, and only the model
// changes state: clicks, radio buttons, typing, Tab and Shift+Tab, Space, the close box, the loop.

#include "tests/ui/platform/qt/qt_fixture.h"

#include "ui/platform/controls.h"
#include "ui/platform/focus.h"
#include "ui/platform/text_store.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

namespace {
struct Recorder {
    int clicks = 0;
    std::vector<int> keysDown;

    NotifyHandler onClick() { return {&Recorder::click, this}; }
    KeyHandler onKeyDown() { return {&Recorder::keyDown, this}; }

private:
    static void click(void* self) { ++static_cast<Recorder*>(self)->clicks; }
    static void keyDown(void* self, std::int32_t& code) { static_cast<Recorder*>(self)->keysDown.push_back(code); }
};

// A close hook that keeps the window open while `keepOpen` is set, as a close query would.
struct CloseKeeper {
    MessageHook previous;
    bool keepOpen = true;

    static std::intptr_t hook(void* self, Control& control, Message& message)
    {
        auto& keeper = *static_cast<CloseKeeper*>(self);
        if (message.number == msg::close && keeper.keepOpen)
            return 0;
        return keeper.previous(control, message);
    }
};

class QtInputTest : public QtBackendFixture {
protected:
    void SetUp() override
    {
        form = createForm(nullptr);
        form->setStyle(0x02C80000);
        form->setBounds(0, 0, 373, 201);
    }
    void show()
    {
        form->setVisible(true);
        QWidget* window = widget(*form);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    std::unique_ptr<Control> button(const char* text, Rect at)
    {
        auto made = createButton(form.get(), text);
        made->setBounds(at.left, at.top, at.width, at.height);
        return made;
    }

    std::unique_ptr<Control> form;
    Recorder recorder;
};

// Catches a click that does not reach the model, or one that reaches it past a disabled button.
TEST_F(QtInputTest, ClickOnARealButtonClicksTheControl)
{
    auto push = button("Выбрать", {300, 5, 55, 20});
    push->setHandler(Notification::click, recorder.onClick());
    show();

    QTest::mouseClick(widget(*push), Qt::LeftButton);
    EXPECT_EQ(1, recorder.clicks);
    EXPECT_EQ(push.get(), focusedControl());

    push->setEnabled(false);
    QTest::mouseClick(widget(*push), Qt::LeftButton);
    EXPECT_EQ(1, recorder.clicks);
}

// Catches Qt's own toggling or exclusivity deciding the checks instead of the model's radio group.
TEST_F(QtInputTest, RadioButtonsAreCheckedByTheModelOnly)
{
    auto group = createGroupBox(form.get(), "Выберите SW");
    group->setBounds(10, 35, 347, 53);
    std::vector<std::unique_ptr<Control>> radios;
    for (int i = 0; i < 3; ++i) {
        radios.push_back(createRadioButton(group.get(), "01.0" + std::to_string(i)));
        radios.back()->setBounds(25 + 120 * i, 20, 65, 20);
        radios.back()->setChecked(false);
    }
    show();
    auto* second = widget<QRadioButton>(*radios[1]);
    EXPECT_FALSE(second->autoExclusive());

    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(second, Qt::LeftButton);
        EXPECT_TRUE(radios[1]->checked());
        EXPECT_TRUE(second->isChecked()) << "round " << round;
        EXPECT_FALSE(widget<QRadioButton>(*radios[0])->isChecked());
    }
    QTest::mouseClick(widget(*radios[2]), Qt::LeftButton);
    EXPECT_FALSE(second->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(*radios[2])->isChecked());

    // The model unchecks a button that its click handler unchecks, and so does the widget.
    struct Unchecker {
        Control* radio;
        static void click(void* self) { static_cast<Unchecker*>(self)->radio->setChecked(false); }
    } unchecker{radios[0].get()};
    radios[0]->setHandler(Notification::click, NotifyHandler{&Unchecker::click, &unchecker});
    QTest::mouseClick(widget(*radios[0]), Qt::LeftButton);
    EXPECT_FALSE(widget<QRadioButton>(*radios[0])->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(*radios[2])->isChecked());

    group->setEnabled(false);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(radios[1]->checked());
}

// Catches typing that the line edit applies by itself besides the model (doubled text), and edit
// keys that bypass the model.
TEST_F(QtInputTest, TypingEditsTheModelsTextAndTheFieldShowsIt)
{
    auto edit = createEdit(form.get(), 0);
    edit->setBounds(125, 5, 165, 20);
    show();
    auto* line = widget<QLineEdit>(*edit);
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(edit.get(), focusedControl());

    typeText(line, QStringLiteral("Путь"));
    QTest::keyClicks(line, "x1");
    EXPECT_EQ("Путьx1", edit->getText().str());
    EXPECT_EQ(QStringLiteral("Путьx1"), line->text());

    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClick(line, Qt::Key_Home);
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ("утьx", edit->getText().str());
    EXPECT_EQ(QStringLiteral("утьx"), line->text());
    EXPECT_EQ(0, line->cursorPosition());
}

// Catches clipboard keys that the field would handle behind the model's back.
TEST_F(QtInputTest, ClipboardKeysGoThroughTheModel)
{
    auto source = createEdit(form.get(), 0);
    source->setBounds(10, 5, 100, 20);
    auto target = createEdit(form.get(), 0);
    target->setBounds(10, 30, 100, 20);
    show();
    source->setText(Str("дамп.eep"));
    QTest::mouseClick(widget(*source), Qt::LeftButton);
    QTest::keyClick(widget(*source), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(static_cast<int>(source->getText().size()), source->textStore()->selectionLength());
    QTest::keyClick(widget(*source), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("дамп.eep"), QGuiApplication::clipboard()->text());

    QTest::mouseClick(widget(*target), Qt::LeftButton);
    QTest::keyClick(widget(*target), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("дамп.eep", target->getText().str());
}

// Catches Tab handled by Qt's focus chain instead of the model's tab positions, and a model focus
// that the widgets do not show.
TEST_F(QtInputTest, TabAndShiftTabMoveTheFocusInTheModelsOrder)
{
    installFocusNavigation(*form);
    auto first = button("A", {10, 5, 50, 20});
    auto edit = createEdit(form.get(), 0);
    edit->setBounds(70, 5, 50, 20);
    auto last = button("B", {130, 5, 50, 20});
    // Tab positions, not creation order, decide: A, B, then the edit.
    first->setTabOrder(1);
    last->setTabOrder(2);
    edit->setTabOrder(3);
    show();
    QWidget* window = widget(*form);
    // Without a focused control the window itself gets the key, and Tab starts at the first stop.
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(first.get(), focusedControl());
    EXPECT_EQ(widget(*first), window->focusWidget());

    const Control* forward[] = {last.get(), edit.get(), first.get()};
    for (const Control* expected : forward) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(expected, focusedControl());
        EXPECT_EQ(widget(*expected), window->focusWidget());
    }
    const Control* backward[] = {edit.get(), last.get(), first.get()};
    for (const Control* expected : backward) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(expected, focusedControl());
        EXPECT_EQ(widget(*expected), window->focusWidget());
    }
}

// Catches a focus moved by Tab that the style does not draw, so that the user cannot see where
// Space would go: each kind of control that takes the focus must look different once Tab has
// moved the focus onto it.
TEST_F(QtInputTest, FocusMovedByTabShowsTheStylesFocusFrame)
{
    installFocusNavigation(*form);
    auto start = button("A", {10, 5, 50, 20});
    struct Kind {
        const char* name;
        std::unique_ptr<Control> (*make)(Control& form);
    };
    const Kind kinds[] = {
        {"edit", [](Control& parent) { return createEdit(&parent, 0); }},
        {"memo", [](Control& parent) { return createEdit(&parent, editMultiLine); }},
        {"rich edit", [](Control& parent) { return createRichEdit(&parent, 0); }},
        {"button", [](Control& parent) { return createButton(&parent, "Выбрать"); }},
        {"radio button", [](Control& parent) { return createRadioButton(&parent, "01.03.09"); }},
    };
    show();
    for (const Kind& kind : kinds) {
        std::unique_ptr<Control> target = kind.make(*form);
        target->setBounds(10, 40, 120, 40);
        setFocus(start.get());
        QWidget* shown = widget(*target);
        const QImage unfocused = shown->grab().toImage();
        QTest::keyClick(widget(*start), Qt::Key_Tab);
        ASSERT_EQ(target.get(), focusedControl()) << kind.name;
        EXPECT_NE(unfocused, shown->grab().toImage()) << kind.name << " looks the same with the focus";
    }
}

// Catches Space that Qt's button would click by itself (a double click) or that never clicks.
TEST_F(QtInputTest, SpacePressesTheFocusedButtonOnce)
{
    auto push = button("Конвертировать", {70, 95, 225, 50});
    push->setHandler(Notification::click, recorder.onClick());
    push->setHandler(KeyEvent::down, recorder.onKeyDown());
    auto radio = createRadioButton(form.get(), "01.03.09");
    radio->setChecked(false);
    show();
    QTest::mouseClick(widget(*push), Qt::LeftButton);
    ASSERT_EQ(1, recorder.clicks);

    QTest::keyClick(widget(*push), Qt::Key_Space);
    EXPECT_EQ(2, recorder.clicks);
    EXPECT_EQ(std::vector<int>{32}, recorder.keysDown);

    setFocus(radio.get());
    QTest::keyClick(widget(*radio), Qt::Key_Space);
    EXPECT_TRUE(radio->checked());
    EXPECT_TRUE(widget<QRadioButton>(*radio)->isChecked());
}

// Catches a close box that closes the window against the model's answer, or one that leaves the
// window open after the model destroyed it.
TEST_F(QtInputTest, CloseBoxAsksTheModel)
{
    createApplication();
    form = createForm(nullptr); // the application's main form
    form->setBounds(0, 0, 373, 201);
    CloseKeeper keeper;
    keeper.previous = form->setMessageHook(MessageHook{&CloseKeeper::hook, &keeper});
    show();
    QWidget* window = widget(*form);

    window->close();
    EXPECT_TRUE(form->alive());
    EXPECT_TRUE(window->isVisible());

    keeper.keepOpen = false;
    window->close();
    EXPECT_FALSE(form->alive());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(application()->terminated());
}

// Catches a message loop that does not end with the application, or that never runs.
TEST_F(QtInputTest, MessageLoopRunsUntilTheApplicationEnds)
{
    Application& app = createApplication();
    form = createForm(nullptr);
    form->setBounds(0, 0, 373, 201);
    show();
    QWidget* window = widget(*form);
    bool closedInLoop = false;
    QTimer::singleShot(0, window, [&] {
        closedInLoop = true;
        window->close();
    });
    EXPECT_TRUE(runMessageLoop(app));
    EXPECT_TRUE(closedInLoop);
    EXPECT_TRUE(app.terminated());
}

} // namespace
