#include "ui/elements/odialog.h"
#include "tests/support/points.h"
#include "tests/support/recording_backend.h"

#include <gtest/gtest.h>

namespace {

// The dialog must offer the filter pairs, start with the name read afresh each time, and keep
// the filter the user chose last.
TEST(ODialog, KeepsItsSettingsAndTheChosenFilter)
{
    DispatchOn on;
    RecordingBackend backend;
    THIODialog dialog;
    dialog.Filter = ".eep|*.eep|.bin|*.bin";
    dialog.Title = "Open Dialog";
    dialog.InitialDir = std::string("."); // assigned whole: g++ 12 -O3 warns falsely on "." (-Wrestrict)
    dialog.FileName = "nul";
    Recorder chosen, cancelled;
    dialog.fileNameOut = chosen.link();
    dialog.cancelOut = cancelled.link();

    backend.dialogAnswers.push_back({true, "/tmp/unit7.bin", 2});
    backend.dialogAnswers.push_back({false, "", 1});
    for (int i = 0; i < 2; ++i) {
        TData d;
        emit(linkTo<&THIODialog::execute>(dialog), d);
    }

    ASSERT_EQ(2u, backend.dialogs.size());
    const OpenDialogRequest& first = backend.dialogs[0];
    EXPECT_EQ("Open Dialog", first.title);
    EXPECT_EQ(".", first.startFolder);
    EXPECT_EQ("nul", first.initialName);
    ASSERT_EQ(2u, first.filters.size());
    EXPECT_EQ(".eep", first.filters[0].caption);
    EXPECT_EQ("*.eep", first.filters[0].pattern);
    EXPECT_EQ(".bin", first.filters[1].caption);
    EXPECT_EQ("*.bin", first.filters[1].pattern);
    EXPECT_EQ("nul", backend.dialogs[1].initialName);
    EXPECT_EQ(2, backend.dialogs[1].filterIndex);

    EXPECT_EQ(std::vector<std::string>{"/tmp/unit7.bin"}, chosen.texts());
    ASSERT_EQ(1u, cancelled.seen.size());
    EXPECT_EQ(tagNull, cancelled.seen[0].tag);
}

// The platform's name buffer holds 261 characters: a longer initial name is cut, not overrun.
TEST(ODialog, CutsALongInitialName)
{
    DispatchOn on;
    RecordingBackend backend;
    THIODialog dialog;
    dialog.FileName = std::string(300, 'a');
    TData d;
    emit(linkTo<&THIODialog::execute>(dialog), d);
    ASSERT_EQ(1u, backend.dialogs.size());
    EXPECT_EQ(261u, backend.dialogs[0].initialName.size());
}

} // namespace
