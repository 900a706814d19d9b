// The converter end to end, driven as a user drives the window: choose the dump, pick the version,
// convert, confirm the final message. Whole output files are compared with an independent model.

#include "app/headless_converter.h"
#include "base/resources.h"
#include "schemas/main_form.h"
#include "schemas/sw_group.h"
#include "base/record_sets.h"
#include "base/system_calls.h"
#include "tests/support/installed_sets.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"
#include "ui/platform/focus.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/input.h"
#include "ui/platform/progress_part.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct VersionSets {
    const char* head;
    const char* tail;
    const char* prefix;
};
const VersionSets versionSets[] = {
    {"Str1", "Str2", "SW_01.03.09_"},
    {"Str4", "Str5", "SW_01.04.02_"},
    {"Str6", "Str7", "SW_01.04.03_"},
};

std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

class ConverterTest : public ::testing::Test {
protected:
    fs::path writeDump(const std::string& name, const std::string& bytes)
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string expected(const std::string& dump, int version) const
    {
        return expectedOutput(dump, loadTextResource(versionSets[version].head),
                              loadTextResource(versionSets[version].tail));
    }
    // The open dialog moves the current folder into the test's folder; the scratch folder moves
    // it back before it goes.
    ScratchFolder scratch;
    const fs::path folder = scratch.path();
};

// Every byte of the output depends on the dump's length: filler, cut-off and the records' data.
TEST_F(ConverterTest, WritesTheExactFileForEveryDumpLength)
{
    HeadlessConverter converter;
    for (const std::size_t size : {0u, 1u, 1000u, 8188u, 8192u, 10000u}) {
        const std::string bytes = randomBytes(size, static_cast<unsigned>(size));
        const fs::path dump = writeDump("unit" + std::to_string(size) + ".eep", bytes);
        const auto result = converter.convert(dump, 0);
        ASSERT_TRUE(result.converted) << size << ": " << result.failure;
        EXPECT_EQ(folder / ("SW_01.03.09_unit" + std::to_string(size) + ".s19"), result.output);
        EXPECT_TRUE(readFile(result.output) == expected(bytes, 0)) << "dump of " << size << " bytes";
    }
}

// Each version must bring its own head and tail records and its own name.
TEST_F(ConverterTest, EachVersionUsesItsOwnRecordSets)
{
    HeadlessConverter converter;
    const std::string bytes = randomBytes(8192, 7);
    const fs::path dump = writeDump("unit7.eep", bytes);
    for (int version = 0; version < 3; ++version) {
        const auto result = converter.convert(dump, version);
        ASSERT_TRUE(result.converted) << result.failure;
        EXPECT_EQ(folder / (std::string(versionSets[version].prefix) + "unit7.s19"), result.output);
        EXPECT_TRUE(readFile(result.output) == expected(bytes, version)) << version;
    }
}

// The output is named from the dump's name up to its first dot, and lands beside the dump.
TEST_F(ConverterTest, NamesTheOutputAfterTheDump)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.b.c.eep", "SW_01.03.09_a.s19"},
        {"dump", "SW_01.03.09_dump.s19"},
        {"my dump.bin", "SW_01.03.09_my dump.s19"},
        {"прошивка 2.eep", "SW_01.03.09_прошивка 2.s19"},
        {"%1 and %%.eep", "SW_01.03.09_%1 and %%.s19"},
        {"n%2.eep", "SW_01.03.09_n%2.s19"},
        {"%3%10%.eep", "SW_01.03.09_%3%10%.s19"},
        {"-lead.eep", "SW_01.03.09_-lead.s19"},
        {"unit 12:30.eep", "SW_01.03.09_unit 12:30.s19"},
        {"a\\b.eep", "SW_01.03.09_a\\b.s19"},
    };
    HeadlessConverter converter;
    for (const auto& [dumpName, outputName] : cases) {
        const auto result = converter.convert(writeDump(dumpName, "\x01\x02"), 0);
        ASSERT_TRUE(result.converted) << dumpName << ": " << result.failure;
        EXPECT_EQ(folder / outputName, result.output) << dumpName;
        EXPECT_TRUE(fs::exists(result.output)) << dumpName;
        // The placeholder record sets add their warning behind the message's own text.
        const std::string done = "Ура!!: Фаил с именем " + std::string(outputName) + " сохранен в папку с прошивкой";
        EXPECT_EQ(done, result.messages.back().substr(0, done.size()));
    }
}

