#include "elements/hub.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// As a link delivers to the hub: its last output is handed on by the emitting loop.
void distribute(THIHub& hub, TData& data) { emit(linkTo<&THIHub::distribute>(hub), data); }

// Notes its name in a shared log when an event reaches it.
struct Step {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void take(TData&) { log->push_back(name); }
    TLink link() { return linkTo<&Step::take>(*this); }
};

// Catches a hub with no outputs that touches anything, or one that stops at an unconnected output.
TEST(Hub, SkipsUnconnectedOutputsAndDoesNothingWithoutOutputs)
{
    DispatchOn on;
    THIHub empty;
    empty.setCount(0);
    TData d = integerData(1);
    distribute(empty, d);
    EXPECT_EQ(1, d.integer);

    std::vector<std::string> log;
    Step first{&log, "0"}, third{&log, "2"};
    THIHub hub;
    hub.setCount(3);
    hub.stepOut[0] = first.link();
    hub.stepOut[2] = third.link();
    distribute(hub, d);
    EXPECT_EQ((std::vector<std::string>{"0", "2"}), log);
}

// Consumes every value of what reaches it, then rewrites it.
struct Consumer {
    std::vector<std::string> read;
    void take(TData& data)
    {
        while (data.tag != tagNull)
            read.push_back(readString(data, TLink{}, Str()).str());
        makeString(data, "changed");
    }
};

// Catches a hub that hands every output the same record, so that one receiver's consumption
// or rewrite reaches the next receiver.
TEST(Hub, EveryOutputGetsItsOwnCopyOfTheChain)
{
    DispatchOn on;
    Consumer first, second;
    THIHub hub;
    hub.setCount(2);
    hub.stepOut[0] = linkTo<&Consumer::take>(first);
    hub.stepOut[1] = linkTo<&Consumer::take>(second);
    ValueChain chain{integerData(1), stringData("x")};
    distribute(hub, chain.head);
    EXPECT_EQ((std::vector<std::string>{"1", "x"}), first.read);
    EXPECT_EQ((std::vector<std::string>{"1", "x"}), second.read);
}

// Catches a hub that fires its outputs before the chain behind an earlier output has finished.
TEST(Hub, TheWholeChainBehindAnOutputEndsBeforeTheNextOutput)
{
    DispatchOn on;
    std::vector<std::string> log;
    Step innerA{&log, "inner 0"}, innerB{&log, "inner 1"}, last{&log, "outer 1"};
    THIHub inner;
    inner.setCount(2);
    inner.stepOut[0] = innerA.link();
    inner.stepOut[1] = innerB.link();
    THIHub outer;
    outer.setCount(2);
    outer.stepOut[0] = linkTo<&THIHub::distribute>(inner);
    outer.stepOut[1] = last.link();
    TData d;
    distribute(outer, d);
    EXPECT_EQ((std::vector<std::string>{"inner 0", "inner 1", "outer 1"}), log);
}

// Reaches its hub once more from inside the hub's first output.
struct Reentry {
    THIHub* hub = nullptr;
    std::vector<std::string>* log = nullptr;
    bool done = false;
    void take(TData& data)
    {
        log->push_back("0");
        if (std::exchange(done, true))
            return;
        TData again = data;
        distribute(*hub, again);
    }
};

// Catches a hub that keeps loop state in the element, so that a nested call disturbs the outer one.
TEST(Hub, ANestedCallRunsAllOutputsFromTheStartInsideTheOuterCall)
{
    DispatchOn on;
    std::vector<std::string> log;
    THIHub hub;
    hub.setCount(2);
    Reentry reentry{&hub, &log};
    Step second{&log, "1"};
    hub.stepOut[0] = linkTo<&Reentry::take>(reentry);
    hub.stepOut[1] = second.link();
    TData d;
    distribute(hub, d);
    EXPECT_EQ((std::vector<std::string>{"0", "0", "1", "1"}), log);
}

// Sends the record back into the hub until `left` runs out, as a counter loop through a hub does.
struct LoopBack {
    TLink hubInput;
    int left = 0;
    int passes = 0;
    const TLink* take(TData& data)
    {
        ++passes;
        if (left-- > 0)
            return forwardRecord(data, hubInput);
        return nullptr;
    }
};

// Catches a hub that calls its last output from inside its own frame: a loop of a million passes
// through it would then need a million nested frames and overflow the stack.
TEST(Hub, ALoopThroughTheLastOutputRunsInConstantStack)
{
    DispatchOn on;
    std::vector<std::string> log;
    Step first{&log, "0"};
    THIHub hub;
    hub.setCount(2);
    LoopBack loop{linkTo<&THIHub::distribute>(hub), 1'000'000};
    hub.stepOut[0] = first.link();
    hub.stepOut[1] = linkTo<&LoopBack::take>(loop);
    TData d = integerData(7);
    distribute(hub, d);
    EXPECT_EQ(1'000'001, loop.passes);
    EXPECT_EQ(1'000'001u, log.size());
}

