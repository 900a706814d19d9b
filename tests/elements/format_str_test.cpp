#include "elements/format_str.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

struct FormatRow {
    const char* mask;
    std::vector<std::string> arguments;
    std::string expected;
};

// A THIFormatStr whose argument inputs answer fixed texts and whose result is recorded.
struct FormatFixture : ::testing::Test {
    DispatchOn on;
    THIFormatStr element;
    std::deque<FixedValue> arguments;
    Recorder out;

    std::string format(const char* mask, const std::vector<std::string>& texts)
    {
        element.Mask = mask;
        element.setCount(static_cast<std::int32_t>(texts.size()));
        arguments.clear();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            arguments.emplace_back(stringData(texts[i]));
            element.argIn[i] = arguments.back().link();
        }
        element.resultOut = out.link();
        TData d;
        emit(linkTo<&THIFormatStr::format>(element), d);
        return toString(d).str();
    }
};

// Catches placeholder expansion that mistakes %1 for the start of %12, lets an inserted digit
// hide a placeholder, expands escaped percent signs, or re-expands inserted values too early.
TEST_F(FormatFixture, FillsNumberedPlaceholders)
{
    const FormatRow rows[] = {
        {"S1%1%2", {"13", "1080"}, "S1131080"},
        {"13%2C%1", {"x", "yz"}, "13yzCx"},
        {"%%1 is %1", {"x"}, "%1 is x"},
        {"%2%1", {"5", "y"}, "y5"},
        {"%1%12", {"a"}, "a%12"},
        {"%3", {"a", "b"}, "%3"},
        {"%0%1", {"a"}, "%0a"},
        {"%1", {"%%"}, "%%"},
        {"%1", {"%2", "z"}, "z"},
        {"%1%2", {"%2", "x"}, "xx"},
        {"%2", {"a", "%1"}, "%1"},
        {"%10%1", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "ja"},
        {"100%%", {}, "100%"},
        {"", {"a"}, ""},
        {"%1", {std::string("a\1b", 3)}, std::string("a\1b", 3)},
        {"%1%2", {std::string("\1\2", 2), std::string("b\2a", 3)}, std::string("\1\2b\2a", 5)},
        {"\1%1\2", {"%"}, std::string("%\2", 2)},
        {"%1", {std::string("a\0b", 3)}, "a%b"},
        {"%1%1", {"12"}, "1212"},
        {"%01%1", {"a"}, "%01a"},
        {"%%%1%%", {"a"}, "%a%"},
        {"%%%%1", {"a"}, "%%1"},
        {"%1%", {"a"}, "a%"},
        {"%12", {"a", "b"}, "%12"},
        {"%99999999999999999999%2", {"a", "b"}, "%99999999999999999999b"},
        {"%1%2", {"3", "4"}, "34"},
        {"%2%1", {"3", "%%"}, "%%3"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, format(row.mask, row.arguments)) << row.mask;
}

// Catches a result that is not handed on in the caller's record, or kept away from `result`.
TEST_F(FormatFixture, EmitsTheTextAsStringAndKeepsItReadable)
{
    TData before;
    element.result(before);
    EXPECT_EQ("", toString(before).str());

    format("<%1>", {"a"});
    ASSERT_EQ(1u, out.seen.size());
    EXPECT_EQ(tagString, out.seen[0].tag);
    EXPECT_EQ("<a>", out.texts()[0]);
    TData kept;
    element.result(kept);
    EXPECT_EQ(tagString, kept.tag);
    EXPECT_EQ("<a>", toString(kept).str());
}

// Catches arguments read from a property or out of order when their inputs are unconnected.
TEST_F(FormatFixture, UnconnectedArgumentsConsumeTheIncomingValuesInOrder)
{
    element.Mask = "%1";
    element.setCount(1);
    element.resultOut = out.link();
    TData d = integerData(42);
    emit(linkTo<&THIFormatStr::format>(element), d);
    EXPECT_EQ(tagString, d.tag);
    EXPECT_EQ("42", toString(d).str());

    element.Mask = "%2-%1";
    element.setCount(2);
    ValueChain chain{stringData("a"), stringData("b")};
    emit(linkTo<&THIFormatStr::format>(element), chain.head);
    EXPECT_EQ("b-a", toString(chain.head).str());
}

// Catches setCount that keeps stale links, or a negative count that breaks the element.
TEST_F(FormatFixture, SetCountResizesTheInputsUnconnected)
{
    FixedValue value(stringData("v"));
    element.setCount(2);
    element.argIn[1] = value.link();
    element.setCount(1);
    element.setCount(2);
    EXPECT_FALSE(element.argIn[1].connected());
    EXPECT_EQ(2, element.count());

    element.setCount(-1);
    EXPECT_TRUE(element.argIn.empty());
    element.Mask = "%1%%";
    TData d = stringData("ignored");
    emit(linkTo<&THIFormatStr::format>(element), d);
    EXPECT_EQ("%1%", toString(d).str());
}

// Answers the element's own result when pulled, as a schema wiring argIn to `result` would.
struct OwnResult {
    THIFormatStr* element;
    void value(TData& answer) { element->result(answer); }
};

// Catches a pull of `result` during format that sees the previous text instead of the text as
// far as it has been built.
TEST_F(FormatFixture, AnArgumentPullOfResultSeesTheTextBuiltSoFar)
{
    FixedValue first(stringData("x"));
    OwnResult own{&element};
    element.Mask = "%1|%2";
    element.setCount(2);
    element.argIn[0] = first.link();
    element.argIn[1] = linkTo<&OwnResult::value>(own);
    TData d;
    emit(linkTo<&THIFormatStr::format>(element), d);
    EXPECT_EQ("x|x|%2", toString(d).str());
}

// Formats the same element again from inside one of its argument pulls.
struct NestedFormat {
    THIFormatStr* element;
    int calls = 0;
    void value(TData& answer)
    {
        if (++calls == 1) {
            TData inner;
            element->format(inner);
            makeString(answer, "outer");
        } else {
            makeString(answer, "inner");
        }
    }
};

// Catches an element whose working text is shared between a call and a nested call.
TEST_F(FormatFixture, ANestedFormatDoesNotDisturbTheOuterOne)
{
    NestedFormat nested{&element};
    element.Mask = "<%1>";
    element.setCount(1);
    element.argIn[0] = linkTo<&NestedFormat::value>(nested);
    TData d;
    emit(linkTo<&THIFormatStr::format>(element), d);
    EXPECT_EQ("<outer>", toString(d).str());
}

// `length` bytes drawn from `alphabet`.
std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[random() % alphabet.size()];
    return text;
}