// Catches a final message that says less than the command line: a dump that is not 8192 bytes
// long is warned about in the window too, with the size that was really read.
TEST_F(ConverterTest, TheFinalMessageWarnsAboutTheDumpsSize)
{
    struct Row {
        std::size_t size;
        std::string warning; // empty when none
    };
    const Row rows[] = {
        {8192, ""},
        {0, "Внимание: прошивка длиной 0 байт, а не 8192: недостающие байты записаны как FF."},
        {1000, "Внимание: прошивка длиной 1000 байт, а не 8192: недостающие байты записаны как FF."},
        {8193, "Внимание: прошивка длиной 8193 байт, а не 8192: преобразованы только её первые 8188 байт."},
    };
    HeadlessConverter converter;
    for (const auto& row : rows) {
        const auto result = converter.convert(writeDump("unit.eep", randomBytes(row.size, 3)), 0);
        ASSERT_TRUE(result.converted) << row.size << ": " << result.failure;
        const std::string done = "Ура!!: Фаил с именем SW_01.03.09_unit.s19 сохранен в папку с прошивкой";
        const std::string& message = result.messages.back();
        EXPECT_EQ(0u, message.find(row.warning.empty() ? done + "\n\nВнимание: для версии" : done + "\n\n" + row.warning))
            << row.size << ": " << message;
    }
}

// Dumps named by the time of day differ only after a ":"; each must keep its own output.
TEST_F(ConverterTest, DumpsNamedByTimeOfDayGetOutputsOfTheirOwn)
{
    HeadlessConverter converter;
    const std::string early = randomBytes(8192, 12), late = randomBytes(8192, 13);
    const auto first = converter.convert(writeDump("unit 12:30.eep", early), 0);
    const auto second = converter.convert(writeDump("unit 13:30.eep", late), 0);
    ASSERT_TRUE(first.converted && second.converted) << first.failure << second.failure;
    EXPECT_NE(first.output, second.output);
    EXPECT_TRUE(readFile(first.output) == expected(early, 0));
    EXPECT_TRUE(readFile(second.output) == expected(late, 0));
}

// A relative dump path must be resolved where the user gave it, even though the open dialog
// moves the current folder.
TEST_F(ConverterTest, ResolvesRelativeDumpPathsFromTheStartFolder)
{
    const fs::path start = fs::current_path();
    fs::create_directories(folder / "sub");
    writeDump("sub/one.eep", "1");
    writeDump("two.eep", "2");
    fs::current_path(folder);
    {
        HeadlessConverter converter;
        EXPECT_TRUE(converter.convert("sub/one.eep", 0).converted);
        EXPECT_TRUE(converter.convert("two.eep", 0).converted);
    }
    EXPECT_EQ(folder, fs::current_path());
    fs::current_path(start);
    EXPECT_TRUE(fs::exists(folder / "sub" / "SW_01.03.09_one.s19"));
    EXPECT_TRUE(fs::exists(folder / "SW_01.03.09_two.s19"));
}

