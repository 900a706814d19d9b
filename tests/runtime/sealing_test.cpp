#include "runtime/group.h"
#include "runtime/sealing.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Counts how often it was sealed and notes whether the session was sealed each time.
struct CountingSeals : Sealable {
    int seals = 0;
    TLink out;
    void seal() override
    {
        EXPECT_TRUE(linksSealed());
        ++seals;
    }
};

// A schema that wires its element, builds a nested schema in the middle of its own construction,
// and wires on after it, as the main schema builds its groups.
struct Inner : Schema {
    explicit Inner(CountingSeals& element, Recorder& sink)
    {
        element.out = sink.link();
        built();
    }
};

struct Outer : Schema {
    CountingSeals element;
    Recorder sink;
    std::unique_ptr<Inner> inner;
    bool sealedAfterInner = true;
    Outer()
    {
        inner = std::make_unique<Inner>(element, sink);
        sealedAfterInner = linksSealed();
        element.out = sink.link();
        built();
    }
};

// Catches a session sealed when a nested schema ends while the outer one still wires its links, a
// schema that never seals, and links or settings changed later that seal nothing anew.
TEST(Sealing, ASchemaIsSealedWhenItsConstructionEndsAndAgainOnEveryLaterChange)
{
    DispatchOn on;
    Outer outer;
    EXPECT_FALSE(outer.sealedAfterInner);
    EXPECT_TRUE(linksSealed());
    EXPECT_EQ(1, outer.element.seals);

    Recorder other;
    outer.element.out = other.link();
    EXPECT_EQ(2, outer.element.seals);
    derivedSettingChanged();
    EXPECT_EQ(3, outer.element.seals);

    // A schema built later, as a group built on first use: the session is unsealed while it is
    // built, and sealed once more when it ends.
    CountingSeals late;
    Recorder sink;
    Inner group(late, sink);
    EXPECT_TRUE(linksSealed());
    EXPECT_EQ(4, outer.element.seals);
    EXPECT_EQ(1, late.seals);
}

// Catches elements sealed without a schema's end or an explicit seal, and an element that outlives
// its session and then reaches into it (the sanitizer build sees that).
TEST(Sealing, WithoutASchemaOnlyAnExplicitSealSeals)
{
    std::unique_ptr<CountingSeals> survivor;
    {
        Dispatch session; // a session of its own, ended before the survivor
        enableDispatch();
        survivor = std::make_unique<CountingSeals>();
        CountingSeals element;
        Recorder sink;
        element.out = sink.link();
        derivedSettingChanged();
        EXPECT_FALSE(linksSealed());
        EXPECT_EQ(0, element.seals);
        sealLinks();
        EXPECT_EQ(1, element.seals);
        element.out = TLink();
        EXPECT_EQ(2, element.seals);
        EXPECT_EQ(2, survivor->seals);
    }
    EXPECT_FALSE(linksSealed());
    survivor.reset();
}

// A schema whose construction fails half-way.
struct Failing : Schema {
    CountingSeals element;
    Failing() { throw std::runtime_error("no window"); }
};

// Catches a schema whose failed construction still counts as being built: no schema built after
// it, nor an explicit seal, would seal the session again.
TEST(Sealing, AFailedSchemaLeavesLaterSchemasSealed)
{
    DispatchOn on;
    EXPECT_THROW(Failing(), std::runtime_error);
    CountingSeals element;
    Recorder sink;
    Inner later(element, sink);
    EXPECT_TRUE(linksSealed());
    EXPECT_EQ(1, element.seals);
}

} // namespace
