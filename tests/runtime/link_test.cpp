#include "runtime/link.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// An action that rewrites its record to an Integer and hands it on by forward mark.
struct Relay {
    std::int32_t value = 0;
    TLink out;
    const TLink* pass(TData& data) { return forwardInteger(data, out, value); }
    TLink link() { return linkTo<&Relay::pass>(*this); }
};

// Catches an emit that calls something, or changes the record, when the link is unconnected.
TEST(Emit, DoesNothingOnAnUnconnectedLink)
{
    DispatchOn on;
    TData d = stringData("x");
    emit(TLink{}, d);
    EXPECT_EQ(tagString, d.tag);
    EXPECT_EQ("x", toString(d).str());
}

// Catches an emit loop that follows a link that leads nowhere, or loses the forwarded value when
// the action answers such a link.
TEST(Emit, StopsAtAnUnconnectedForwardLink)
{
    DispatchOn on;
    Relay relay{42, {}};
    TData d = stringData("in");
    emit(relay.link(), d);
    EXPECT_EQ(tagInteger, d.tag);
    EXPECT_EQ(42, d.integer);
}

// Catches forward marks that are delivered as copies: the record at the end of a chain is the
// caller's own record, rewritten by every action on the way.
TEST(Emit, DeliversTheCallersOwnRecordAlongAForwardChain)
{
    DispatchOn on;
    Recorder end;
    Relay second{2, end.link()};
    Relay first{1, second.link()};
    TData d = nullData();
    emit(first.link(), d);
    ASSERT_EQ(1u, end.records.size());
    EXPECT_EQ(&d, end.records[0]);
    EXPECT_EQ(2, end.seen[0].integer);
    EXPECT_EQ(tagInteger, end.seen[0].tag);
    EXPECT_EQ(2, d.integer);
}

struct FrameSpan {
    std::uintptr_t lowest = UINTPTR_MAX;
    std::uintptr_t highest = 0;
    int passes = 0;
};

// A forward-marking action that notes where its stack frame lies.
struct FrameRelay {
    FrameSpan* span = nullptr;
    TLink out;
    const TLink* pass(TData& data)
    {
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        span->lowest = std::min(span->lowest, frame);
        span->highest = std::max(span->highest, frame);
        ++span->passes;
        return forwardNull(data, out);
    }
};

// Catches an emit that delivers forward marks by recursion: 100,000 chained actions must all run
// at one and the same stack depth.
TEST(Emit, RunsAForwardChainOfAHundredThousandActionsWithoutGrowingTheStack)
{
    DispatchOn on;
    constexpr int length = 100000;
    FrameSpan span;
    std::vector<FrameRelay> relays(length);
    for (int i = 0; i < length; ++i) {
        relays[i].span = &span;
        if (i + 1 < length)
            relays[i].out = linkTo<&FrameRelay::pass>(relays[i + 1]);
    }
    TData d;
    emit(linkTo<&FrameRelay::pass>(relays[0]), d);
    EXPECT_EQ(length, span.passes);
    EXPECT_LT(span.highest - span.lowest, 256u);
    EXPECT_EQ(tagNull, d.tag);
}

// Catches dispatch that runs while the schemas are still being built or torn down.
TEST(Dispatch, EmitAndPullDoNothingWhileSwitchedOff)
{
    disableDispatch();
    Recorder sink;
    TData d = integerData(1);
    emit(sink.link(), d);
    emitInteger(sink.link(), 2);
    EXPECT_TRUE(sink.seen.empty());

    FixedValue value(stringData("v"));
    TData answer;
    pull(value.link(), answer);
    EXPECT_EQ(0, value.pulls);
    EXPECT_EQ(tagNull, answer.tag);

    TData unconnected;
    pullRaw(TLink{}, unconnected);
    EXPECT_EQ(tagBreak, unconnected.tag);
}

// Catches pullRaw answering NULL instead of Break for an unconnected link, and pull touching the
// record when unconnected.
TEST(Pull, UnconnectedPullLeavesTheRecordAndPullRawAnswersBreak)
{
    DispatchOn on;
    TData d = integerData(3);
    pull(TLink{}, d);
    EXPECT_EQ(tagInteger, d.tag);
    pullRaw(TLink{}, d);
    EXPECT_EQ(tagBreak, d.tag);

    FixedValue value(stringData("v"));
    TData answer;
    pullRaw(value.link(), answer);
    EXPECT_EQ("v", toString(answer).str());
}

// A receiver that consumes and rewrites whatever reaches it.
struct Spoiler {
    void take(TData& data)
    {
        readString(data, TLink{}, Str());
        makeString(data, "spoiled");
    }
};