// A dump that cannot be read must be reported, and no output may be written from filler alone.
TEST_F(ConverterTest, NeverWritesAnOutputWithoutALoadedDump)
{
    ::mkfifo((folder / "pipe.eep").c_str(), 0600);
    fs::create_directories(folder / "folder.eep");
    const std::pair<fs::path, std::string> cases[] = {
        {folder / "missing.eep", "File <" + (folder / "missing.eep").string() + "> not found!"},
        {folder / "folder.eep", "File <" + (folder / "folder.eep").string() + "> not found!"},
        {folder / "pipe.eep", "File <" + (folder / "pipe.eep").string() + "> is not a regular file!"},
        {"/dev/zero", "File </dev/zero> is not a regular file!"},
    };
    HeadlessConverter converter;
    for (const auto& [dump, message] : cases) {
        const auto result = converter.convert(dump, 0);
        EXPECT_FALSE(result.converted) << dump;
        EXPECT_EQ(message, result.failure) << dump;
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ("File stream Error: " + message, result.messages.front());
        EXPECT_FALSE(converter.schema().convertButton->control()->enabled());
    }
    EXPECT_EQ((std::vector<std::string>{"folder.eep", "pipe.eep"}), scratch.names());
}

// The first read of the dump fails with EIO.
bool dumpReadFailed = false;
sys::Fault failTheDumpsRead(const char* call)
{
    if (std::strcmp(call, "read") != 0 || dumpReadFailed)
        return {};
    dumpReadFailed = true;
    return {sys::Fault::fail, EIO};
}

// Catches a dump whose read fails being converted from what was read before the failure (FF
// filler for the rest), as it was when the file's stated size decided how much to read.
TEST_F(ConverterTest, ADumpWhoseReadFailsIsReportedWithTheSystemsReason)
{
    const fs::path dump = writeDump("unit7.eep", randomBytes(8192, 4));
    HeadlessConverter converter;
    dumpReadFailed = false;
    sys::setFaultHook(failTheDumpsRead);
    const auto result = converter.convert(dump, 0);
    sys::setFaultHook(nullptr);
    EXPECT_FALSE(result.converted);
    EXPECT_EQ("File <" + dump.string() + "> cannot be read: Input/output error!", result.failure);
    EXPECT_FALSE(fs::exists(folder / "SW_01.03.09_unit7.s19"));
}

// Catches a dump name simplified as text: through a link, "link/.." is the folder above the link's
// target, so the dump is read there and its output written there, as the system resolves it.
TEST_F(ConverterTest, ANameThroughALinkIsResolvedAsTheSystemResolvesIt)
{
    fs::create_directories(folder / "real/sub");
    fs::create_symlink("real/sub", folder / "link");
    const std::string there = randomBytes(8192, 5), here = randomBytes(8192, 6);
    writeDump("real/x.eep", there);
    writeDump("x.eep", here);
    HeadlessConverter converter;
    const auto result = converter.convert(folder / "link/../x.eep", 0);
    ASSERT_TRUE(result.converted) << result.failure;
    EXPECT_EQ(fs::canonical(folder) / "real/SW_01.03.09_x.s19", result.output);
    EXPECT_TRUE(readFile(result.output) == expected(there, 0));
    EXPECT_FALSE(fs::exists(folder / "SW_01.03.09_x.s19"));
}

// A failed save must be reported as such, leave neither output nor temporary file, and reset the
// window so that a second press of the button cannot run the record loop on used counters.
TEST_F(ConverterTest, ReportsAFailedSaveInsteadOfSuccess)
{
    const fs::path dump = writeDump("unit7.eep", randomBytes(8192, 3));
    fs::create_directories(folder / "SW_01.03.09_unit7.s19"); // a folder where the file should go
    HeadlessConverter converter;
    const auto result = converter.convert(dump, 0);
    EXPECT_FALSE(result.converted);
    ASSERT_FALSE(result.messages.empty());
    for (const auto& message : result.messages)
        EXPECT_EQ(std::string::npos, message.find("Ура!!")) << message;
    EXPECT_NE(std::string::npos, result.failure.find("SW_01.03.09_unit7.s19")) << result.failure;
    EXPECT_EQ((std::vector<std::string>{"SW_01.03.09_unit7.s19", "unit7.eep"}), scratch.names());
    EXPECT_TRUE(fs::is_directory(folder / "SW_01.03.09_unit7.s19"));
    EXPECT_FALSE(converter.schema().convertButton->control()->enabled());

    fs::remove(folder / "SW_01.03.09_unit7.s19");
    const auto retry = converter.convert(dump, 0);
    ASSERT_TRUE(retry.converted) << retry.failure;
    EXPECT_TRUE(readFile(retry.output) == expected(readFile(dump), 0));
}

