// The program entry: the information switch and the normal start.

#include "app/session.h"
#include "app/program.h"
#include "runtime/link.h"
#include "ui/platform/application.h"
#include "ui/platform/headless/headless_backend.h"
#include "ui/platform/input.h"

#include <gtest/gtest.h>

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { backend.setMessageBoxResponder(answerEveryMessageBox(answer::ok)); }

    HeadlessBackend backend;
};

// "/ih" must show only the information box, with no owner, and build no window.
TEST_F(ProgramTest, InfoSwitchShowsOnlyTheInformationBox)
{
    const Session program(backend);
    EXPECT_EQ(0, runConverterProgram({"/ih", "more"}));
    ASSERT_EQ(1u, backend.messageBoxes().size());
    const auto& box = backend.messageBoxes()[0].request;
    EXPECT_EQ("Сделано в Velmar.", box.text);
    EXPECT_EQ("Velmar Info", box.caption);
    EXPECT_EQ(0u, box.type);
    EXPECT_EQ(nullptr, box.owner);
    EXPECT_EQ(nullptr, application());
}

// Only the exact first parameter "/ih" is the switch; anything else starts the converter (a name
// other than an option is the dump it opens).
TEST_F(ProgramTest, OtherParametersStartTheConverter)
{
    const std::vector<std::vector<std::string>> cases = {{"/IH"}, {"--", "/ih"}, {}};
    for (const auto& args : cases) {
        const Session program(backend);
        bool sawWindow = false;
        backend.post([&sawWindow] {
            Control* form = application() ? application()->mainForm() : nullptr;
            ASSERT_NE(nullptr, form);
            sawWindow = form->visible() && form->getText() == "Конвертер прошивок Ravovov";
            userClose(*form);
        });
        EXPECT_EQ(0, runConverterProgram(args));
        EXPECT_TRUE(sawWindow);
    }
    for (const auto& box : backend.messageBoxes())
        EXPECT_NE("Velmar Info", box.request.caption);
}

} // namespace
