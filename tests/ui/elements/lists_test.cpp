#include "tests/ui/platform/headless_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/elements/event_log.h"
#include "ui/elements/memo.h"
#include "ui/elements/rich_edit.h"
#include "ui/platform/controls.h"
#include "ui/platform/input.h"
#include "ui/platform/rich_text.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ListsTest : public HeadlessTest {
protected:
    ListsTest()
    {
        form = createForm(nullptr);
        form->setBounds(0, 0, 373, 201);
    }
    std::unique_ptr<THIMemo> makeMemo(std::string text = {})
    {
        auto memo = std::make_unique<THIMemo>(form.get());
        memo->Left = 570;
        memo->Top = 550;
        memo->Width = 55;
        memo->Height = 80;
        memo->Look3D = 0;
        memo->Text = std::move(text);
        memo->setup();
        return memo;
    }
    std::unique_ptr<THIRichEdit> makeRichEdit(bool addToStart, bool newLineSeparated)
    {
        auto rich = std::make_unique<THIRichEdit>(form.get());
        rich->Left = 495;
        rich->Top = 75;
        rich->Width = 295;
        rich->Height = 430;
        rich->Look3D = 1;
        rich->ScrollBars = 2;
        rich->OleEnabled = true;
        rich->AddToStart = addToStart;
        rich->NewLineSeparated = newLineSeparated;
        rich->setup();
        return rich;
    }
    static std::string valueOf(THIWinList& list)
    {
        TData answer;
        list.text(answer);
        return toString(answer).str();
    }

    std::unique_ptr<Control> form;
    EventLog log;
};

struct MemoTextCase {
    const char* text;
    const char* answer;
};

// A memo answers its text without a final line break, except after an empty last line.
TEST_F(ListsTest, MemoTextValue)
{
    const MemoTextCase cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\r\n", "a"},
        {"a\r\nb", "a\r\nb"},
        {"a\r\nb\r\n", "a\r\nb"},
        {"a\r\n\r\n", "a\r\n\r\n"},
        {"a\nb", "a\nb"},
        {"a\rb", "a\r\nb"},
    };
    auto memo = makeMemo();
    for (const auto& c : cases) {
        memo->control()->setText(c.text);
        EXPECT_EQ(c.answer, valueOf(*memo)) << c.text;
    }
}

// The record sets come from memos: their whole text must be answered, every line in order, and
// the answer must follow every change of the text, even when it is read again and again (a text
// read is kept until the text changes).
TEST_F(ListsTest, MemoAnswersLargeTextsWhole)
{
    std::string text;
    for (int i = 0; i < 3169; ++i)
        text += "S1" + std::to_string(100000 + i) + "\r\n";
    auto memo = makeMemo(text);
    EXPECT_EQ(text.substr(0, text.size() - 2), valueOf(*memo));
    EXPECT_EQ(text.substr(0, text.size() - 2), valueOf(*memo));
    memo->addLine("S9");
    EXPECT_EQ(text + "S9", valueOf(*memo));
    memo->control()->setText(Str(text + "S8\r\n"));
    EXPECT_EQ(text + "S8", valueOf(*memo));
    memo->control()->setText("S7");
    EXPECT_EQ("S7", valueOf(*memo));
    memo->control()->setText(Str(text));
    EXPECT_EQ(text.substr(0, text.size() - 2), valueOf(*memo));
    EXPECT_TRUE(memo->control()->textStore()->options() & editMultiLine);
    EXPECT_TRUE(memo->control()->look3D());
}

// clear empties the memo (its own notification reports the empty text), then hands the record on
// to changedOut as NULL.
TEST_F(ListsTest, MemoClearReportsEmptyTextThenNull)
{
    DispatchOn on;
    auto memo = makeMemo("text");
    memo->changedOut = log.link("changed");
    TData data = stringData("anything");
    emit(linkTo<&THIWinList::clear>(*memo), data);
    EXPECT_EQ("", memo->control()->getText());
    EXPECT_EQ((std::vector<std::string>{"changed=", "changed"}), log.seen);
}