// Catches success judged by the caption of the box that follows the save: when the final message
// and the error box carry one caption, only the save itself can tell a written file from a failed one.
TEST_F(ConverterTest, TheSaveTellsSuccessWhateverTheCaptionsSay)
{
    const fs::path dump = writeDump("unit7.eep", randomBytes(8192, 3));
    const fs::path output = folder / "SW_01.03.09_unit7.s19";
    for (const bool saveFails : {true, false}) {
        SCOPED_TRACE(saveFails ? "failed save" : "written file");
        if (saveFails)
            fs::create_directories(output); // a folder where the file should go
        else
            fs::remove(output);
        HeadlessConverter converter;
        converter.schema().doneMessage->Caption = "Готово";
        converter.schema().saveErrorMessage->Caption = "Готово";
        const auto result = converter.convert(dump, 0);
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ(0u, result.messages.back().rfind("Готово: ", 0)) << result.messages.back();
        EXPECT_EQ(!saveFails, result.converted) << result.failure;
        if (saveFails) {
            EXPECT_TRUE(result.output.empty()) << result.output;
            EXPECT_NE(std::string::npos, result.failure.find("SW_01.03.09_unit7.s19")) << result.failure;
            EXPECT_TRUE(fs::is_directory(output));
        } else {
            EXPECT_EQ(output, result.output);
            EXPECT_TRUE(result.failure.empty()) << result.failure;
            EXPECT_TRUE(readFile(output) == expected(readFile(dump), 0));
        }
    }
}

// An output the user made read-only must stay as it is, and the window must say why in its error box,
// in the language of the box's caption; the command line gets the reason in its own.
TEST_F(ConverterTest, ReportsARefusedReadOnlyOutput)
{
    const fs::path dump = writeDump("unit7.eep", randomBytes(8192, 4));
    const fs::path output = folder / "SW_01.03.09_unit7.s19";
    std::ofstream(output) << "kept";
    fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    HeadlessConverter converter;
    const auto result = converter.convert(dump, 0);
    EXPECT_FALSE(result.converted);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ("Ошибка сохранения: Не удалось сохранить «SW_01.03.09_unit7.s19»: файл только для чтения",
              result.messages.back());
    EXPECT_EQ("Cannot save \"SW_01.03.09_unit7.s19\": it is read-only", result.failure);
    EXPECT_EQ("kept", readFile(output));
    EXPECT_EQ((std::vector<std::string>{"SW_01.03.09_unit7.s19", "unit7.eep"}), scratch.names());
}

// A dump named like its own output must not be replaced by it, in the window as on the command line.
TEST_F(ConverterTest, NeverReplacesTheDumpItself)
{
    const std::string bytes = randomBytes(8192, 9);
    const fs::path dump = writeDump("SW_01.03.09_SW_01.s19", bytes);
    HeadlessConverter converter;
    const auto result = converter.convert(dump, 0);
    EXPECT_FALSE(result.converted);
    EXPECT_EQ("Cannot save \"SW_01.03.09_SW_01.s19\": it is the dump being converted", result.failure);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ("Ошибка сохранения: Не удалось сохранить «SW_01.03.09_SW_01.s19»: это конвертируемая прошивка",
              result.messages.back());
    EXPECT_TRUE(readFile(dump) == bytes);
    EXPECT_EQ(std::vector<std::string>{"SW_01.03.09_SW_01.s19"}, scratch.names());
}

