/*
 * Checks that saveFailureInRussian turns the English failure text of writeFileAtomically, together
 * with the path, into a Russian message. Real failures are provoked in a scratch folder: a folder
 * in the file's place, a read-only file, a missing parent folder, a path ending in a slash, and a
 * name containing English failure phrases. Shapes that are hard to provoke are given as literal
 * English texts. A reason without a translation keeps its English words under the Russian caption,
 * and a text quoting a name other than the path comes back unchanged.
 */
#include "elements/save_failure_text.h"

#include "base/file_output.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// The window shows a failed save under a Russian caption: a phrase left English, a file name that
// is itself translated or cut at the wrong place, or the system's description of the error lost
// would show there. Real failures of a save and the shapes that are hard to provoke.
TEST(SaveFailureText, ReadsInRussian)
{
    ScratchFolder folder;
    const std::string taken = folder.file("taken");
    // A folder where the file should be, so the save reports that the target is a folder.
    std::filesystem::create_directory(taken);
    // The file exists with content before being made read-only, so the save meets an existing file
    // it may not replace.
    const std::string readOnly = folder.file("locked.s19");
    { std::ofstream(readOnly) << "old"; }
    ::chmod(readOnly.c_str(), 0444);
    // The parent folder is never created, so opening it fails with ENOENT.
    const std::string missing = folder.file("no-such-folder/out.s19");
    // Its folder part holds English failure phrases, which must survive inside the quoted name
    // untranslated.
    const std::string phrased = folder.file("it is read-only: no/cannot write");
    struct Case {
        std::string path;
        std::string failure;
        std::string expected;
    };
    // Each failure text is produced while the array is built.
    const Case cases[] = {
        {"", writeFileAtomically("", "data"), "Не удалось сохранить: не задано имя файла"},
        {taken, writeFileAtomically(taken, "data"), "Не удалось сохранить «" + taken + "»: это папка"},
        {readOnly, writeFileAtomically(readOnly, "data"),
         "Не удалось сохранить «" + readOnly + "»: файл только для чтения"},
        {missing, writeFileAtomically(missing, "data"),
         "Не удалось сохранить «" + missing + "»: не удалось открыть его папку: " + std::strerror(ENOENT)},
        {taken + "/", writeFileAtomically(taken + "/", "data"),
         "Не удалось сохранить «" + taken + "/»: это не имя файла: " + std::strerror(EISDIR)},
        {phrased, writeFileAtomically(phrased, "data"),
         "Не удалось сохранить «" + phrased + "»: не удалось открыть его папку: " + std::strerror(ENOENT)},
        {"SW_01.03.09_unit7.s19",
         R"(Cannot save "SW_01.03.09_unit7.s19": the file was written but could not be made durable: cannot flush its folder: Input/output error)",
         "Не удалось сохранить «SW_01.03.09_unit7.s19»: файл записан, но его сохранность не гарантирована: не удалось "
         "сбросить на диск его папку: Input/output error"},
        {"out.s19",
         R"(Cannot save "out.s19": cannot write: No space left on device; its temporary file "./.ravconv-save-aB3dE9" is left: Permission denied)",
         "Не удалось сохранить «out.s19»: не удалось записать: No space left on device; его временный файл "
         "«./.ravconv-save-aB3dE9» остался: Permission denied"},
        {"SW.s19", R"(Cannot save "SW.s19": it is the dump being converted)",
         "Не удалось сохранить «SW.s19»: это конвертируемая прошивка"},
        {"a", R"(Cannot save "a": a reason not known here: Boom)", "Не удалось сохранить «a»: a reason not known here: Boom"},
        {"other.s19", R"(Cannot save "a": it is a folder)", R"(Cannot save "a": it is a folder)"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, saveFailureInRussian(row.failure, row.path)) << row.failure;
}

} // namespace
