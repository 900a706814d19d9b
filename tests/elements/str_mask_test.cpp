#include "elements/str_mask.h"

#include "elements/hub.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct MaskRow {
    const char* mask;
    std::uint8_t ignoreCase;
    const char* text;
    bool matches;
};

struct MaskFixture : ::testing::Test {
    DispatchOn on;
    THIStrMask element;
    Recorder matched, notMatched;
    // A hub's first output only looks at the record before the check acts: a second route in.
    THIHub hub;
    void SetUp() override
    {
        element.matchOut = matched.link();
        element.noMatchOut = notMatched.link();
        hub.setCount(2);
        hub.stepOut[0] = linkTo<&THIStrMask::check>(element);
    }
    // Checks `text` straight and through the hub; answers whether both matched (and fails the
    // test when the two routes decide differently).
    bool matchesBothWays(const Str& text)
    {
        bool both[2];
        for (const bool throughHub : {false, true}) {
            const std::size_t before = matched.seen.size();
            TData d = stringData(text);
            emit(throughHub ? linkTo<&THIHub::distribute>(hub) : linkTo<&THIStrMask::check>(element), d);
            both[throughHub] = matched.seen.size() > before;
        }
        EXPECT_EQ(both[0], both[1]) << "the hub's route decides differently";
        return both[0];
    }
};

// Catches an unanchored match, a "*" that absorbs the end or gives up too early, "?" or "#"
// matching past the end, a case fold that is missing or applied without IgnoreCase 1, and an
// escape rule that does not exist.
TEST_F(MaskFixture, MatchesWholeTextsAgainstWildcardMasks)
{
    const MaskRow rows[] = {
        {"3", 1, "3", true},        {"3", 1, "", false},         {"3", 1, "33", false},
        {"3", 1, "31", false},      {"3", 1, "a", false},        {"A", 1, "a", true},
        {"A", 1, "A", true},        {"A", 0, "A", true},         {"A", 0, "a", false},
        {"a", 2, "A", false},       {"f", 1, "F", true},         {"#?*", 0, "1x", true},
        {"#?*", 0, "1xyz", true},   {"#?*", 0, "12", true},      {"#?*", 0, "1", false},
        {"#?*", 0, "x1", false},    {"#?*", 0, "", false},       {"*", 0, "", true},
        {"*", 0, "any text", true}, {"", 0, "", true},           {"", 0, "a", false},
        {"a*b", 0, "ab c", false},  {"a*b", 0, "a c b", true},   {"a*b", 0, "ab", true},
        {"*.eep", 0, "dump.eep", true}, {"*.eep", 0, "dump.eep.bak", false},
        {"a*b*c", 0, "aXbYc", true}, {"a*b*c", 0, "acb", false}, {"?", 0, "", false},
        {"?", 0, "xy", false},      {"*?", 0, "", false},        {"*?", 0, "a", true},
        {"**", 0, "", true},        {"?1", 0, "#1", true},       {"#", 0, "#", false},
        {"#", 0, "x", false},       {"ВЫБРАТЬ", 1, "выбрать", true},
        {"ВЫБРАТЬ", 0, "выбрать", false}, {"Ёж", 1, "ёЖ", true},  {"ab", 0, "a", false},
    };
    for (const auto& row : rows) {
        element.setMask(row.mask);
        element.setIgnoreCase(row.ignoreCase);
        EXPECT_EQ(row.matches, matchesBothWays(row.text))
            << "mask '" << row.mask << "' text '" << row.text << "' ignore case " << int(row.ignoreCase);
    }
    EXPECT_EQ(2 * std::size(rows), matched.seen.size() + notMatched.seen.size());
}

// Catches a shortcut for single bytes that decides differently from the general matcher: every
// byte against one-byte masks of each kind, in each case mode, with the mask changing in between.
TEST_F(MaskFixture, DecidesEverySingleByteAsTheGeneralMatcherDoes)
{
    const char masks[] = {'0', '9', 'a', 'f', 'z', 'A', 'F', 'Z', '@', '[', '`', '{', '\xD0', '\xFF'};
    for (const std::uint8_t ignoreCase : {0, 1, 2}) {
        for (const char m : masks) {
            element.setMask(Str(std::string_view(&m, 1)));
            element.setIgnoreCase(ignoreCase);
            for (int byte = 0; byte < 256; ++byte) {
                const char c = static_cast<char>(byte);
                std::string text(1, c), mask(1, m);
                if (ignoreCase == 1) {
                    lowerCase(std::string(1, c), text.data());
                    lowerCase(std::string(1, m), mask.data());
                }
                ASSERT_EQ(matchesMask(text, mask), matchesBothWays(Str(std::string_view(&c, 1))))
                    << "mask byte " << int(static_cast<unsigned char>(m)) << " text byte " << byte
                    << " ignore case " << int(ignoreCase);
            }
        }
    }
}