// An existing output is replaced whole, never appended to or left half-written.
TEST_F(ConverterTest, ReplacesAnExistingOutput)
{
    const fs::path dump = writeDump("unit7.eep", randomBytes(100, 5));
    std::ofstream(folder / "SW_01.03.09_unit7.s19") << std::string(500000, 'x');
    HeadlessConverter converter;
    const auto result = converter.convert(dump, 0);
    ASSERT_TRUE(result.converted);
    EXPECT_TRUE(readFile(result.output) == expected(readFile(dump), 0));
    EXPECT_EQ((std::vector<std::string>{"SW_01.03.09_unit7.s19", "unit7.eep"}), scratch.names());
}

// Converting must never change the dump it reads.
TEST_F(ConverterTest, LeavesTheDumpUnchanged)
{
    const std::string bytes = randomBytes(8192, 11);
    const fs::path dump = writeDump("unit7.eep", bytes);
    HeadlessConverter converter;
    ASSERT_TRUE(converter.convert(dump, 0).converted);
    EXPECT_TRUE(readFile(dump) == bytes);
}

class UserFlowTest : public ConverterTest {
protected:
    void SetUp() override
    {
        converter = std::make_unique<HeadlessConverter>();
        schema = &converter->schema();
        group = dynamic_cast<TClassChildGroupBox_1AF88F0*>(schema->swGroup->boundary()->group);
        ASSERT_NE(nullptr, group);
    }
    void TearDown() override { converter.reset(); }
    std::string status() const { return form().formParts()->statusBar().simpleText(); }
    Control& form() const { return *schema->mainForm->control(); }
    bool groupEnabled() const { return group->groupBox->control()->enabled(); }
    bool convertEnabled() const { return schema->convertButton->control()->enabled(); }
    int checkedVersions() const
    {
        int checked = 0;
        for (const auto& version : group->versions)
            checked += version.button->control()->checked();
        return checked;
    }

    std::unique_ptr<HeadlessConverter> converter;
    TClassMainForm_1A87830* schema = nullptr;
    TClassChildGroupBox_1AF88F0* group = nullptr;
};

// The window opens in the state that only lets the user choose a dump.
TEST_F(UserFlowTest, StartsWaitingForADump)
{
    EXPECT_EQ("Конвертер прошивок Ravovov", form().getText().str());
    EXPECT_EQ("Выберите прошивку", status());
    EXPECT_FALSE(convertEnabled());
    EXPECT_FALSE(groupEnabled());
    EXPECT_TRUE(group->versions[0].button->control()->visible());
    EXPECT_EQ(0, checkedVersions());
    EXPECT_TRUE(form().visible());
    EXPECT_EQ((1920 - 373) / 2, form().getLeft());
    EXPECT_EQ((1080 - 201) / 2, form().getTop());
}