// Looks at a record before acting, as a mask check does: an integer 1 goes on as it stands to
// `onward`, a 2 needs the point routine, anything else goes nowhere.
struct Looker {
    TLink onward;
    int points = 0;
    const TLink* look(const TData& data) const
    {
        if (data.tag == tagInteger && data.integer == 2)
            return &ownRecordNeeded;
        return data.tag == tagInteger && data.integer == 1 ? &onward : nullptr;
    }
    const TLink* take(TData& data)
    {
        ++points;
        makeString(data, "rewritten by the looker");
        return forwardRecord(data, onward);
    }
};

// A key that answers only on its turn, and whose onward receiver passes the turn on: a hub that
// looked along a run before delivering what the run found would see only the first turn.
struct TurnKey {
    int* turn;
    int id;
    TLink onward;
    const TLink* look(const TData&) const { return *turn == id ? &onward : nullptr; }
    const TLink* take(TData& data) { return *turn == id ? forwardRecord(data, onward) : nullptr; }
};

struct TurnPasser {
    int* turn;
    std::vector<int>* order;
    void take(TData&) { order->push_back((*turn)++); }
};

} // namespace

template <>
struct LookFor<&Looker::take> {
    static constexpr auto look = &Looker::look;
};
template <>
struct LookFor<&TurnKey::take> {
    static constexpr auto look = &TurnKey::look;
};

namespace {

// Catches a hub that hands a looking receiver's onward link its own record (a change made behind
// it would reach the next output), or that skips or repeats the point routine the look asks for.
TEST(Hub, AReceiverThatLooksFirstGetsACopyOnlyWhenItsRecordGoesOn)
{
    struct Case {
        std::int32_t value;
        std::vector<std::string> behind; // what the consumer behind the looker read
        int points;                      // the looker's point routine runs
    };
    const Case cases[] = {
        {1, {"1"}, 0},
        {2, {"rewritten by the looker"}, 1},
        {3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DispatchOn on;
        Consumer behind, next;
        Looker looker{linkTo<&Consumer::take>(behind)};
        THIHub hub;
        hub.setCount(2);
        hub.stepOut[0] = linkTo<&Looker::take>(looker);
        ASSERT_NE(nullptr, hub.stepOut[0].look);
        hub.stepOut[1] = linkTo<&Consumer::take>(next);
        TData d = integerData(c.value);
        distribute(hub, d);
        EXPECT_EQ(c.behind, behind.read);
        EXPECT_EQ(c.points, looker.points);
        EXPECT_EQ(std::vector<std::string>{std::to_string(c.value)}, next.read);
    }
}

// Catches a hub that runs the looks of several receivers in a row before it delivers what they
// answer, so that a delivery cannot change what a later look sees; or one that loses an output
// that follows a run of looks, or lets a run go on into its last output.
TEST(Hub, EachLookInARunSeesWhatTheOutputsBeforeItDelivered)
{
    for (const bool consumerBetween : {true, false}) {
        for (const int keys : {1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << keys << " keys, consumer between: " << consumerBetween);
            DispatchOn on;
            int turn = 0;
            std::vector<int> order;
            TurnPasser passer{&turn, &order};
            // Each key is followed by one whose turn never comes, so that a run goes on past
            // answers of nowhere, up to the consumer or the last output.
            std::vector<TurnKey> table(static_cast<std::size_t>(keys));
            TurnKey silent{&turn, -1, linkTo<&TurnPasser::take>(passer)};
            THIHub hub;
            hub.setCount(static_cast<std::uint8_t>(2 * keys + (consumerBetween ? 2 : 1)));
            for (int k = 0; k < keys; ++k) {
                table[static_cast<std::size_t>(k)] = {&turn, k, linkTo<&TurnPasser::take>(passer)};
                hub.stepOut[static_cast<std::size_t>(2 * k)] = linkTo<&TurnKey::take>(table[static_cast<std::size_t>(k)]);
                hub.stepOut[static_cast<std::size_t>(2 * k + 1)] = linkTo<&TurnKey::take>(silent);
            }
            Consumer between, behindLast;
            if (consumerBetween)
                hub.stepOut[static_cast<std::size_t>(2 * keys)] = linkTo<&Consumer::take>(between);
            // The last output is a key too, on its turn: it takes the hub's own record through its
            // point routine, once.
            TurnKey lastKey{&turn, keys, linkTo<&Consumer::take>(behindLast)};
            hub.stepOut.back() = linkTo<&TurnKey::take>(lastKey);
            TData d = integerData(9);
            distribute(hub, d);
            std::vector<int> expected(static_cast<std::size_t>(keys));
            for (int k = 0; k < keys; ++k)
                expected[static_cast<std::size_t>(k)] = k;
            EXPECT_EQ(expected, order);
            EXPECT_EQ(consumerBetween ? std::vector<std::string>{"9"} : std::vector<std::string>{}, between.read);
            EXPECT_EQ(std::vector<std::string>{"9"}, behindLast.read);
        }
    }
}

} // namespace