// Catches a match that hands on the folded text, or a text with the end marker attached.
TEST_F(MaskFixture, PassesTheTextOnInTheCaseItArrivedIn)
{
    element.setMask("a");
    element.setIgnoreCase(1);
    TData d = stringData("A");
    emit(linkTo<&THIStrMask::check>(element), d);
    ASSERT_EQ(1u, matched.seen.size());
    EXPECT_EQ(tagString, matched.seen[0].tag);
    EXPECT_EQ("A", matched.texts()[0]);
    EXPECT_EQ(&d, matched.records[0]);
}

// Catches a text input that loses to the incoming value, or an integer not read as its text.
TEST_F(MaskFixture, ReadsTheTextFromItsInputElseFromTheIncomingValue)
{
    element.setMask("##");
    TData number = integerData(42);
    emit(linkTo<&THIStrMask::check>(element), number);
    EXPECT_EQ("42", matched.texts().at(0));

    FixedValue input(stringData("x"));
    element.textIn = input.link();
    TData ignored = stringData("12");
    emit(linkTo<&THIStrMask::check>(element), ignored);
    EXPECT_EQ("x", notMatched.texts().at(0));
}

// Catches a fold that misses letters of the Cyrillic alphabet or changes other bytes.
TEST(LowerCase, FoldsLatinAndCyrillicCapitals)
{
    const struct {
        std::string text;
        std::string expected;
    } rows[] = {
        {"ABCXYZ abcxyz 09#?*", "abcxyz abcxyz 09#?*"},
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
        {"Конвертировать", "конвертировать"},
        {std::string("\xD0", 1), std::string("\xD0", 1)},
    };
    for (const auto& row : rows) {
        std::string out(row.text.size(), '\0');
        lowerCase(row.text, out.data());
        EXPECT_EQ(row.expected, out);
    }
}

} // namespace