// Each step must leave the window in the state that allows exactly the next step.
TEST_F(UserFlowTest, StepsThroughChooseVersionConvertAndReset)
{
    const std::string bytes = randomBytes(8192, 1);
    const fs::path dump = writeDump("unit7.eep", bytes);
    fs::create_directories(folder / "elsewhere");
    fs::current_path(folder / "elsewhere");

    converter->choose(dump);
    EXPECT_TRUE(converter->messageBoxes().empty());
    EXPECT_EQ(fs::canonical(folder), fs::canonical(fs::current_path())); // the dialog moved it
    EXPECT_EQ("unit7.eep", schema->nameEdit->control()->getText().str());
    EXPECT_EQ(dump.string(), schema->pathEdit->control()->getText().str());
    EXPECT_EQ("Выберите SW", status());
    EXPECT_TRUE(groupEnabled());
    EXPECT_FALSE(convertEnabled());

    ASSERT_TRUE(converter->pickVersion(0));
    EXPECT_EQ("Нажмите на кнопку", status());
    EXPECT_TRUE(convertEnabled());
    EXPECT_FALSE(groupEnabled());
    EXPECT_TRUE(group->versions[0].button->control()->checked());
    EXPECT_EQ(1, checkedVersions());

    int progressAtMessage = 0;
    std::string statusAtMessage;
    converter->onMessageBox = [&](const MessageBoxRequest&) {
        progressAtMessage = schema->progressBar->control()->progress()->position();
        statusAtMessage = status();
    };
    ASSERT_TRUE(converter->pressConvert());
    ASSERT_EQ(1u, converter->messageBoxes().size());
    const MessageBoxRequest& box = converter->messageBoxes()[0];
    EXPECT_EQ("Ура!!", box.caption);
    EXPECT_EQ(0u, box.text.rfind("Фаил с именем SW_01.03.09_unit7.s19 сохранен в папку с прошивкой\n\nВнимание", 0));
    EXPECT_EQ(0u, box.type);
    EXPECT_EQ(&form(), box.owner);
    EXPECT_EQ("Ждите.......", statusAtMessage);
    EXPECT_EQ(2 + 513, progressAtMessage); // one advance per record and one for the discarded 927th
    EXPECT_TRUE(readFile(folder / "SW_01.03.09_unit7.s19") == expected(bytes, 0));

    // Confirming the message resets the window; with the buffer emptied, no version can be chosen.
    EXPECT_EQ("Выберите прошивку", status());
    EXPECT_FALSE(convertEnabled());
    EXPECT_FALSE(groupEnabled());
    EXPECT_EQ(0, checkedVersions());
    EXPECT_EQ("", schema->nameEdit->control()->getText().str());
    EXPECT_EQ(2, schema->progressBar->control()->progress()->position());
    EXPECT_FALSE(converter->pickVersion(0));
    EXPECT_FALSE(converter->pressConvert());
}

// Cancelling the dialog must not try to load whatever the hidden path field still holds.
TEST_F(UserFlowTest, CancellingTheDialogLoadsNothing)
{
    converter->chooseAndCancel();
    EXPECT_TRUE(converter->messageBoxes().empty());
    EXPECT_FALSE(groupEnabled());
    EXPECT_EQ("Выберите прошивку", status());

    converter->choose(writeDump("unit7.eep", "abc"));
    EXPECT_TRUE(groupEnabled());
    converter->chooseAndCancel(); // the reset of the new choice empties the buffer again
    EXPECT_TRUE(converter->messageBoxes().empty());
    EXPECT_FALSE(groupEnabled());
    EXPECT_EQ("", schema->nameEdit->control()->getText().str());
}

// A second choice replaces the first: the file uses the last version chosen.
TEST_F(UserFlowTest, TheLastVersionChosenWins)
{
    const std::string bytes = randomBytes(8192, 2);
    const fs::path dump = writeDump("unit7.eep", bytes);
    converter->choose(dump);
    ASSERT_TRUE(converter->pickVersion(0));
    // The group disabled itself; the main schema can still enable it again.
    TData any;
    schema->swGroup->forward(any, 0);
    ASSERT_TRUE(converter->pickVersion(2));
    EXPECT_EQ(1, checkedVersions());
    ASSERT_TRUE(converter->pressConvert());
    EXPECT_TRUE(readFile(folder / "SW_01.04.03_unit7.s19") == expected(bytes, 2));
    EXPECT_FALSE(fs::exists(folder / "SW_01.03.09_unit7.s19"));
}

// Installed record sets for the tests of one fixture: --records points at a folder of its own.
class InstalledSetsFlowTest : public UserFlowTest {
protected:
    // The converter is made by each test, once the sets it installs are in place.
    void SetUp() override {}
    void start()
    {
        converter = std::make_unique<HeadlessConverter>(folder / "records");
        schema = &converter->schema();
        group = dynamic_cast<TClassChildGroupBox_1AF88F0*>(schema->swGroup->boundary()->group);
    }
};

