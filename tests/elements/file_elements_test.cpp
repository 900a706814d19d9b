#include "elements/file_part_elm.h"
#include "elements/memory.h"
#include "elements/multi_str_data.h"
#include "elements/stream2hex.h"
#include "tests/support/points.h"

#include <gtest/gtest.h>

namespace {

struct PartCase {
    const char* path;
    const char* part;
};

// A wrong separator set would keep folder names in the output file name.
TEST(FilePartElm, CutsAfterTheLastSeparator)
{
    DispatchOn on;
    // "\" and ":" are characters of a Linux file name: cutting there would give two dumps named
    // by time of day one output name.
    const PartCase cases[] = {
        {"/home/u/unit7.eep", "unit7.eep"},
        {"/home/u.v/dump", "dump"},
        {"dump.eep", "dump.eep"},
        {"/data/", ""},
        {"/home/u/unit 12:30.eep", "unit 12:30.eep"},
        {"/home/u/a\\b.eep", "a\\b.eep"},
        {"C:\\data\\dump.eep", "C:\\data\\dump.eep"},
        {"C:dump.eep", "C:dump.eep"},
        {"a\\b/c:d", "c:d"},
    };
    for (const auto& c : cases) {
        THIFilePartElm element;
        Recorder probe;
        element.partOut = probe.link();
        TData d = stringData(c.path);
        emit(linkTo<&THIFilePartElm::extract>(element), d);
        ASSERT_EQ(1u, probe.seen.size()) << c.path;
        EXPECT_EQ(c.part, probe.texts()[0]) << c.path;
        EXPECT_EQ(tagString, d.tag);
    }
}

// An empty path must not produce an empty file name part downstream.
TEST(FilePartElm, EmptyPathEmitsNothing)
{
    DispatchOn on;
    THIFilePartElm element;
    Recorder probe;
    element.partOut = probe.link();
    TData d = stringData("");
    emit(linkTo<&THIFilePartElm::extract>(element), d);
    EXPECT_TRUE(probe.seen.empty());
}

struct SplitCase {
    const char* text;
    int skip;
    std::vector<std::string> pieces;
    bool whole;
};

// The base name of the output file comes from the first piece; order and the whole-text event matter.
TEST(MultiStrData, SplitsAtTheDelimiter)
{
    DispatchOn on;
    const SplitCase cases[] = {
        {"dump.eep", 0, {"dump", "eep"}, false},
        {"a.b.c", 0, {"a", "b"}, false},
        {"dump", 0, {"dump", ""}, true},
        {"", 0, {"", ""}, true},
        {"a.b.c", 1, {"b", "c"}, false},
        {"abc", 1, {"abc", ""}, true},
        {"a.", 0, {"a", ""}, false},
    };
    for (const auto& c : cases) {
        THIMultiStrData element;
        element.Delimiter = ".";
        element.Skip = c.skip;
        element.setCount(2);
        Recorder pieces, whole;
        element.partOut[0] = pieces.link();
        element.partOut[1] = pieces.link();
        element.wholeOut = whole.link();
        TData d = stringData(c.text);
        emit(linkTo<&THIMultiStrData::split>(element), d);
        EXPECT_EQ(c.pieces, pieces.texts()) << c.text;
        ASSERT_EQ(c.whole ? 1u : 0u, whole.seen.size()) << c.text;
        if (c.whole) {
            EXPECT_EQ(c.text, whole.texts()[0]);
        }
    }
}

// wholeOut is the continuation of split: it must arrive after the last piece.
TEST(MultiStrData, WholeTextArrivesAfterThePieces)
{
    DispatchOn on;
    THIMultiStrData element;
    element.Delimiter = ".";
    element.setCount(2);
    Recorder all;
    element.partOut[0] = all.link();
    element.partOut[1] = all.link();
    element.wholeOut = all.link();
    TData d = stringData("dump");
    emit(linkTo<&THIMultiStrData::split>(element), d);
    EXPECT_EQ((std::vector<std::string>{"dump", "", "dump"}), all.texts());
}

// Upper-case digits, two per byte, are what the record lines are built from.
TEST(Stream2Hex, TextBecomesUpperCaseHex)
{
    DispatchOn on;
    THIStream2Hex element;
    Recorder probe;
    element.hexOut = probe.link();
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\x0A\xF0", 2), "0AF0"},
        {std::string("\x00\x3A\xFF", 3), "003AFF"},
        {"", ""},
    };
    for (const auto& [bytes, hex] : cases) {
        probe.seen.clear();
        TData d = stringData(Str(bytes));
        emit(linkTo<&THIStream2Hex::convertText>(element), d);
        ASSERT_EQ(1u, probe.seen.size());
        EXPECT_EQ(hex, probe.texts()[0]);
    }
}

// Without a stream nothing may reach the hexadecimal buffer.
TEST(Stream2Hex, NoStreamEmitsNothing)
{
    DispatchOn on;
    THIStream2Hex element;
    Recorder probe;
    element.hexOut = probe.link();
    TData d;
    makeStream(d, nullptr);
    emit(linkTo<&THIStream2Hex::convertStream>(element), d);
    EXPECT_TRUE(probe.seen.empty());
}

// The kept record sets are cleared to NULL by the reset and must read back as such.
TEST(Memory, StoreThenClear)
{
    DispatchOn on;
    THIMemory memory;
    Recorder probe;
    memory.valueOut = probe.link();
    TData d = stringData("S1");
    emit(linkTo<&THIMemory::store>(memory), d);
    TData answer;
    memory.value(answer);
    EXPECT_EQ("S1", toString(answer));
    TData c = stringData("ignored");
    emit(linkTo<&THIMemory::clear>(memory), c);
    memory.value(answer);
    EXPECT_EQ(tagNull, answer.tag);
    ASSERT_EQ(2u, probe.seen.size());
    EXPECT_EQ("S1", probe.texts()[0]);
    EXPECT_EQ(tagNull, probe.seen[1].tag);
}

} // namespace
