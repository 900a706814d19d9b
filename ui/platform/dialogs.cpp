#include "ui/platform/dialogs.h"

#include "ui/platform/platform_state.h"

#include "base/paths.h"
#include "base/system_calls.h"

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <optional>
#include <utility>

OpenDialogAnsweredOnce::OpenDialogAnsweredOnce(std::string path) : state_(PlatformState::current())
{
    state_.presetDialogAnswer = std::move(path);
    state_.presetDialogAnswerUsed = false;
}

OpenDialogAnsweredOnce::~OpenDialogAnsweredOnce()
{
    state_.presetDialogAnswer.reset();
    state_.presetDialogAnswerUsed = false;
}

bool OpenDialogAnsweredOnce::used() const
{
    return state_.presetDialogAnswerUsed;
}

int messageBox(Control* owner, std::string_view text, std::string_view caption, std::uint32_t type)
{
    return currentBackend().showMessageBox({owner, std::string(text), std::string(caption), type});
}

namespace {
// A choice that cannot be used is reported and taken as a cancel.
OpenDialogAnswer refused(const std::string& path, const char* what, int error, int filterIndex)
{
    messageBox(nullptr, "Cannot open \"" + path + "\": " + what + ": " + std::strerror(error), "Open Dialog", 0x10);
    return {false, {}, filterIndex};
}
} // namespace

OpenDialogAnswer openFileDialog(const OpenDialogRequest& request)
{
    OpenDialogAnswer answer;
    PlatformState& state = PlatformState::current();
    if (state.presetDialogAnswer) {
        answer = {true, *std::exchange(state.presetDialogAnswer, std::nullopt),
                  request.filterIndex ? request.filterIndex : 1};
        state.presetDialogAnswerUsed = true;
    } else {
        answer = currentBackend().showOpenDialog(request);
    }
    if (!answer.confirmed || answer.path.empty())
        return {false, {}, request.filterIndex};
    const std::string start = sys::currentFolder();
    if (start.empty() && answer.path.front() != '/')
        return refused(answer.path, "cannot tell the current folder", errno, request.filterIndex);
    const std::filesystem::path chosen = resolvedPath(answer.path, start);
    answer.path = chosen.string();
    // The dialog leaves the chosen file's folder current, so relative names used afterwards resolve
    // there. A folder that is not there leaves the current folder as it was: the file in it cannot
    // be read either, and says so. Any other failure would leave the output in another folder.
    if (const std::filesystem::path folder = chosen.parent_path(); !folder.empty())
        if (sys::chdir(folder.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
            return refused(answer.path, "cannot make its folder the current one", errno, request.filterIndex);
    return answer;
}

std::vector<FilterPair> parseFilter(std::string_view filter)
{
    std::vector<FilterPair> pairs;
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= filter.size() && !filter.empty()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        fields.emplace_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        pairs.push_back({fields[i], fields[i + 1]});
    return pairs;
}