// Catches a final message that differs from the window's own text when real sets are installed,
// a placeholder warning that is missing (also for installed copies of the placeholders), and
// installed sets that do not reach the file.
TEST_F(InstalledSetsFlowTest, TheFinalMessageWarnsOnlyAboutPlaceholders)
{
    const std::string head = alteredRecordSet(loadTextResource("Str4")), tail = alteredRecordSet(loadTextResource("Str5"));
    installRecordSets(folder / "records", "01.04.02", head, tail);
    installRecordSets(folder / "records", "01.03.09", std::string(loadTextResource("Str1")),
                      std::string(loadTextResource("Str2")));
    start();
    const std::string bytes = randomBytes(8192, 8);
    const fs::path dump = writeDump("unit7.eep", bytes);
    struct Row {
        int version;
        bool warns;
        std::string file;
    };
    const Row rows[] = {
        {1, false, expectedOutput(bytes, head, tail)},
        {0, true, expected(bytes, 0)},
    };
    for (const auto& row : rows) {
        const auto result = converter->convert(dump, row.version);
        ASSERT_TRUE(result.converted) << result.failure;
        const std::string done = "Ура!!: Фаил с именем " + result.output.filename().string() + " сохранен в папку с прошивкой";
        if (row.warns) {
            EXPECT_EQ(0u, result.messages.back().find(done + "\n\nВнимание: для версии 01.03.09 установлены только встроенные заготовки"));
            EXPECT_NE(std::string::npos, result.messages.back().find("ravconv-cli --import-records --sw 01.03.09"));
        } else {
            EXPECT_EQ(done, result.messages.back());
        }
        EXPECT_TRUE(readFile(result.output) == row.file) << row.version;
    }
}

// Catches damaged sets that are replaced by the placeholders in the window: the choice must show
// the fault and leave the convert button disabled, so that nothing is written.
TEST_F(InstalledSetsFlowTest, DamagedSetsShowTheirFaultAndWriteNothing)
{
    const std::string head(loadTextResource("Str1"));
    installRecordSets(folder / "records", "01.03.09", head.substr(0, head.rfind("\r\n")), std::string(loadTextResource("Str2")));
    start();
    converter->choose(writeDump("unit7.eep", randomBytes(8192, 9)));
    ASSERT_TRUE(converter->pickVersion(0));
    ASSERT_EQ(1u, converter->messageBoxes().size());
    EXPECT_EQ("Ошибка наборов записей", converter->messageBoxes()[0].caption);
    EXPECT_EQ("Cannot use the record sets of 01.03.09: " + (folder / "records/01.03.09/head.s19").string() +
                  ": 148 records where a head set has 149",
              converter->messageBoxes()[0].text);
    EXPECT_FALSE(convertEnabled());
    EXPECT_TRUE(groupEnabled()) << "another version can still be chosen";
    EXPECT_FALSE(converter->pressConvert());
    // The folder the user named for the sets does not hold this version: no placeholder instead.
    ASSERT_TRUE(converter->pickVersion(1));
    ASSERT_EQ(2u, converter->messageBoxes().size());
    EXPECT_EQ("Cannot use the record sets of 01.04.02: " + (folder / "records").string() +
                  " holds no record sets for 01.04.02 (no folder " + (folder / "records/01.04.02").string() + ")",
              converter->messageBoxes()[1].text);
    EXPECT_FALSE(converter->pressConvert());
    EXPECT_EQ((std::vector<std::string>{"records", "unit7.eep"}), scratch.names());
}