struct AddCase {
    bool addToStart;
    bool newLineSeparated;
    const char* result;
};

// The order and separation of added pieces decide the record list and the output file.
TEST_F(ListsTest, RichEditAddOrderAndSeparation)
{
    const AddCase cases[] = {
        {false, true, "a\r\nb\r\nc"},
        {false, false, "abc"},
        {true, false, "cba"},
        {true, true, "c\r\nb\r\na"},
    };
    for (const auto& c : cases) {
        auto rich = makeRichEdit(c.addToStart, c.newLineSeparated);
        for (const char* piece : {"a", "b", "c"}) {
            TData data = stringData(piece);
            rich->add(data);
        }
        EXPECT_EQ(c.result, valueOf(*rich)) << c.addToStart << c.newLineSeparated;
    }
}

// With unconnected inputs one chained argument gives text, colour and style in this order.
TEST_F(ListsTest, RichEditAddReadsAChainedArgument)
{
    auto rich = makeRichEdit(false, false);
    TData style = integerData(5);
    TData color = integerData(0x0000FF);
    color.next = &style;
    TData text = stringData("red");
    text.next = &color;
    rich->add(text);
    EXPECT_EQ("red", valueOf(*rich));
    const CharFormat& format = rich->control()->textStore()->charFormat();
    EXPECT_EQ(0x0000FFu, format.color);
    EXPECT_TRUE(format.bold);
    EXPECT_FALSE(format.italic);
    EXPECT_TRUE(format.underline);
}

// A rich edit's clear has no NULL continuation; its own change notification still reports.
TEST_F(ListsTest, RichEditClearHasNoContinuation)
{
    DispatchOn on;
    auto rich = makeRichEdit(false, true);
    rich->control()->setText("x\r\ny");
    rich->changedOut = log.link("changed");
    TData data;
    emit(linkTo<&THIWinList::clear>(*rich), data);
    EXPECT_EQ("", valueOf(*rich));
    EXPECT_EQ((std::vector<std::string>{"changed="}), log.seen);
}

// The text value of a rich edit shares the stored text: a 1 MB read copies nothing.
TEST_F(ListsTest, RichEditTextIsSharedNotCopied)
{
    auto rich = makeRichEdit(false, false);
    TData data = stringData(Str(std::string(1 << 20, 'F')));
    rich->add(data);
    DispatchOn on;
    TData answer;
    pull(linkTo<&THIWinList::text>(*rich), answer);
    EXPECT_TRUE(answer.string.sharesWith(rich->control()->getText()));
}

struct WordCheck {
    std::vector<std::string> asked;
    void check(TData& data)
    {
        asked.push_back(toString(data).str());
        data = integerData(asked.back() == "Привет" ? 1 : 0);
    }
};

// With WordHover, releasing the mouse reports the word at the caret, and moving it asks whether
// the word under the mouse is a link (cursor 45) or not (cursor 0); Cyrillic words stay whole.
TEST_F(ListsTest, RichEditWordHover)
{
    DispatchOn on;
    auto rich = std::make_unique<THIRichEdit>(form.get());
    rich->WordHover = true;
    rich->Font = makeFontRec("MS Sans Serif", 8, 0, 0, 1);
    rich->setup();
    form->setVisible(true);
    rich->control()->setText("hello world\r\nПривет, мир");
    rich->wordClickOut = log.link("word");
    WordCheck check;
    rich->wordCheckIn = linkTo<&WordCheck::check>(check);

    rich->control()->textStore()->setCaret(8);
    userMouseUp(*rich->control(), 1, 0, 0);
    rich->control()->textStore()->setCaret(5);
    userMouseUp(*rich->control(), 1, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"word=world", "word=hello"}), log.seen);

    const Size cell = currentBackend().textExtent(rich->control()->font(), "x");
    userMouseMove(*rich->control(), 1, cell.height + 1);
    EXPECT_EQ(45u, rich->control()->cursor());
    userMouseMove(*rich->control(), 1, 1);
    EXPECT_EQ(0u, rich->control()->cursor());
    EXPECT_EQ((std::vector<std::string>{"Привет", "hello"}), check.asked);
}

