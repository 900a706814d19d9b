#include "ui/platform/dialogs.h"

#include "ui/platform/platform_state.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <unistd.h>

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
    std::error_code error;
    const std::filesystem::path chosen = std::filesystem::absolute(answer.path, error).lexically_normal();
    if (error)
        return answer;
    answer.path = chosen.string();
    // The dialog leaves the chosen file's folder current, so relative names used afterwards resolve
    // there; a folder that does not exist leaves the current folder as it was.
    if (const std::filesystem::path folder = chosen.parent_path(); !folder.empty())
        (void)::chdir(folder.c_str());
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
