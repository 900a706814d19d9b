#include "elements/hub.h"

#include "elements/str_mask.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

void setHubOutputs(THIHub& hub, std::initializer_list<TLink> outputs)
{
    hub.setCount(static_cast<std::uint8_t>(outputs.size()));
    std::copy(outputs.begin(), outputs.end(), hub.stepOut.begin());
}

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

// Sends "b" to a hub whose first outputs are the keys "a" and "b" of a table, links key b's match
// output only after that delivery, and sends "b" again: the second must reach it, whether the links
// were sealed before the first delivery, between the two, or never. Catches a hub whose table of the
// bytes its keys act on outlives a link that changed after it was worked out.
TEST(Hub, AKeyLinkedAfterADeliveryGetsTheNextRecord)
{
    enum class Sealed { beforeFirst, betweenThem, never };
    for (const Sealed sealed : {Sealed::beforeFirst, Sealed::betweenThem, Sealed::never}) {
        SCOPED_TRACE(static_cast<int>(sealed));
        DispatchOn on;
        THIStrMask keyA, keyB;
        keyA.setMask("a");
        keyB.setMask("b");
        Recorder matchedA, matchedB, last;
        keyA.matchOut = matchedA.link();
        THIHub hub;
        hub.setCount(3);
        hub.stepOut[0] = linkTo<&THIStrMask::check>(keyA);
        hub.stepOut[1] = linkTo<&THIStrMask::check>(keyB);
        hub.stepOut[2] = last.link();
        if (sealed == Sealed::beforeFirst)
            sealLinks();
        emitString(linkTo<&THIHub::distribute>(hub), "b");
        if (sealed == Sealed::betweenThem)
            sealLinks();
        keyB.matchOut = matchedB.link();
        emitString(linkTo<&THIHub::distribute>(hub), "b");
        emitString(linkTo<&THIHub::distribute>(hub), "a");
        EXPECT_EQ(std::vector<std::string>{"b"}, matchedB.texts());
        EXPECT_EQ(std::vector<std::string>{"a"}, matchedA.texts());
        EXPECT_EQ((std::vector<std::string>{"b", "b", "a"}), last.texts());
    }
}

// Catches a hub that keeps the tables of an earlier count: outputs added after sealing are keys too.
TEST(Hub, OutputsAddedAfterSealingAreOfferedTheirBytes)
{
    DispatchOn on;
    THIStrMask keys[3];
    Recorder matched[3], last;
    for (std::size_t k = 0; k < 3; ++k) {
        keys[k].setMask(std::string(1, static_cast<char>('a' + k)));
        keys[k].matchOut = matched[k].link();
    }
    THIHub hub;
    setHubOutputs(hub, {linkTo<&THIStrMask::check>(keys[0]), last.link()});
    sealLinks();
    setHubOutputs(hub, {linkTo<&THIStrMask::check>(keys[0]), linkTo<&THIStrMask::check>(keys[1]),
                        linkTo<&THIStrMask::check>(keys[2]), last.link()});
    for (const char* text : {"a", "b", "c", "d"})
        emitString(linkTo<&THIHub::distribute>(hub), text);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(std::vector<std::string>{std::string(1, static_cast<char>('a' + k))}, matched[k].texts());
    EXPECT_EQ(4u, last.seen.size());
}

// A key's output that, when reached, links one of the hub's earlier outputs anew to a receiver
// without a byte look.
struct RelinkEarlier {
    THIHub* hub = nullptr;
    std::size_t output = 0;
    TLink to;
    std::vector<std::string>* log = nullptr;
    void take(TData&)
    {
        log->push_back("relink");
        hub->stepOut[output] = to;
    }
};