// Tab must visit exactly the controls a user sees, in reading order, in every state of the window:
// a hidden text buffer that takes the focus takes typed digits into the output file too.
TEST_F(UserFlowTest, TabVisitsOnlyTheControlsAUserSees)
{
    Control* name = schema->nameEdit->control();
    Control* choose = schema->chooseButton->control();
    Control* convert = schema->convertButton->control();
    auto version = [this](int i) { return group->versions[static_cast<std::size_t>(i)].button->control(); };
    // Seven presses of Tab (or Shift+Tab) from no focus, and what they must visit: the stops in
    // order (or in reverse), again and again.
    auto walk = [this](bool backward) {
        setFocus(nullptr);
        std::vector<Control*> visited;
        for (int i = 0; i < 7; ++i) {
            userKey(focusedControl() ? *focusedControl() : form(), key::tab, backward);
            visited.push_back(focusedControl());
        }
        return visited;
    };
    auto repeated = [](std::vector<Control*> stops, bool backward) {
        if (backward)
            std::reverse(stops.begin(), stops.end());
        std::vector<Control*> visits;
        for (std::size_t i = 0; i < 7; ++i)
            visits.push_back(stops[i % stops.size()]);
        return visits;
    };
    const fs::path dump = writeDump("unit7.eep", randomBytes(8192, 5));
    struct Row {
        const char* state;
        std::function<void()> reach;
        std::vector<Control*> stops;
    };
    const Row rows[] = {
        {"at start", [] {}, {name, choose}},
        {"dump chosen", [&] { converter->choose(dump); }, {name, choose, version(0), version(1), version(2)}},
        {"version chosen", [&] { converter->pickVersion(1); }, {name, choose, convert}},
    };
    for (const auto& row : rows) {
        row.reach();
        EXPECT_EQ(repeated(row.stops, false), walk(false)) << row.state;
        EXPECT_EQ(repeated(row.stops, true), walk(true)) << row.state << ": Shift+Tab";
    }
}

// With the keyboard alone a user converts a dump; keys typed at every stop on the way change
// nothing but the visible name field.
TEST_F(UserFlowTest, KeyboardAloneConvertsADump)
{
    const std::string bytes = randomBytes(8192, 6);
    converter->answerDialogWith(writeDump("unit7.eep", bytes));
    auto tabTo = [this](Control* target) {
        for (int i = 0; i < 8 && focusedControl() != target; ++i) {
            userKey(focusedControl() ? *focusedControl() : form(), key::tab);
            if (focusedControl() && focusedControl()->kind() != ControlKind::button &&
                focusedControl()->kind() != ControlKind::radioButton)
                userType(*focusedControl(), "7");
        }
        ASSERT_EQ(target, focusedControl());
    };
    tabTo(schema->chooseButton->control());
    userKey(*focusedControl(), key::space);
    EXPECT_EQ("Выберите SW", status());
    tabTo(group->versions[2].button->control());
    userKey(*focusedControl(), key::space);
    EXPECT_EQ("Нажмите на кнопку", status());
    tabTo(schema->convertButton->control());
    for (const char digit : std::string("0123456789"))
        userKey(*focusedControl(), '0' + (digit - '0'), false, std::string(1, digit));
    userKey(*focusedControl(), key::space);
    EXPECT_TRUE(readFile(folder / "SW_01.04.03_unit7.s19") == expected(bytes, 2));
    EXPECT_EQ((std::vector<std::string>{"SW_01.04.03_unit7.s19", "unit7.eep"}), scratch.names());
}

// The record loop nests 512 records deep; it must stay far inside the default 8 MB stack.
TEST_F(UserFlowTest, RecordLoopFitsTheDefaultStack)
{
    struct DepthProbe {
        THIProgressBar* bar = nullptr;
        const char* top = nullptr;
        std::size_t deepest = 0;
        void step(TData& data)
        {
            const char here = 0;
            deepest = std::max(deepest, static_cast<std::size_t>(top - &here));
            bar->setPosition(data);
        }
    } probe;
    const char top = 0;
    probe.top = &top;
    probe.bar = schema->progressBar.get();
    schema->progressCounter->countOut = linkTo<&DepthProbe::step>(probe);

    converter->choose(writeDump("unit7.eep", randomBytes(8192, 4)));
    ASSERT_TRUE(converter->pickVersion(0));
    ASSERT_TRUE(converter->pressConvert());
    ASSERT_EQ("Ура!!", converter->messageBoxes().at(0).caption);
    RecordProperty("stack_bytes", static_cast<int>(probe.deepest));
    std::printf("deepest stack use of the record loop: %zu bytes\n", probe.deepest);
    EXPECT_LT(probe.deepest, 4u << 20);
}

} // namespace