// Catches emitCopy handing the caller's own record to the receiver.
TEST(EmitCopy, ReceiverChangesDoNotReachTheCaller)
{
    DispatchOn on;
    Spoiler spoiler;
    TData d = integerData(7);
    emitCopy(linkTo<&Spoiler::take>(spoiler), d);
    EXPECT_EQ(tagInteger, d.tag);
    EXPECT_EQ(7, d.integer);
}

// Catches fresh-value emits that carry a stale chain or the wrong tag.
TEST(EmitValue, BuildsAFreshSingleValue)
{
    DispatchOn on;
    Recorder sink;
    emitInteger(sink.link(), 5);
    emitReal(sink.link(), 2.5);
    emitString(sink.link(), "s");
    emitNull(sink.link());
    ASSERT_EQ(4u, sink.seen.size());
    EXPECT_EQ(tagInteger, sink.seen[0].tag);
    EXPECT_EQ(tagReal, sink.seen[1].tag);
    EXPECT_EQ(tagString, sink.seen[2].tag);
    EXPECT_EQ(tagNull, sink.seen[3].tag);
    for (const TData& d : sink.seen)
        EXPECT_EQ(nullptr, d.next);
}

// Catches forward marks that keep a chain they should drop, or drop one they should keep.
TEST(ForwardMark, SetsTagAndLinkAndHandlesNextAsDocumented)
{
    const TLink out;
    TData behind = integerData(2);

    TData d = integerData(1);
    d.next = &behind;
    EXPECT_EQ(&out, forwardNull(d, out));
    EXPECT_EQ(tagNull, d.tag);
    EXPECT_EQ(&behind, d.next);

    EXPECT_EQ(&out, forwardString(d, out, "s"));
    EXPECT_EQ(tagString, d.tag);
    EXPECT_EQ(nullptr, d.next);

    d.next = &behind;
    EXPECT_EQ(&out, forwardInteger(d, out, 9));
    EXPECT_EQ(tagInteger, d.tag);
    EXPECT_EQ(9, d.integer);
    EXPECT_EQ(nullptr, d.next);

    TData source = realData(1.5);
    EXPECT_EQ(&out, forwardCopy(d, out, source));
    EXPECT_EQ(tagReal, d.tag);
    EXPECT_DOUBLE_EQ(1.5, d.real);
}

// Catches a reader that prefers the incoming value over a default, or consumes it anyway.
TEST(ReadString, UsesANonEmptyDefaultAndLeavesTheEventAlone)
{
    TData d = integerData(5);
    EXPECT_EQ("abc", readString(d, TLink{}, "abc").str());
    EXPECT_EQ(tagInteger, d.tag);
    EXPECT_EQ(5, d.integer);
}

// Catches a reader that ignores the incoming value or leaves it in place after taking it.
TEST(ReadString, TakesAndConsumesTheEventValueWithoutADefault)
{
    TData d = integerData(5);
    EXPECT_EQ("5", readString(d, TLink{}, Str()).str());
    EXPECT_EQ(tagNull, d.tag);
    EXPECT_EQ("", readString(d, TLink{}, Str()).str());
}

// Catches readers that fall back to the default when a connected input answers nothing.
TEST(ReadInteger, AConnectedInputThatAnswersNothingGivesZeroNotTheDefault)
{
    DispatchOn on;
    SilentValue silent;
    TData d = integerData(8);
    EXPECT_EQ(0, readInteger(d, silent.link(), 99));
    EXPECT_EQ(8, d.integer);
}

// Catches readers that take Break as a value instead of falling back exactly as if unconnected.
TEST(Readers, AnInputAnsweringBreakFallsBackToTheDefaultOrTheEvent)
{
    DispatchOn on;
    TData breakRecord;
    breakRecord.tag = tagBreak;
    FixedValue breaking(breakRecord);

    TData d = integerData(4);
    EXPECT_EQ(77, readInteger(d, breaking.link(), 77));
    EXPECT_EQ(4, readInteger(d, breaking.link(), 0));
    EXPECT_EQ(tagNull, d.tag);

    TData e = stringData("2.5");
    EXPECT_DOUBLE_EQ(2.5, readReal(e, breaking.link(), 0.0));
    EXPECT_EQ(3, breaking.pulls);
}

// Catches readers that take a chain's values out of order or run past its end.
TEST(ReadString, ConsumesAChainFromTheFront)
{
    ValueChain chain{integerData(1), stringData("x"), realData(2.5)};
    EXPECT_EQ("1", readString(chain.head, TLink{}, Str()).str());
    EXPECT_EQ("x", readString(chain.head, TLink{}, Str()).str());
    EXPECT_EQ("2.5", readString(chain.head, TLink{}, Str()).str());
    EXPECT_EQ("", readString(chain.head, TLink{}, Str()).str());
}

