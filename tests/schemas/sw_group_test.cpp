// The software-version group: the choice hands out the version's texts, then disables the group.

#include "base/resources.h"
#include "schemas/main_form.h"
#include "schemas/sw_group.h"
#include "tests/schemas/group_fixture.h"
#include "ui/platform/input.h"

namespace {

int lineCount(const std::string& text)
{
    int lines = text.empty() ? 0 : 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

class SwGroupTest : public GroupFixture {
protected:
    void SetUp() override
    {
        build(&createSwGroup, 3);
        group = dynamic_cast<TClassChildGroupBox_1AF88F0*>(container->boundary()->group);
        ASSERT_NE(nullptr, group);
    }
    Control& box() { return *group->groupBox->control(); }
    Control& button(int version) { return *group->versions[static_cast<std::size_t>(version)].button->control(); }
    int checked()
    {
        int count = 0;
        for (int v = 0; v < 3; ++v)
            count += button(v).checked();
        return count;
    }
    std::vector<std::string> exits()
    {
        std::vector<std::string> all;
        for (auto& probe : exitProbes)
            for (const auto& text : probe.texts())
                all.push_back(text);
        return all;
    }

    TClassChildGroupBox_1AF88F0* group = nullptr;
};

// Until the main schema enables it, no version can be chosen.
TEST_F(SwGroupTest, StartsDisabledWithNothingChosen)
{
    EXPECT_FALSE(box().enabled());
    EXPECT_EQ("Выберите SW", box().getText().str());
    for (int v = 0; v < 3; ++v) {
        EXPECT_TRUE(button(v).visible());
        EXPECT_TRUE(button(v).isShowing()) << v;
        EXPECT_FALSE(button(v).acceptsInput()) << v;
    }
    EXPECT_FALSE(group->clearButton->control()->isShowing());
    EXPECT_EQ(0, checked());
    userClick(button(0));
    EXPECT_TRUE(exits().empty());
}

struct ButtonPlace {
    const char* caption;
    int left;
};

// Catches a version button that moved, lost or changed its caption, or a version too many or too
// few: the window shows them as it always has, whatever table they are read from.
TEST_F(SwGroupTest, ButtonsStandInTheirPlaces)
{
    const ButtonPlace places[] = {{"01.03.09", 25}, {"01.04.02", 145}, {"01.04.03", 260}};
    ASSERT_EQ(std::size(places), group->versions.size());
    for (std::size_t v = 0; v < std::size(places); ++v) {
        Control& shown = button(static_cast<int>(v));
        EXPECT_EQ(places[v].caption, shown.getText().str());
        EXPECT_EQ(places[v].left, shown.getLeft()) << places[v].caption;
        EXPECT_EQ(20, shown.getTop()) << places[v].caption;
        EXPECT_EQ(65, shown.getWidth()) << places[v].caption;
        EXPECT_EQ(20, shown.getHeight()) << places[v].caption;
    }
    // The clearing button stands off the box.
    EXPECT_EQ(2000, group->clearButton->control()->getLeft());
}

struct VersionCase {
    int version;
    const char* head;
    const char* tail;
    const char* text;
};

// A choice sends head records, tail records and version text, once each and in this order, then
// disables the group so the choice cannot change.
TEST_F(SwGroupTest, ChoosingAVersionSendsItsTextsThenDisables)
{
    const VersionCase cases[] = {
        {0, "Str1", "Str2", "SW_01.03.09"},
        {1, "Str4", "Str5", "SW_01.04.02"},
        {2, "Str6", "Str7", "SW_01.04.03"},
    };
    for (const auto& c : cases) {
        for (auto& probe : exitProbes)
            probe.seen.clear();
        forward(nullData(), 0);
        ASSERT_TRUE(box().enabled());
        userClick(button(c.version));

        std::string tail(loadTextResource(c.tail));
        tail.resize(tail.size() - 2); // handed over without the final line break
        ASSERT_EQ(1u, exitProbes[0].seen.size());
        ASSERT_EQ(1u, exitProbes[1].seen.size());
        ASSERT_EQ(1u, exitProbes[2].seen.size());
        EXPECT_TRUE(exitProbes[0].texts()[0] == loadTextResource(c.head)) << c.version;
        EXPECT_TRUE(exitProbes[1].texts()[0] == tail) << c.version;
        EXPECT_EQ(c.text, exitProbes[2].texts()[0]);
        EXPECT_EQ(149, lineCount(exitProbes[0].texts()[0]));
        EXPECT_EQ(3169, lineCount(exitProbes[1].texts()[0]));
        EXPECT_FALSE(box().enabled());
        EXPECT_TRUE(button(c.version).checked());
        EXPECT_EQ(1, checked());
    }
}

// The reset clears the marks through the invisible button after the versions', and Integer 0 does
// nothing.
TEST_F(SwGroupTest, ClearingTheMarks)
{
    forward(nullData(), 0);
    userClick(button(1));
    forward(integerData(0), 1);
    EXPECT_TRUE(button(1).checked());
    forward(nullData(), 1);
    EXPECT_EQ(0, checked());
    EXPECT_EQ(3u, exits().size()); // the clearing itself sends nothing
}

// Enabling is idempotent; the third input disables, so the reset can lock the group.
TEST_F(SwGroupTest, EnablingAndDisabling)
{
    forward(nullData(), 0);
    forward(integerData(0), 0);
    EXPECT_TRUE(box().enabled());
    forward(nullData(), 2);
    EXPECT_FALSE(box().enabled());
    EXPECT_FALSE(button(0).acceptsInput());
    EXPECT_TRUE(exits().empty());
}

} // namespace