// Keys x, y, x and a last output; the second x's match links output 1 (key y, already passed by)
// anew to a plain receiver. The walk must go on after the second x, as a walk by index does: the
// plain receiver is behind it and gets nothing, and the second x is not reached again. Catches a
// walk by byte tables that, once the run is split by the relink, starts again from the split and
// hands the record to outputs it has passed, some of them a second time.
TEST(Hub, ARelinkOfAPassedOutputByAKeyLeavesTheWalkGoingForward)
{
    for (const bool sealed : {false, true}) {
        SCOPED_TRACE(sealed ? "sealed" : "never sealed");
        DispatchOn on;
        std::vector<std::string> log;
        Step firstX{&log, "x 0"}, plain{&log, "plain"}, last{&log, "last"};
        THIStrMask keys[3];
        THIHub hub;
        RelinkEarlier relink{&hub, 1, plain.link(), &log};
        keys[0].setMask("x");
        keys[1].setMask("y");
        keys[2].setMask("x");
        keys[0].matchOut = firstX.link();
        keys[2].matchOut = linkTo<&RelinkEarlier::take>(relink);
        setHubOutputs(hub, {linkTo<&THIStrMask::check>(keys[0]), linkTo<&THIStrMask::check>(keys[1]),
                            linkTo<&THIStrMask::check>(keys[2]), last.link()});
        if (sealed)
            sealLinks();
        emitString(linkTo<&THIHub::distribute>(hub), "x");
        EXPECT_EQ((std::vector<std::string>{"x 0", "relink", "last"}), log);
    }
}

// A hub of keys a, b, c and a last output is sealed; then key b is retuned to "c", or the hub is cut
// down to key a and the last output, where the session that sealed the hub cannot see it: after
// that session ended (the hub outlived it), or inside a session made within it on the same thread.
// A "c" must then reach what the hub holds now, as a walk by index would. Catches byte tables used
// while the thread's session is sealed although nothing worked them out after the change: a key
// skipped, or an output that was cut off called from beyond the end of the hub's outputs.
TEST(Hub, AChangeOutsideTheHubsSessionIsSeenByTheNextByte)
{
    enum class Where { afterItsSessionEnded, inANestedSession };
    enum class Change { retuneKeyB, cutToTwoOutputs };
    const struct {
        Where where;
        Change change;
        std::vector<std::string> expected;
    } cases[] = {
        {Where::afterItsSessionEnded, Change::retuneKeyB, {"b", "c", "last"}},
        {Where::afterItsSessionEnded, Change::cutToTwoOutputs, {"last"}},
        {Where::inANestedSession, Change::retuneKeyB, {"b", "c", "last"}},
        {Where::inANestedSession, Change::cutToTwoOutputs, {"last"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "where " << static_cast<int>(c.where) << ", change "
                                        << static_cast<int>(c.change));
        DispatchOn on;
        std::vector<std::string> log;
        Step matchedB{&log, "b"}, matchedC{&log, "c"}, last{&log, "last"};
        THIStrMask keys[3];
        for (std::size_t k = 0; k < 3; ++k)
            keys[k].setMask(std::string(1, static_cast<char>('a' + k)));
        keys[1].matchOut = matchedB.link();
        keys[2].matchOut = matchedC.link();
        std::unique_ptr<THIHub> hub;
        const auto build = [&] {
            hub = std::make_unique<THIHub>();
            setHubOutputs(*hub, {linkTo<&THIStrMask::check>(keys[0]), linkTo<&THIStrMask::check>(keys[1]),
                                 linkTo<&THIStrMask::check>(keys[2]), last.link()});
            sealLinks();
        };
        const auto change = [&] {
            if (c.change == Change::retuneKeyB)
                keys[1].setMask("c");
            else
                setHubOutputs(*hub, {linkTo<&THIStrMask::check>(keys[0]), last.link()});
        };
        if (c.where == Where::afterItsSessionEnded) {
            {
                Dispatch own;
                build();
            }
            sealLinks(); // the test's own session
            change();
        } else {
            build();
            Dispatch nested;
            change();
        }
        emitString(linkTo<&THIHub::distribute>(*hub), "c");
        EXPECT_EQ(c.expected, log);
    }
}

} // namespace
