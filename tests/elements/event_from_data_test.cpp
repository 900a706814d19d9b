#include "elements/event_from_data.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Catches a value read that answers before firing readOut, or answers garbage before any store.
TEST(EventFromData, AReadBeforeAnyStoreFiresReadOutAndAnswersNull)
{
    DispatchOn on;
    THIEventFromData element;
    Recorder reads;
    element.readOut = reads.link();
    TData answer = stringData("reader");
    pull(linkTo<&THIEventFromData::value>(element), answer);
    ASSERT_EQ(1u, reads.seen.size());
    EXPECT_EQ("reader", toString(reads.seen[0]).str());
    EXPECT_EQ(tagNull, answer.tag);
}

// Stores a fresh value into the element whenever readOut fires.
struct Refresher {
    THIEventFromData* element = nullptr;
    int value = 0;
    void take(TData&)
    {
        TData fresh = integerData(++value);
        element->store(fresh);
    }
};

// Catches an element that takes its answer before readOut has run to completion.
TEST(EventFromData, AReadAnswersWhatTheChainBehindReadOutStored)
{
    DispatchOn on;
    THIEventFromData element;
    Refresher refresher{&element};
    element.readOut = linkTo<&Refresher::take>(refresher);
    TData first, second;
    pull(linkTo<&THIEventFromData::value>(element), first);
    pull(linkTo<&THIEventFromData::value>(element), second);
    EXPECT_EQ(1, first.integer);
    EXPECT_EQ(2, second.integer);
}

// Catches store taking the incoming value although its data input is connected.
TEST(EventFromData, StoreWithAConnectedInputIgnoresTheIncomingValue)
{
    DispatchOn on;
    THIEventFromData element;
    FixedValue source(stringData("pulled"));
    element.valueIn = source.link();
    TData incoming = stringData("incoming");
    element.store(incoming);
    TData answer;
    element.value(answer);
    EXPECT_EQ("pulled", toString(answer).str());
}

// Catches an element that keeps pointers into the caller's chain instead of its own copy.
TEST(EventFromData, KeepsAPrivateCopyOfAStoredChain)
{
    DispatchOn on;
    THIEventFromData element;
    {
        ValueChain chain{integerData(1), stringData("two")};
        element.store(chain.head);
    }
    TData answer;
    element.value(answer);
    EXPECT_EQ(1, answer.integer);
    ASSERT_NE(nullptr, answer.next);
    EXPECT_EQ("two", toString(*answer.next).str());
}

// Catches a store that frees the element's old chain before copying a value that still lies in
// it, as when a read answer is stored straight back.
TEST(EventFromData, StoringItsOwnAnswerBackKeepsTheChain)
{
    DispatchOn on;
    THIEventFromData element;
    {
        ValueChain chain{integerData(1), stringData("two"), integerData(3)};
        element.store(chain.head);
    }
    TData answer;
    element.value(answer);
    element.store(answer);

    TData again;
    element.value(again);
    EXPECT_EQ(1, again.integer);
    ASSERT_NE(nullptr, again.next);
    EXPECT_EQ("two", toString(*again.next).str());
    ASSERT_NE(nullptr, again.next->next);
    EXPECT_EQ(3, again.next->next->integer);
}

// Reads the element's value once more from inside its own readOut.
struct NestedReader {
    THIEventFromData* element = nullptr;
    int calls = 0;
    void take(TData&)
    {
        if (++calls > 1)
            return;
        TData inner;
        element->value(inner);
    }
};

// Catches an element that cannot be read again while its own readOut is still running.
TEST(EventFromData, AReadInsideReadOutFiresReadOutAgain)
{
    DispatchOn on;
    THIEventFromData element;
    TData stored = stringData("kept");
    element.store(stored);
    NestedReader reader{&element};
    element.readOut = linkTo<&NestedReader::take>(reader);
    TData answer;
    element.value(answer);
    EXPECT_EQ(2, reader.calls);
    EXPECT_EQ("kept", toString(answer).str());
}

} // namespace
