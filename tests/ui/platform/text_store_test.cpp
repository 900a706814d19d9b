#include "ui/platform/control.h"

#include "tests/ui/platform/headless_fixture.h"
#include "tests/support/scratch_folder.h"
#include "ui/platform/controls.h"
#include "ui/platform/focus.h"
#include "ui/platform/input.h"
#include "ui/platform/text_store.h"

#include <string>
#include <vector>

namespace {

struct ChangeCounter {
    const Control* control = nullptr;
    std::vector<std::string> texts;
    void changed() { texts.push_back(control->getText().str()); }
    void watch(Control& c)
    {
        control = &c;
        c.setHandler(Notification::change, callbackTo<&ChangeCounter::changed>(*this));
    }
};

class TextStoreTest : public HeadlessTest {};

// Every way the program changes an edit's text must report the change at once: the schemas use
// hidden edits as variables and react to their change.
TEST_F(TextStoreTest, ProgramChangesReportTheChangeSynchronously)
{
    auto edit = createEdit(nullptr, 0);
    auto rich = createRichEdit(nullptr, 0);
    ChangeCounter editChanges, richChanges;
    editChanges.watch(*edit);
    richChanges.watch(*rich);

    edit->setText("ab");
    edit->textStore()->setSelection(1, 0);
    edit->textStore()->replaceSelection("X");
    edit->textStore()->append("!");
    rich->setText("r");
    rich->textStore()->streamIn(StreamFormat::plainText, StreamScope::all, "in");
    rich->textStore()->append("+");
    EXPECT_EQ((std::vector<std::string>{"ab", "aXb", "aXb!"}), editChanges.texts);
    EXPECT_EQ((std::vector<std::string>{"r", "in", "in+"}), richChanges.texts);

    auto label = createLabel(nullptr);
    ChangeCounter labelChanges;
    labelChanges.watch(*label);
    label->setText("no change notification for labels");
    EXPECT_TRUE(labelChanges.texts.empty());
}

// Catches a two-piece append that loses or reorders a piece, reports more than one change, or
// changes a text another holder shares; and one that reads a piece from a buffer it is moving (a
// piece cut from the text itself).
TEST_F(TextStoreTest, AppendingTwoPiecesIsOneEditOfTheirJoinedText)
{
    const std::string body(40, 'F');
    for (const bool shared : {false, true}) {
        for (const bool pieceFromItself : {false, true}) {
            auto rich = createRichEdit(nullptr, 0);
            rich->setText(Str(std::string(body)));
            const Str other = shared ? rich->getText() : Str();
            ChangeCounter changes;
            changes.watch(*rich);
            const std::string_view more = pieceFromItself ? rich->getText().view().substr(0, 4) : "S9";
            rich->textStore()->append("\r\n", more);
            const std::string expected = body + "\r\n" + std::string(pieceFromItself ? "FFFF" : "S9");
            EXPECT_EQ(expected, rich->getText().view()) << shared << pieceFromItself;
            EXPECT_EQ(std::vector<std::string>{expected}, changes.texts) << shared << pieceFromItself;
            EXPECT_EQ(static_cast<int>(expected.size()), rich->textStore()->selectionStart());
            if (shared) {
                EXPECT_EQ(body, other.view());
            }
        }
    }
}

struct SelectionCase {
    int start;
    int length;
    int expectedStart;
    int expectedLength;
};

// Out-of-range selections must be clamped, and -1 must mean "to the end".
TEST_F(TextStoreTest, SelectionIsClamped)
{
    const SelectionCase cases[] = {
        {0, -1, 0, 5}, {2, -1, 2, 3}, {9, 2, 5, 0}, {-3, 2, 0, 2}, {3, 10, 3, 2}, {1, 0, 1, 0},
    };
    auto edit = createEdit(nullptr, 0);
    edit->setText("hello");
    for (const auto& c : cases) {
        edit->textStore()->setSelection(c.start, c.length);
        EXPECT_EQ(c.expectedStart, edit->textStore()->selectionStart()) << c.start << "," << c.length;
        EXPECT_EQ(c.expectedLength, edit->textStore()->selectionLength()) << c.start << "," << c.length;
    }
}

// Reading a large text store must share its buffer, not copy it (the conversion reads 1 MB texts).
TEST_F(TextStoreTest, PlainStreamOutSharesTheStoredText)
{
    auto rich = createRichEdit(nullptr, 0);
    rich->setText(Str(std::string(1 << 20, 'F')));
    const Str out = rich->textStore()->streamOut(StreamFormat::plainText);
    EXPECT_TRUE(out.sharesWith(rich->getText()));
    EXPECT_EQ(std::size_t{1} << 20, out.size());
}

// The selection scope and the rich-text format must both be honoured.
TEST_F(TextStoreTest, StreamOutOfSelectionAndAsRichText)
{
    auto rich = createRichEdit(nullptr, 0);
    rich->setText("one{two}");
    rich->textStore()->setSelection(3, 5);
    EXPECT_EQ("{two}", rich->textStore()->streamOut(StreamFormat::plainText, StreamScope::selection));
    EXPECT_EQ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\\uc1\\pard\\f0\\fs16 \\{two\\}}",
              rich->textStore()->streamOut(StreamFormat::richText, StreamScope::selection));
    rich->textStore()->streamIn(StreamFormat::richText, StreamScope::selection, "{\\rtf1 A\\par B}");
    EXPECT_EQ("oneA\r\nB", rich->getText());
}

