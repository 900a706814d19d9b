/*
 * Checks the status bar, progress bar and message box elements against a headless form that the
 * ReportingTest fixture builds anew for each test. Values reach an element as TData, either
 * through a setter or through emit on a link. The status bar writes into the form's status bar
 * parts and the progress bar into its own control. The message element asks the backend's message
 * box responder and turns the answer into events that an EventLog collects. Tests that expect
 * events on their outputs hold a DispatchOn for their whole body.
 */
#include "tests/ui/platform/headless_fixture.h"
#include "tests/ui/elements/event_log.h"
#include "ui/elements/message.h"
#include "ui/elements/progress_bar.h"
#include "ui/elements/status_bar.h"
#include "ui/platform/controls.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/progress_part.h"

namespace {

// Gives each test its own 300 by 200 form with no parent and style 0, so that status bar parts
// written by an element are read back through that same form.
class ReportingTest : public HeadlessTest {
protected:
    ReportingTest()
    {
        form = createForm(nullptr);
        form->setStyle(0);
        form->setBounds(0, 0, 300, 200);
    }
    std::unique_ptr<Control> form;
    EventLog log;
};

// With no parts, setText shows its value as the simple text; with parts, in part 0; then updatedOut.
TEST_F(ReportingTest, StatusTextGoesToSimpleTextOrPart)
{
    DispatchOn on;
    THIStatusBar bar(form.get());
    bar.SizeGrip = true;
    // Empty parts leave the bar in simple mode, which is why the text below lands in simpleText
    // and simple() is true.
    bar.setParts("");
    bar.storeParts("");
    bar.updatedOut = log.link("updated");
    TData text = stringData("Выберите прошивку");
    bar.setText(text);
    EXPECT_EQ("Выберите прошивку", form->formParts()->statusBar().simpleText());
    EXPECT_TRUE(form->formParts()->statusBar().simple());
    EXPECT_TRUE(form->formParts()->statusBar().sizeGrip());
    EXPECT_EQ((std::vector<std::string>{"updated"}), log.seen);

    THIStatusBar parted(form.get());
    // Each line is caption=width and the right edges add up: Ready ends at 100, x at 100 + 50 =
    // 150, and a third part with right edge -1 takes the remainder.
    parted.setParts("Ready=100\r\nx=50");
    EXPECT_EQ(3, form->formParts()->statusBar().partCount()) << "two parts and the remainder";
    EXPECT_EQ("Ready", form->formParts()->statusBar().parts()[0].text);
    EXPECT_EQ(100, form->formParts()->statusBar().parts()[0].right);
    EXPECT_EQ(150, form->formParts()->statusBar().parts()[1].right);
    EXPECT_EQ(-1, form->formParts()->statusBar().parts()[2].right);
    TData next = stringData("first");
    // The second element works on the same form, so its text goes to part 0 of the parts it has
    // just set.
    parted.setText(next);
    EXPECT_EQ("first", form->formParts()->statusBar().parts()[0].text);
}

// An Alignment value paired with the simple text it must yield for the text x.
struct AlignmentCase {
    std::int32_t alignment;
    const char* shown;
};

// Alignment puts 0, 1 or 2 tabs in front of every text (the bar centres or right-aligns after them).
TEST_F(ReportingTest, StatusAlignmentTabs)
{
    // 7 gives two tabs like 2, and -1 gives none like 0, so the tab count stays between 0 and 2.
    const AlignmentCase cases[] = {{0, "x"}, {1, "\tx"}, {2, "\t\tx"}, {7, "\t\tx"}, {-1, "x"}};
    for (const auto& c : cases) {
        THIStatusBar bar(form.get());
        bar.Alignment = c.alignment;
        TData text = stringData("x");
        bar.setText(text);
        EXPECT_EQ(c.shown, form->formParts()->statusBar().simpleText()) << c.alignment;
    }
}

// A chained argument gives the text first and the part index second.
TEST_F(ReportingTest, StatusTextAndPartFromAChain)
{
    THIStatusBar bar(form.get());
    bar.setParts("a=10\r\nb=20\r\nc=30");
    TData index = integerData(2);
    TData text = stringData("third");
    // Linking index behind text makes a chain of two values: setText reads the string first and
    // the Integer 2 second, so part 2 of the three parts set above receives the text.
    text.next = &index;
    bar.setText(text);
    EXPECT_EQ("third", form->formParts()->statusBar().parts()[2].text);
}

// An input value paired with the position the bar must show after setPosition.
struct PositionCase {
    TData value;
    int position;
};

// The position is the Integer conversion of whatever arrives.
TEST_F(ReportingTest, ProgressPosition)
{
    THIProgressBar bar(form.get());
    bar.Width = 345;
    bar.Height = 20;
    // Max is 512, yet the row with 513 expects 513, so setPosition does not clamp to Max.
    bar.Max = 512;
    bar.Smooth = true;
    bar.BarColor = 0xFF000010;
    bar.Look3D = 1;
    bar.setup();
    EXPECT_EQ(512, bar.control()->progress()->max());
    EXPECT_EQ(0xFF000010u, bar.control()->progress()->barColor());
    EXPECT_TRUE(bar.control()->windowStyle() & 0x01);
    EXPECT_FALSE(bar.control()->windowStyle() & 0x04);
    // Conversions traced: the text 37 gives 37, NULL gives 0, the Real 2.5 drops its fraction and
    // gives 2, and text that is not a number gives 0.
    const PositionCase cases[] = {
        {stringData("37"), 37}, {nullData(), 0}, {integerData(513), 513}, {realData(2.5), 2}, {stringData("x"), 0},
    };
    for (const auto& c : cases) {
        // A copy is passed because setPosition takes a non-const reference and the table rows are
        // const.
        TData value = c.value;
        bar.setPosition(value);
        EXPECT_EQ(c.position, bar.control()->progress()->position()) << toString(c.value).str();
    }
}

// An answer code from the responder and the log entries it must produce, in order.
struct AnswerCase {
    int answer;
    std::vector<std::string> events;
};

// The answer goes to resultOut, then the record follows on the event of the button pressed.
TEST_F(ReportingTest, MessageAnswersBecomeEvents)
{
    DispatchOn on;
    // Codes 1 to 7 map to ok, cancel, abort, retry, ignore, yes and no; 0 and 9 match no button,
    // so only resultOut fires.
    const AnswerCase cases[] = {
        {1, {"result=1", "ok"}},    {2, {"result=2", "cancel"}}, {3, {"result=3", "abort"}},
        {4, {"result=4", "retry"}}, {5, {"result=5", "ignore"}}, {6, {"result=6", "yes"}},
        {7, {"result=7", "no"}},    {0, {"result=0"}},           {9, {"result=9"}},
    };
    for (const auto& c : cases) {
        EventLog events;
        // A fresh element and log for each row keep the events of one answer out of the next row.
        THIMessage message;
        message.Caption = "Ура!!";
        message.resultOut = events.link("result");
        message.okOut = events.link("ok");
        message.cancelOut = events.link("cancel");
        message.abortOut = events.link("abort");
        message.retryOut = events.link("retry");
        message.ignoreOut = events.link("ignore");
        message.yesOut = events.link("yes");
        message.noOut = events.link("no");
        // The responder captures the row by reference and returns its code whatever the request
        // holds.
        backend.setMessageBoxResponder([&](const MessageBoxRequest&) { return c.answer; });
        TData text = stringData("saved");
        emit(linkTo<&THIMessage::show>(message), text);
        EXPECT_EQ(c.events, events.seen) << c.answer;
    }
}

struct TypeCase {
    std::uint8_t buttons;
    std::uint8_t icon;
    std::uint8_t defaultButton;
    std::uint32_t type;
};

// The properties map to the box type the platform understands.
TEST(MessageBoxType, FromProperties)
{
    // The three properties are ORed together: Buttons 2, Icon 2 and DefaultButton 1 give 0x004 |
    // 0x020 | 0x100 = 0x124, and 3, 4, 2 give 0x003 | 0x040 | 0x200 = 0x243. Out-of-range values
    // (Buttons 6, Icon 5, DefaultButton 3) add nothing.
    const TypeCase cases[] = {
        {0, 0, 0, 0x000}, {1, 0, 0, 0x001}, {2, 0, 0, 0x004}, {3, 0, 0, 0x003}, {4, 0, 0, 0x005},
        {5, 0, 0, 0x002}, {6, 0, 0, 0x000}, {0, 1, 0, 0x010}, {0, 2, 0, 0x020}, {0, 3, 0, 0x030},
        {0, 4, 0, 0x040}, {0, 5, 0, 0x000}, {2, 2, 1, 0x124}, {3, 4, 2, 0x243}, {0, 0, 3, 0x000},
    };
    for (const auto& c : cases) {
        THIMessage message;
        message.Buttons = c.buttons;
        message.Icon = c.icon;
        message.DefaultButton = c.defaultButton;
        EXPECT_EQ(c.type, message.boxType()) << int(c.buttons) << "/" << int(c.icon) << "/" << int(c.defaultButton);
    }
}

// With an empty Message the box shows the incoming value, which the read consumes; the title is
// the Caption; the owner is the dialog owner.
TEST_F(ReportingTest, MessageShowsTheIncomingValue)
{
    DispatchOn on;
    // The form becomes the default owner, which the request's owner must then equal.
    setDefaultOwner(form.get());
    MessageBoxRequest seen;
    // Copies the request so that its text, caption, type and owner can be checked after show
    // returns; answering 1 takes the ok path.
    backend.setMessageBoxResponder([&](const MessageBoxRequest& r) {
        seen = r;
        return 1;
    });
    THIMessage message;
    message.Caption = "Ура!!";
    TData text = stringData("Фаил с именем x сохранен");
    emit(linkTo<&THIMessage::show>(message), text);
    EXPECT_EQ("Фаил с именем x сохранен", seen.text);
    EXPECT_EQ("Ура!!", seen.caption);
    // With Buttons, Icon and DefaultButton left as constructed, the type is 0, as in the first row
    // of the type table.
    EXPECT_EQ(0u, seen.type);
    EXPECT_EQ(form.get(), seen.owner);
    // show consumes the incoming value itself, leaving the caller's TData with tag tagNull.
    EXPECT_EQ(tagNull, text.tag);
}

} // namespace
