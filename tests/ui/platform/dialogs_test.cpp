#include "ui/platform/dialogs.h"

#include "tests/ui/platform/headless_fixture.h"
#include "tests/support/scratch_folder.h"
#include "ui/platform/controls.h"

namespace {

using DialogsTest = HeadlessTest;

// The responder must see everything the box shows, and its answer must come back unchanged.
TEST_F(DialogsTest, MessageBoxGoesThroughTheResponder)
{
    auto form = createForm(nullptr);
    MessageBoxRequest seen;
    backend.setMessageBoxResponder([&](const MessageBoxRequest& r) {
        seen = r;
        return answer::no;
    });
    EXPECT_EQ(answer::no, messageBox(form.get(), "text", "caption", 0x24));
    EXPECT_EQ(form.get(), seen.owner);
    EXPECT_EQ("text", seen.text);
    EXPECT_EQ("caption", seen.caption);
    EXPECT_EQ(0x24u, seen.type);
    ASSERT_EQ(1u, backend.messageBoxes().size());
    EXPECT_EQ(answer::no, backend.messageBoxes()[0].answer);
}

// With nobody to answer, a box counts as not shown: 0, never a made-up OK.
TEST_F(DialogsTest, UnansweredMessageBoxAnswersZero)
{
    EXPECT_EQ(0, messageBox(nullptr, "t", "c", 0));
}

// A confirmed choice comes back as an absolute path and makes its folder current, so that the
// output file is written next to the dump; cancelling leaves the folder alone.
TEST_F(DialogsTest, ConfirmedOpenDialogChangesTheCurrentFolder)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "dumps");
    const std::filesystem::path dump = folder.path() / "dumps" / "unit7.eep";
    std::filesystem::current_path(folder.path());
    OpenDialogRequest seen;
    backend.setOpenDialogResponder([&](const OpenDialogRequest& r) {
        seen = r;
        return OpenDialogAnswer{true, "dumps/unit7.eep", 2};
    });
    OpenDialogRequest request{nullptr, "Open Dialog", parseFilter(".eep|*.eep|.bin|*.bin"), ".", "nul", 0};
    const OpenDialogAnswer answer = openFileDialog(request);
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(dump.string(), answer.path);
    EXPECT_EQ(2, answer.filterIndex);
    EXPECT_EQ(std::filesystem::canonical(dump.parent_path()), std::filesystem::current_path());
    EXPECT_EQ("Open Dialog", seen.title);
    EXPECT_EQ("nul", seen.initialName);
    EXPECT_EQ(".", seen.startFolder);

    backend.setOpenDialogResponder(nullptr);
    std::filesystem::current_path(folder.path());
    EXPECT_FALSE(openFileDialog(request).confirmed);
    EXPECT_EQ(std::filesystem::canonical(folder.path()), std::filesystem::current_path());
}

struct FilterCase {
    const char* filter;
    std::vector<std::pair<std::string, std::string>> pairs;
};

// The filter text pairs captions with patterns; a caption without a pattern is dropped.
TEST(ParseFilter, PairsCaptionsWithPatterns)
{
    const FilterCase cases[] = {
        {".eep|*.eep|.bin|*.bin", {{".eep", "*.eep"}, {".bin", "*.bin"}}},
        {"", {}},
        {"All|*.*|dangling", {{"All", "*.*"}}},
        {"|*.x", {{"", "*.x"}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& p : parseFilter(c.filter))
            pairs.emplace_back(p.caption, p.pattern);
        EXPECT_EQ(c.pairs, pairs) << c.filter;
    }
}

// The owner of boxes follows the application's forms, and the stored default without one.
TEST_F(DialogsTest, DialogOwnerFollowsTheActiveForm)
{
    auto fallback = createForm(nullptr);
    setDefaultOwner(fallback.get());
    EXPECT_EQ(fallback.get(), dialogOwner());

    createApplication();
    auto main = createForm(nullptr);
    auto second = createForm(nullptr);
    EXPECT_EQ(main.get(), dialogOwner()) << "the application's main form without an active form";
    application()->addForm(*second);
    EXPECT_EQ(second.get(), dialogOwner()) << "the first form in the list";
    main->setVisible(true);
    EXPECT_EQ(main.get(), dialogOwner()) << "the active form";
}

} // namespace