// Saving the text store must write exactly the stored bytes.
TEST_F(TextStoreTest, StreamOutToFileWritesTheBytes)
{
    ScratchFolder folder;
    auto rich = createRichEdit(nullptr, 0);
    const std::string bytes("a\r\nb\nc\0d\xff", 9);
    rich->setText(Str(bytes));
    EXPECT_EQ("", rich->textStore()->streamOutToFile(folder.file("out.txt"), StreamFormat::plainText));
    EXPECT_EQ(bytes, readFile(folder.file("out.txt")));
}

struct LinesCase {
    const char* text;
    std::vector<std::string> lines;
};

// Line operations of the list base count lines as an edit control does.
TEST_F(TextStoreTest, LinesOfTheText)
{
    const LinesCase cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a", ""}},
        {"a\rb\nc", {"a", "b\nc"}},
    };
    auto memo = createEdit(nullptr, editMultiLine);
    for (const auto& c : cases) {
        memo->setText(c.text);
        std::vector<std::string> lines;
        for (int i = 0; i < memo->textStore()->lineCount(); ++i)
            lines.push_back(memo->textStore()->line(i));
        EXPECT_EQ(c.lines, lines) << c.text;
    }
    memo->setText("ab\r\ncd");
    EXPECT_EQ(4, memo->textStore()->lineStart(1));
    EXPECT_EQ(-1, memo->textStore()->lineStart(2));
    EXPECT_EQ(1, memo->textStore()->lineFromChar(5));
    EXPECT_EQ(0, memo->textStore()->lineFromChar(2));
}

struct Swallower {
    std::int32_t replaceWith = -1;
    void character(std::int32_t& code)
    {
        if (code == 'x')
            code = 0;
        else if (code == 'r' && replaceWith >= 0)
            code = replaceWith;
    }
};

// Typing goes through the character handler: a swallowed character is not inserted and a
// replaced one is inserted as replaced; Backspace removes a whole UTF-8 character.
TEST_F(TextStoreTest, TypingThroughTheCharacterHandler)
{
    auto edit = createEdit(nullptr, 0);
    Swallower swallower;
    swallower.replaceWith = 0x0416; // Cyrillic capital Zhe
    edit->setHandler(KeyEvent::character, callbackTo<&Swallower::character>(swallower));
    userType(*edit, "axbr");
    EXPECT_EQ("ab\xD0\x96", edit->getText());
    userKey(*edit, key::backspace);
    EXPECT_EQ("ab", edit->getText());
    userKey(*edit, key::home);
    userKey(*edit, key::del);
    EXPECT_EQ("b", edit->getText());

    auto readOnly = createEdit(nullptr, editReadOnly);
    readOnly->setText("fixed");
    userType(*readOnly, "typed");
    EXPECT_EQ("fixed", readOnly->getText());
}

// Enter inserts a line break only in multi-line controls.
TEST_F(TextStoreTest, EnterBreaksLinesOnlyInMultiLineControls)
{
    auto edit = createEdit(nullptr, 0);
    auto memo = createEdit(nullptr, editMultiLine);
    userType(*edit, "a");
    userKey(*edit, key::enter);
    userType(*memo, "a");
    userKey(*memo, key::enter);
    EXPECT_EQ("a", edit->getText());
    EXPECT_EQ("a\r\n", memo->getText());
}

} // namespace

namespace {

// A toolkit that edits text natively reports the new text; it must run the same change
// notification, and respect read-only controls.
TEST_F(TextStoreTest, UserEditedTextRunsTheChangeNotification)
{
    auto edit = createEdit(nullptr, 0);
    auto readOnly = createEdit(nullptr, editReadOnly);
    ChangeCounter changes;
    changes.watch(*edit);
    userEditText(*edit, "pasted");
    userEditText(*readOnly, "pasted");
    EXPECT_EQ((std::vector<std::string>{"pasted"}), changes.texts);
    EXPECT_EQ("", readOnly->getText());
}

} // namespace
