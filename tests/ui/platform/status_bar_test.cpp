#include "ui/platform/control.h"

#include "tests/ui/platform/headless_fixture.h"
#include "ui/platform/controls.h"

namespace {

class StatusBarTest : public HeadlessTest {
protected:
    StatusBarTest()
    {
        form = createForm(nullptr);
        form->setStyle(0);
        form->setBounds(0, 0, 300, 200);
    }
    std::vector<int> edges() const
    {
        std::vector<int> rights;
        for (const auto& part : form->statusBar().parts)
            rights.push_back(part.right);
        return rights;
    }
    std::unique_ptr<Control> form;
};

// The bar appears on first use, in simple mode when the first text is the simple one, and takes
// its height from the client area.
TEST_F(StatusBarTest, FirstSimpleTextCreatesTheBarInSimpleMode)
{
    EXPECT_EQ(0, form->statusPartCount());
    EXPECT_FALSE(form->statusBar().exists);
    form->setStatusText(simplePartIndex, "ready");
    EXPECT_TRUE(form->statusBar().exists);
    EXPECT_TRUE(form->statusBar().simple);
    EXPECT_EQ("ready", form->statusBar().simpleText);
    EXPECT_EQ(0, form->statusPartCount());
    EXPECT_EQ(200 - statusBarHeight, form->clientSize().height);
}

// A part beyond the existing ones splits the width into equal parts, leaves simple mode, and keeps
// the texts already set.
TEST_F(StatusBarTest, PartsAreCreatedByIndex)
{
    form->setStatusText(simplePartIndex, "");
    form->setStatusText(2, "third");
    EXPECT_FALSE(form->statusBar().simple);
    EXPECT_EQ(3, form->statusPartCount());
    EXPECT_EQ((std::vector<int>{100, 200, -1}), edges());
    form->setStatusText(0, "first");
    form->setStatusPartEdge(0, 50);
    EXPECT_EQ((std::vector<int>{50, 200, -1}), edges());
    EXPECT_EQ("first", form->statusBar().parts[0].text);
    EXPECT_EQ("third", form->statusBar().parts[2].text);
}

// Indexes outside 0..255 name no part: they must not grow the bar or throw.
TEST_F(StatusBarTest, InvalidIndexesAreIgnored)
{
    form->setStatusText(-1, "x");
    form->setStatusText(256, "x");
    form->setStatusText(1 << 30, "x");
    form->setStatusPartEdge(5, 10);
    EXPECT_FALSE(form->statusBar().exists);
    EXPECT_EQ(0, form->statusPartCount());
}

} // namespace