namespace {

// Notes in a shared log which output of which key a record reached, and its text.
struct KeyOutput {
    std::vector<std::string>* log;
    std::string name;
    void take(TData& data) { log->push_back(name + " " + toString(data).str()); }
};

// Hands the record on unchanged: a receiver without a byte look in front of a key, so that a hub
// offers that key every record.
struct Relay {
    TLink to;
    const TLink* take(TData& data) { return forwardRecord(data, to); }
};

// A hub of keys of every kind, offered each record twice: once sealed, answering one-byte texts
// from its tables of the bytes each key acts on, and once through relays, which have no byte look.
// Catches a table that answers differently from the keys, that is not worked out again when a
// key's mask, case mode or links change after sealing, that mixes up the runs of a hub of more than
// 64 keys, or that skips a last output which is a key with something to do.
TEST(StrMaskTable, AHubDeliversAsTheKeysThemselvesWouldForEveryRecord)
{
    for (const bool keyLast : {false, true}) {
        SCOPED_TRACE(keyLast ? "the last output is a key" : "the last output is no key");
        DispatchOn on;
        constexpr std::size_t keyCount = 71; // the last key answers nowhere unless it matches
        const char* const masks[] = {"a", "B", "0", "?", "ab", "\xD0", "#", "*", "", "f"};
        std::vector<std::string> log;
        std::deque<THIStrMask> keys(keyCount);
        std::deque<KeyOutput> outputs;
        std::deque<Relay> relays;
        FixedValue textInput(stringData("a"));
        Recorder behindLast;
        THIHub looking, plain;
        const std::size_t outputCount = keyLast ? keyCount : keyCount + 1;
        looking.setCount(static_cast<std::uint8_t>(outputCount));
        plain.setCount(static_cast<std::uint8_t>(outputCount));
        for (std::size_t k = 0; k < keyCount; ++k) {
            THIStrMask& key = keys[k];
            key.setMask(masks[k % std::size(masks)]);
            key.setIgnoreCase(static_cast<std::uint8_t>(k % 3));
            if (k % 11 != 10) {
                outputs.push_back({&log, std::to_string(k) + "+"});
                key.matchOut = linkTo<&KeyOutput::take>(outputs.back());
            }
            if (k % 5 == 4) {
                outputs.push_back({&log, std::to_string(k) + "-"});
                key.noMatchOut = linkTo<&KeyOutput::take>(outputs.back());
            }
            if (k % 7 == 6)
                key.textIn = textInput.link();
            looking.stepOut[k] = linkTo<&THIStrMask::check>(key);
            relays.push_back({looking.stepOut[k]});
            plain.stepOut[k] = linkTo<&Relay::take>(relays.back());
        }
        if (!keyLast)
            looking.stepOut.back() = plain.stepOut.back() = behindLast.link();
        sealLinks();

        const auto deliveries = [&](THIHub& hub, const TData& record) {
            log.clear();
            TData d = record;
            emit(linkTo<&THIHub::distribute>(hub), d);
            return log;
        };
        const auto compareAll = [&] {
            std::vector<TData> records;
            for (int byte = 0; byte < 256; ++byte) {
                const char c = static_cast<char>(byte);
                records.push_back(stringData(Str(std::string_view(&c, 1))));
            }
            records.push_back(stringData(""));
            records.push_back(stringData("ab"));
            records.push_back(integerData(7));
            ValueChain chain{stringData("a"), stringData("b")};
            records.push_back(chain.head);
            for (const TData& record : records) {
                SCOPED_TRACE(toString(record).str());
                EXPECT_EQ(deliveries(plain, record), deliveries(looking, record));
            }
        };
        compareAll();
        // Settings and links changed once sealed, the last key's among them.
        keys[0].setMask("c");
        keys[1].setIgnoreCase(0);
        keys[65].setMask("?");
        keys[keyCount - 1].setMask("z");
        keys[2].noMatchOut = keys[2].matchOut;
        keys[12].matchOut = TLink();
        compareAll();
        EXPECT_EQ(keyLast ? 0u : 2u * 2u * (256u + 4u), behindLast.seen.size());
    }
}

// A key whose delivery changes the masks of keys after it in the same run: the keys after it must
// be asked with their new masks, as their point routines would be. Catches a walk that goes on with
// the answers of the table it started with.
TEST(StrMaskTable, KeysRetunedByAnEarlierDeliveryAnswerWithTheirNewMasks)
{
    DispatchOn on;
    std::vector<std::string> log;
    THIStrMask keys[4];
    KeyOutput outputs[4] = {{&log, "0"}, {&log, "1"}, {&log, "2"}, {&log, "3"}};
    struct Retune {
        THIStrMask* keys;
        std::vector<std::string>* log;
        void take(TData&)
        {
            log->push_back("retune");
            keys[1].setMask("a");
            keys[2].setMask("z");
        }
    } retune{keys, &log};
    Recorder behindLast;
    THIHub hub;
    hub.setCount(5);
    for (std::size_t k = 0; k < 4; ++k) {
        hub.stepOut[k] = linkTo<&THIStrMask::check>(keys[k]);
        keys[k].matchOut = linkTo<&KeyOutput::take>(outputs[k]);
    }
    keys[0].matchOut = linkTo<&Retune::take>(retune);
    hub.stepOut[4] = behindLast.link();
    sealLinks();
    for (int round = 0; round < 2; ++round) {
        keys[0].setMask("a");
        keys[1].setMask("b");
        keys[2].setMask("a");
        keys[3].setMask("a");
        log.clear();
        emitString(linkTo<&THIHub::distribute>(hub), "a");
        EXPECT_EQ((std::vector<std::string>{"retune", "1 a", "3 a"}), log) << "round " << round;
    }
}

// The star backtracking must stay polynomial: a mask of many stars against a long text that
// cannot match used to take exponential time.
TEST(StrMaskStars, ManyStarsAgainstALongTextAnswerAtOnce)
{
    EXPECT_FALSE(matchesMask(std::string(60, '1') + "x", "*#*#*#*#*#*#*#*#*#*#*#*#y"));
    EXPECT_TRUE(matchesMask(std::string(60, '1') + "y", "*#*#*#*#*#*#*#*#*#*#*#*#y"));
    EXPECT_TRUE(matchesMask("a c b", "a**********b"));
    EXPECT_FALSE(matchesMask("ab c", "a**********b"));
}

} // namespace
