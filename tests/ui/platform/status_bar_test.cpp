#include "ui/platform/control.h"

#include "tests/ui/platform/headless_fixture.h"
#include "ui/platform/controls.h"
#include "ui/platform/form_parts.h"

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
        for (const auto& part : form->formParts()->statusBar().parts())
            rights.push_back(part.right);
        return rights;
    }
    std::unique_ptr<Control> form;
};

// The bar appears on first use, in simple mode when the first text is the simple one, and takes
// its height from the client area.
TEST_F(StatusBarTest, FirstSimpleTextCreatesTheBarInSimpleMode)
{
    EXPECT_EQ(0, form->formParts()->statusBar().partCount());
    EXPECT_FALSE(form->formParts()->statusBar().exists());
    form->formParts()->statusBar().setText(simplePartIndex, "ready");
    EXPECT_TRUE(form->formParts()->statusBar().exists());
    EXPECT_TRUE(form->formParts()->statusBar().simple());
    EXPECT_EQ("ready", form->formParts()->statusBar().simpleText());
    EXPECT_EQ(0, form->formParts()->statusBar().partCount());
    EXPECT_EQ(200 - statusBarHeight, form->clientSize().height);
}

// A part beyond the existing ones splits the width into equal parts, leaves simple mode, and keeps
// the texts already set.
TEST_F(StatusBarTest, PartsAreCreatedByIndex)
{
    form->formParts()->statusBar().setText(simplePartIndex, "");
    form->formParts()->statusBar().setText(2, "third");
    EXPECT_FALSE(form->formParts()->statusBar().simple());
    EXPECT_EQ(3, form->formParts()->statusBar().partCount());
    EXPECT_EQ((std::vector<int>{100, 200, -1}), edges());
    form->formParts()->statusBar().setText(0, "first");
    form->formParts()->statusBar().setPartEdge(0, 50);
    EXPECT_EQ((std::vector<int>{50, 200, -1}), edges());
    EXPECT_EQ("first", form->formParts()->statusBar().parts()[0].text);
    EXPECT_EQ("third", form->formParts()->statusBar().parts()[2].text);
}

// Indexes outside 0..255 name no part: they must not grow the bar or throw.
TEST_F(StatusBarTest, InvalidIndexesAreIgnored)
{
    form->formParts()->statusBar().setText(-1, "x");
    form->formParts()->statusBar().setText(256, "x");
    form->formParts()->statusBar().setText(1 << 30, "x");
    form->formParts()->statusBar().setPartEdge(5, 10);
    EXPECT_FALSE(form->formParts()->statusBar().exists());
    EXPECT_EQ(0, form->formParts()->statusBar().partCount());
}

} // namespace
