#include "runtime/group.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The outer schema: it only carries the log the group writes to.
struct OuterSchema : Schema {
    std::vector<std::string> log;
};

// An inner element that notes its destruction.
struct Noted {
    std::vector<std::string>* log;
    std::string name;
    ~Noted() { log->push_back("destroyed " + name); }
};

// An inner element that reads a text through the boundary's data[0], with a default.
struct InnerReader {
    std::vector<std::string>* log;
    TLink textIn;
    void read(TData& data) { log->push_back("read " + readString(data, textIn, "default").str()); }
    static void start(void* self) { static_cast<InnerReader*>(self)->log->push_back("started"); }
};

// A small group: forward[0] leads straight out through exit[0]; forward[1] makes the reader
// read data[0]; the reader registers a start-up routine.
class TestGroup : public TClassMultiBase {
public:
    TestGroup(THIMultiElement* container, Schema* parent, Control* control)
        : TClassMultiBase(container, parent, control), log_(&static_cast<OuterSchema*>(parent)->log)
    {
        log_->push_back("built");
        first_ = new Noted{log_, "first"};
        reader_ = new InnerReader{log_, {}};
        addStartup(&InnerReader::start, reader_);
        edit_ = new THIEditMulti;
        edit_->setForwardCount(2);
        edit_->group = this;
        edit_->container = container;
        boundary = edit_;
        last_ = new Noted{log_, "last"};

        edit_->forwardOut[0] = linkTo<&THIEditMulti::exit>(*edit_, 0);
        edit_->forwardOut[1] = linkTo<&InnerReader::read>(*reader_);
        reader_->textIn = linkTo<&THIEditMulti::data>(*edit_, 0);
    }
    ~TestGroup() override
    {
        delete last_;
        delete edit_;
        delete reader_;
        delete first_;
        log_->push_back("group destroyed");
    }

private:
    std::vector<std::string>* log_;
    Noted* first_;
    InnerReader* reader_;
    THIEditMulti* edit_;
    Noted* last_;
};

class GroupFixture : public ::testing::Test {
protected:
    // The program has started unless a test says otherwise, so that the start routines of every
    // group run while the group still exists and none is left in the list afterwards.
    void SetUp() override { runStartup(); }
    void TearDown() override { setStartupDone(false); }

    // Builds a container the way an outer schema does, up to setting the creation routine.
    std::unique_ptr<THIMultiElement> makeContainer(std::uint8_t deferred, std::size_t dataInputs = 0)
    {
        auto container = std::make_unique<THIMultiElement>(nullptr);
        container->Deferred = deferred;
        container->parentSchema = &outer;
        container->setExitCount(1);
        container->setDataCount(dataInputs);
        container->exitOut[0] = exits.link();
        container->setCreationRoutine(&createGroup<TestGroup>);
        return container;
    }

    int count(const std::string& entry) const
    {
        return static_cast<int>(std::count(outer.log.begin(), outer.log.end(), entry));
    }

    DispatchOn on;
    OuterSchema outer;
    Recorder exits;
};

// Catches a container that waits for an event although the group is not deferred.
TEST_F(GroupFixture, WithoutDeferredTheGroupExistsOnceTheRoutineIsSet)
{
    auto container = makeContainer(0);
    EXPECT_NE(nullptr, container->boundary());
    EXPECT_EQ(1, count("built"));
}

// Catches a deferred container that builds early, builds twice, or drops the first event.
TEST_F(GroupFixture, ADeferredGroupIsBuiltByTheFirstEventWhichItThenDelivers)
{
    auto container = makeContainer(1);
    EXPECT_EQ(nullptr, container->boundary());
    EXPECT_EQ(0, count("built"));

    TData first = stringData("one");
    emit(linkTo<&THIMultiElement::forward>(*container, 0), first);
    TData second = stringData("two");
    emit(linkTo<&THIMultiElement::forward>(*container, 0), second);
    EXPECT_EQ(1, count("built"));
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), exits.texts());
}

// Catches start routines of a late group that never run, or run again at the next start-up.
TEST_F(GroupFixture, AGroupBuiltAfterStartUpRunsItsStartRoutinesAtOnceAndOnce)
{
    auto container = makeContainer(0);
    EXPECT_EQ(1, count("started"));
    EXPECT_TRUE(startupDone());
    runStartup();
    EXPECT_EQ(1, count("started"));
}

// Catches a group built before start-up whose routines run too early.
TEST_F(GroupFixture, AGroupBuiltBeforeStartUpWaitsForIt)
{
    setStartupDone(false);
    auto container = makeContainer(0);
    EXPECT_EQ(0, count("started"));
    runStartup();
    EXPECT_EQ(1, count("started"));
}

// Catches a boundary that answers NULL or garbage for an unconnected data input instead of Break,
// which would keep the inner reader from its default.
TEST_F(GroupFixture, AnUnconnectedDataInputLetsTheInnerReaderUseItsDefault)
{
    auto unconnected = makeContainer(0, 1);
    auto none = makeContainer(0, 0);
    auto connected = makeContainer(0, 1);
    FixedValue value(stringData("outer value"));
    connected->dataIn[0] = value.link();
    for (THIMultiElement* container : {unconnected.get(), none.get(), connected.get()}) {
        TData d;
        emit(linkTo<&THIMultiElement::forward>(*container, 1), d);
    }
    EXPECT_EQ(2, count("read default"));
    EXPECT_EQ(1, count("read outer value"));
}

// Catches a boundary that copies the record, or delivers it after forward has returned.
TEST_F(GroupFixture, AnEventLeavesAsTheSameRecordBeforeForwardReturns)
{
    auto container = makeContainer(0);
    TData d = stringData("body");
    container->forward(d, 0);
    ASSERT_EQ(1u, exits.records.size());
    EXPECT_EQ(&d, exits.records[0]);
    EXPECT_EQ("body", exits.texts()[0]);
}

// Catches a container that leaks its group, destroys it twice, or destroys it after itself.
TEST_F(GroupFixture, DestroyingTheContainerDestroysTheGroupOnce)
{
    auto container = makeContainer(0);
    container.reset();
    EXPECT_EQ(1, count("destroyed first"));
    EXPECT_EQ(1, count("destroyed last"));
    EXPECT_EQ(1, count("group destroyed"));

    auto neverBuilt = makeContainer(1);
    neverBuilt.reset();
    EXPECT_EQ(1, count("group destroyed"));
}

} // namespace