class SaveTest : public ListsTest {
protected:
    SaveTest()
    {
        rich = makeRichEdit(false, true);
        rich->savedOut = log.link("saved");
        rich->saveFailedOut = log.link("failed");
        TData text = stringData("S1130000\r\nS9 Фаил {1}");
        rich->add(text);
    }
    void save(const std::string& name)
    {
        TData data = stringData(Str(name));
        rich->save(data);
    }
    std::unique_ptr<THIRichEdit> rich;
    ScratchFolder folder;
};

// Plain text is written byte for byte; savedOut names the file.
TEST_F(SaveTest, PlainTextAsStored)
{
    DispatchOn on;
    const std::string path = folder.file("SW_01.03.09_unit7.s19");
    save(path);
    EXPECT_EQ("S1130000\r\nS9 Фаил {1}", readFile(path));
    EXPECT_EQ((std::vector<std::string>{"saved=" + path}), log.seen);
}

struct FormatCase {
    const char* name;
    bool rich;
};

// The format follows the lower-cased extension of the file name only.
TEST_F(SaveTest, RichTextByLowerCasedExtension)
{
    const FormatCase cases[] = {
        {"a.rtf", true}, {"b.RTF", true},  {"c.Rtf", true},     {"d.txt", false},
        {"e", false},    {"f.rtf.txt", false}, {"g.txt.rtf", true}, {"h.rtfx", false},
    };
    for (const auto& c : cases) {
        save(folder.file(c.name));
        const std::string written = readFile(folder.file(c.name));
        EXPECT_EQ(c.rich, written.rfind("{\\rtf1", 0) == 0) << c.name;
    }
    EXPECT_EQ("S1130000\r\nS9 Фаил {1}", richTextToPlain(readFile(folder.file("b.RTF"))));
}

// The file name comes from fileNameIn first, then FileName.
TEST_F(SaveTest, FileNameFromInputOrProperty)
{
    rich->FileName = folder.file("property.txt");
    TData none;
    rich->save(none);
    EXPECT_TRUE(std::filesystem::exists(folder.file("property.txt")));
    Answer input{stringData(Str(folder.file("input.txt"))), {}};
    rich->fileNameIn = input.link();
    DispatchOn on;
    TData ignored = stringData("ignored.txt");
    rich->save(ignored);
    EXPECT_TRUE(std::filesystem::exists(folder.file("input.txt")));
}

// A save that cannot complete must leave the old file intact, no temporary file, and say why.
TEST_F(SaveTest, FailedSaveLeavesNothingAndReports)
{
    DispatchOn on;
    const std::string missing = folder.file("gone/out.s19");
    save(missing);
    ASSERT_EQ(1u, log.seen.size());
    EXPECT_EQ(0u, log.seen[0].rfind("failed=", 0)) << log.seen[0];
    EXPECT_NE(std::string::npos, log.seen[0].find(missing));
    EXPECT_TRUE(folder.names().empty());

    const std::string existing = folder.file("old.s19");
    { std::ofstream(existing) << "previous output"; }
    ::chmod(folder.path().c_str(), 0500);
    save(existing);
    ::chmod(folder.path().c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_EQ("previous output", readFile(existing));
        EXPECT_EQ((std::vector<std::string>{"old.s19"}), folder.names());
        EXPECT_EQ(0u, log.seen.back().rfind("failed=", 0));
    }
    save("");
    EXPECT_EQ(0u, log.seen.back().rfind("failed=", 0)) << "no file name is a failure, not a success";
}

} // namespace
