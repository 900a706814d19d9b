/*
 * Runs the open-file dialog, keeping one request between executions so that the chosen filter
 * index is offered again next time.
 */
#include "ui/elements/odialog.h"

#include "ui/platform/dialogs.h"

namespace {
// The name buffer holds 262 bytes with the terminating zero.
constexpr std::size_t maxNameLength = 261;
} // namespace

const TLink* THIODialog::execute(TData& data)
{
    // Owner, title, start folder and filters are fixed by the first execute, so later changes to
    // these properties are not seen.
    if (!dialog_) {
        dialog_ = std::make_unique<Dialog>();
        dialog_->request.owner = dialogOwner();
        dialog_->request.title = Title;
        dialog_->request.startFolder = InitialDir;
        dialog_->request.filters = parseFilter(Filter);
    }
    OpenDialogRequest& request = dialog_->request;
    // The starting name is read again on every execute, replacing whatever the previous execute
    // left in the request.
    request.initialName = readString(data, fileNameIn, Str(FileName)).str();
    if (request.initialName.size() > maxNameLength)
        request.initialName.resize(maxNameLength);

    const OpenDialogAnswer answer = openFileDialog(request);
    if (answer.confirmed) {
        request.filterIndex = answer.filterIndex;
        request.initialName = answer.path;
        return forwardString(data, fileNameOut, Str(answer.path));
    }
    request.initialName.clear();
    return forwardNull(data, cancelOut);
}
