/*
 * Turns an English save-failure message into Russian. The head that saveFailureHead builds for the
 * path gives way to a Russian head, and each ": "-separated part of the reason that equals a
 * listed phrase is swapped for its Russian text. A trailing clause that names a left-over
 * temporary file is rebuilt around that name. Messages that do not start with the head come back
 * unchanged. THISaveFailureText keeps the original reason for its reason answer and emits the
 * Russian text on textOut.
 */
#include "elements/save_failure_text.h"

#include "base/file_output.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
using namespace std::string_view_literals;

// The phrases of base/file_output.cpp and of the protected files' reasons: each stands between
// ": " separators of a reason, as do the system's descriptions of errors, which stay as they are.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> phrases{{
    {"not a file name"sv, "это не имя файла"sv},
    {"cannot look at the file"sv, "не удалось проверить файл"sv},
    {"it is a folder"sv, "это папка"sv},
    {"it is not a regular file"sv, "это не обычный файл"sv},
    {"it is read-only"sv, "файл только для чтения"sv},
    {"cannot check whether it may be written"sv, "не удалось проверить, можно ли его записать"sv},
    {"cannot open its folder"sv, "не удалось открыть его папку"sv},
    {"cannot create a file in its folder"sv, "не удалось создать файл в его папке"sv},
    {"cannot set the file mode"sv, "не удалось задать права файла"sv},
    {"cannot write"sv, "не удалось записать"sv},
    {"cannot create the file"sv, "не удалось создать файл"sv},
    {"cannot replace the file"sv, "не удалось заменить файл"sv},
    {"the file was written but could not be made durable"sv, "файл записан, но его сохранность не гарантирована"sv},
    {"cannot flush its folder"sv, "не удалось сбросить на диск его папку"sv},
    {"it is the dump being converted"sv, "это конвертируемая прошивка"sv},
    {"it was written for an earlier dump of this call"sv, "он уже записан для прошивки, конвертированной раньше в этом вызове"sv},
}};
constexpr std::string_view noFileName = "Cannot save: no file name given";
constexpr std::string_view temporaryLeft = "; its temporary file \"";
constexpr std::string_view temporaryLeftEnd = "\" is left: ";

std::string russianPhrases(std::string_view reason)
{
    std::string text;
    // Running while start <= size keeps a final part even when it is empty; start = size + 2 then
    // ends the loop. Example: "cannot write: No space" becomes "не удалось записать: No space".
    for (std::size_t start = 0; start <= reason.size();) {
        const std::size_t end = std::min(reason.find(": ", start), reason.size());
        const std::string_view part = reason.substr(start, end - start);
        std::string_view shown = part;
        for (const auto& [english, russian] : phrases)
            if (part == english)
                shown = russian;
        // A separator goes before every part but the first, restoring each ": " that the split
        // removed.
        text.append(start == 0 ? "" : ": ").append(shown);
        start = end + 2;
    }
    return text;
}
} // namespace

std::string saveFailureInRussian(std::string_view failure, std::string_view path)
{
    if (failure == noFileName)
        return "Не удалось сохранить: не задано имя файла";
    const std::string head = saveFailureHead(path);
    // A message with any other head, such as one for a different path, stays in English.
    if (!failure.starts_with(head))
        return std::string(failure);
    std::string_view reason = failure.substr(head.size());
    // A temporary file that could not be removed is named at the end, after the reason.
    std::string left;
    if (const std::size_t at = reason.find(temporaryLeft); at != std::string_view::npos) {
        const std::string_view clause = reason.substr(at + temporaryLeft.size());
        // rfind takes the last "\" is left: ", so the name itself may contain that text but the
        // description after it may not; without it, the reason is kept whole.
        const std::size_t nameEnd = clause.rfind(temporaryLeftEnd);
        if (nameEnd != std::string_view::npos) {
            left = std::string("; его временный файл «")
                       .append(clause.substr(0, nameEnd))
                       .append("» остался: ")
                       .append(clause.substr(nameEnd + temporaryLeftEnd.size()));
            // The reason is cut before the clause, so only the reason's own parts are matched
            // against the phrases.
            reason = reason.substr(0, at);
        }
    }
    return std::string("Не удалось сохранить «").append(path).append("»: ").append(russianPhrases(reason)).append(left);
}

void THISaveFailureText::translate(TData& data)
{
    reason_ = readString(data, TLink{}, Str()).str();
    const std::string path = readString(data, fileNameIn, Str()).str();
    emitString(textOut, Str(saveFailureInRussian(reason_, path)));
}
