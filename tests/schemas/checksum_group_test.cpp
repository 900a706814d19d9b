// The record checksum group: the ones' complement of the low byte of the sum of the body's bytes.

#include "schemas/checksum_group.h"
#include "schemas/main_form.h"
#include "tests/schemas/group_fixture.h"

#include <string>

namespace {

class ChecksumGroupTest : public GroupFixture {
protected:
    void SetUp() override { build(&createChecksumGroup, 1); }

    /// Everything the group sent out for one body.
    std::vector<std::string> run(const std::string& body)
    {
        exitProbes[0].seen.clear();
        forward(stringData(Str(body)), 0);
        return exitProbes[0].texts();
    }
};

struct ChecksumCase {
    std::string body;
    const char* checksum;
};

// Each row guards one part of the computation: low byte, digit tables, pair reading, 40-digit cut.
TEST_F(ChecksumGroupTest, LastTextIsTheChecksumOfTheWholeBody)
{
    const ChecksumCase cases[] = {
        {"130000" + std::string(32, '0'), "EC"},          // sum 0x13
        {"FFFF01", "00"},                                 // sum 0x1FF: three hexadecimal digits
        {"FF01", "FF"},                                   // sum 0x100
        {"1319FC" + std::string(32, 'F'), "E7"},          // sum 0x1118: four digits
        {"1319fc" + std::string(32, 'f'), "E7"},          // lower-case digits
        {std::string(40, '0') + "FF", "FF"},              // only the first 40 digits count
        {"0102F", "ED"},                                  // a leftover digit counts with its value
        {"0G", "FF"},                                     // a non-hexadecimal pair counts as its lead digit
        {"13" "1A00" "0123456789ABCDEF0123456789ABCDEF", "52"},
    };
    for (const auto& c : cases) {
        const auto sent = run(c.body);
        ASSERT_FALSE(sent.empty()) << c.body;
        EXPECT_EQ(c.checksum, sent.back()) << c.body;
    }
}

// The reset sends FF first; an empty body reads no pair and sends nothing else.
TEST_F(ChecksumGroupTest, EmptyBodySendsOnlyTheResetValue)
{
    EXPECT_EQ(std::vector<std::string>{"FF"}, run(""));
    EXPECT_EQ("FF", run("0000").front());
}

// Every run starts from a zero sum, whatever the previous body was.
TEST_F(ChecksumGroupTest, RunsDoNotDependOnEachOther)
{
    const std::string body = "13" "19FC" + std::string(32, '7');
    const std::string alone = run(body).back();
    run("FFFFFFFFFFFFFFFF");
    EXPECT_EQ(alone, run(body).back());
    EXPECT_EQ(alone, run(body).back()); // the same body twice in a row
}

// The group is sealed when built; a key of a digit table linked anew after a run gets its digit in
// the next run. Catches a table of the bytes a key acts on that outlives the link it was worked out
// from, which would drop the record.
TEST_F(ChecksumGroupTest, AKeyRelinkedAfterARunGetsItsDigit)
{
    EXPECT_TRUE(linksSealed());
    auto* group = dynamic_cast<TClassChildGroupBox_1AF8DC0*>(container->boundary()->group);
    ASSERT_NE(nullptr, group);
    EXPECT_EQ("EC", run("130000" + std::string(32, '0')).back());
    // The key of the low digit 3 gets a probe behind its unconnected no-match output: now every
    // other low digit concerns it too. The sums of the run are the reset's 0, then 0x13.
    Recorder probe;
    for (auto& entry : group->digitTables[1].entries)
        if (entry.key->mask() == "3")
            entry.key->noMatchOut = probe.link();
    EXPECT_EQ("EC", run("130000" + std::string(32, '0')).back());
    EXPECT_EQ(std::vector<std::string>{"0"}, probe.texts());
}

} // namespace