// Catches a one-pass expansion that differs from the placeholder passes on any text it is used
// for: placeholders past the count, leading zeros, runs of digits, "%%" next to placeholders, and
// zero and one bytes in the mask.
TEST(FormatExpansion, OnePassGivesWhatThePassesGive)
{
    std::mt19937 random(20261212);
    const std::string maskBytes("%%%%12090a-", 11);
    const std::string maskAlphabet = maskBytes + std::string("\0\1", 2);
    const std::string valueAlphabet = "0129ab-";
    auto pick = [&random](const std::string& alphabet, std::size_t length) {
        return randomText(random, alphabet, length);
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string mask = pick(maskAlphabet, random() % 12);
        const std::size_t count = random() % 13;
        std::vector<Str> values;
        for (std::size_t i = 0; i < count; ++i)
            values.emplace_back(pick(valueAlphabet, random() % 4));
        ASSERT_TRUE(expandsInOnePass(values.data(), count));
        ASSERT_EQ(expandPlaceholders(mask, values.data(), count), expandInOnePass(mask, values.data(), count))
            << "mask " << mask << " count " << count;
    }
}

// Catches an element that takes the one-pass expansion where only the passes give the text: values
// with '%', zero and one bytes, used by a placeholder or by none, against the passes themselves.
// Long values (a record body) hold at most one such byte, anywhere, so that every byte of a long
// value is tested on its own.
TEST_F(FormatFixture, GivesWhatThePassesGiveForAnyValues)
{
    std::mt19937 random(20261213);
    const std::string maskAlphabet("%%%12a", 6);
    const std::string valueAlphabet("%12a\0\1", 6);
    const std::string seenByAPass("%\0\1", 3);
    auto pick = [&random](const std::string& alphabet, std::size_t length) {
        return randomText(random, alphabet, length);
    };
    for (int round = 0; round < 8000; ++round) {
        const std::string mask = pick(maskAlphabet, random() % 8);
        std::vector<std::string> texts(random() % 4);
        std::vector<Str> values;
        for (std::string& text : texts) {
            if (round % 2 == 0) {
                text = pick(valueAlphabet, random() % 3);
            } else {
                text = pick("12a", random() % 24);
                if (!text.empty() && random() % 2 == 0)
                    text[random() % text.size()] = seenByAPass[random() % seenByAPass.size()];
            }
            values.emplace_back(text);
        }
        ASSERT_EQ(expandPlaceholders(mask, values.data(), values.size()), format(mask.c_str(), texts))
            << testing::PrintToString(mask) << " " << testing::PrintToString(texts);
    }
}

// Catches the one-pass expansion taken for values whose text a later pass could still see.
TEST(FormatExpansion, ValuesAPassCouldSeeNeedThePasses)
{
    const std::string refused[] = {"%", "a%2", std::string(1, '\0'), std::string("x\1", 2)};
    for (const std::string& text : refused) {
        const Str values[] = {Str("plain"), Str(text)};
        EXPECT_FALSE(expandsInOnePass(values, 2)) << text;
        EXPECT_TRUE(expandsInOnePass(values, 1));
    }
}

} // namespace