// Catches numeric readers that treat 0 as a default, or use the default on a NULL event wrongly.
TEST(ReadNumber, ZeroMeansNoDefaultAndANullEventGivesTheDefault)
{
    TData d = stringData("12");
    EXPECT_EQ(12, readInteger(d, TLink{}, 0));
    TData n;
    EXPECT_EQ(0, readInteger(n, TLink{}, 0));
    EXPECT_DOUBLE_EQ(1.5, readReal(n, TLink{}, 1.5));
    TData r = realData(0.25);
    EXPECT_DOUBLE_EQ(3.0, readReal(r, TLink{}, 3.0));
    EXPECT_EQ(tagReal, r.tag);
}

// Catches readData dropping the chain it takes, or leaving the event behind.
TEST(ReadData, TakesTheWholeEventChainOrTheDefault)
{
    DispatchOn on;
    ValueChain chain{integerData(1), integerData(2)};
    TData result;
    readData(chain.head, TLink{}, nullptr, result);
    EXPECT_EQ(1, result.integer);
    ASSERT_NE(nullptr, result.next);
    EXPECT_EQ(2, result.next->integer);
    EXPECT_EQ(tagNull, chain.head.tag);
    EXPECT_EQ(nullptr, chain.head.next);

    const TData fallback = stringData("f");
    TData d = integerData(3);
    readData(d, TLink{}, &fallback, result);
    EXPECT_EQ("f", toString(result).str());
    EXPECT_EQ(3, d.integer);

    FixedValue value(integerData(6));
    readData(d, value.link(), &fallback, result);
    EXPECT_EQ(6, result.integer);
}

// Catches readItem returning a chain instead of one value, or reading on past a NULL value.
TEST(ReadItem, TakesOneValueAndANullHeadEndsTheChain)
{
    ValueChain chain{integerData(1), stringData("x")};
    TData item;
    readItem(chain.head, TLink{}, nullptr, item);
    EXPECT_EQ(1, item.integer);
    EXPECT_EQ(nullptr, item.next);
    EXPECT_EQ("x", toString(chain.head).str());

    ValueChain nullFirst{nullData(), integerData(5)};
    readItem(nullFirst.head, TLink{}, nullptr, item);
    EXPECT_EQ(tagNull, item.tag);
    readItem(nullFirst.head, TLink{}, nullptr, item);
    EXPECT_EQ(tagNull, item.tag);
}

// Catches readStream taking a stream from a record of another tag, or ignoring its default.
TEST(ReadStream, TakesAStreamOnlyFromAStreamRecord)
{
    DispatchOn on;
    auto* stream = reinterpret_cast<Stream*>(std::uintptr_t{0x1000});
    TData d;
    makeStream(d, stream);
    EXPECT_EQ(stream, readStream(d, TLink{}, nullptr));
    EXPECT_EQ(tagNull, d.tag);

    TData text = stringData("x");
    EXPECT_EQ(nullptr, readStream(text, TLink{}, nullptr));
    EXPECT_EQ(tagString, text.tag);

    auto* fallback = reinterpret_cast<Stream*>(std::uintptr_t{0x2000});
    makeStream(d, stream);
    EXPECT_EQ(fallback, readStream(d, TLink{}, fallback));

    FixedValue notAStream(integerData(1));
    EXPECT_EQ(nullptr, readStream(d, notAStream.link(), nullptr));
    EXPECT_EQ(0, readIntegerFrom(TLink{}));
}

struct StartupCounter {
    int runs = 0;
    static void run(void* element) { ++static_cast<StartupCounter*>(element)->runs; }
};

struct RegisteringStartup {
    StartupCounter* later = nullptr;
    static void run(void* element)
    {
        addStartup(&StartupCounter::run, static_cast<RegisteringStartup*>(element)->later);
    }
};

// Catches a start-up run that misses routines registered while it runs, or runs them twice.
TEST(Startup, RunsRoutinesAddedDuringTheRunOnceAndEmptiesTheList)
{
    setStartupDone(false);
    StartupCounter counter;
    RegisteringStartup registering{&counter};
    addStartup(&RegisteringStartup::run, &registering);
    runStartup();
    EXPECT_EQ(1, counter.runs);
    EXPECT_TRUE(startupDone());
    runStartup();
    EXPECT_EQ(1, counter.runs);
    setStartupDone(false);
}

} // namespace
