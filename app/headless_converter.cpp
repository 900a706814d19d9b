/*
 * Drives the main schema with no screen through a Backend that answers every open dialog with a
 * stored dump path, or with a cancel, and answers every message box with OK while it records them.
 * choose presses the choose button, pickVersion clicks a version's radio button and pressConvert
 * presses the convert button, and convert runs these in that order. The boxes recorded since the
 * last choose are shared state: convert splits them into those the load showed and those shown
 * later. It then reads the outcome from the output's last save rather than from any box.
 */
#include "app/headless_converter.h"

#include "base/file_output.h"
#include "base/paths.h"
#include "base/record_sets.h"
#include "base/system_calls.h"
#include "schemas/main_form.h"
#include "schemas/sw_group.h"
#include "ui/platform/application.h"
#include "ui/platform/input.h"

#include <cerrno>
#include <cstring>

// The headless backend with the answers of one conversion: the dump (or a cancel) for the open
// dialog, OK for every message box, and a record of the boxes shown.
class HeadlessConverter::Backend : public HeadlessBackend {
public:
    // owner_ is kept only to forward each box to the owner's onMessageBox.
    explicit Backend(HeadlessConverter& owner) : owner_(owner) {}

    std::string dumpPath;
    bool cancelDialog = false;
    std::vector<MessageBoxRequest> shown;

    int showMessageBox(const MessageBoxRequest& request) override
    {
        shown.push_back(request);
        if (owner_.onMessageBox)
            owner_.onMessageBox(request);
        return answer::ok;
    }
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) override
    {
        OpenDialogAnswer answer;
        answer.confirmed = !cancelDialog;
        answer.path = dumpPath;
        // A request with filterIndex 0 or below is answered with the first filter, 1; a request
        // with 3 keeps 3.
        answer.filterIndex = request.filterIndex > 0 ? request.filterIndex : 1;
        return answer;
    }

private:
    HeadlessConverter& owner_;
};

// backend_ is taken from session_, so session_ must be declared, and built, first. The cast holds
// because the session was given this Backend.
HeadlessConverter::HeadlessConverter(std::filesystem::path recordsFolder)
    : session_(std::make_unique<Backend>(*this)), backend_(static_cast<Backend&>(session_.backend()))
{
    startFolder_ = sys::currentFolder();
    if (startFolder_.empty())
        startFolderError_ = errno;
    // The records folder is set before the schema is built, as in runConverterProgram.
    setRecordsOption(std::move(recordsFolder));
    schema_ = std::make_unique<TClassMainForm_1A87830>();
    schema_->mainForm->run();
}

HeadlessConverter::~HeadlessConverter()
{
    // The form is closed through a user close only while it still exists and is alive, so that its
    // close handling runs before the schema goes.
    if (Control* form = schema_->mainForm->control(); form && form->alive())
        userClose(*form);
    schema_.reset();
}

std::filesystem::path HeadlessConverter::absolute(const std::filesystem::path& dump) const
{
    return resolvedPath(dump.string(), startFolder_);
}

const std::vector<MessageBoxRequest>& HeadlessConverter::messageBoxes() const { return backend_.shown; }

void HeadlessConverter::answerDialogWith(const std::filesystem::path& dump)
{
    backend_.cancelDialog = false;
    backend_.dumpPath = absolute(dump).string();
}

void HeadlessConverter::choose(const std::filesystem::path& dump)
{
    // Clearing here makes the boxes counted after this call belong to this choose alone.
    backend_.shown.clear();
    answerDialogWith(dump);
    userClick(*schema_->chooseButton->control());
}

void HeadlessConverter::chooseAndCancel()
{
    backend_.shown.clear();
    backend_.cancelDialog = true;
    userClick(*schema_->chooseButton->control());
}

bool HeadlessConverter::pickVersion(int versionIndex)
{
    auto* group = dynamic_cast<TClassChildGroupBox_1AF88F0*>(schema_->swGroup->boundary()->group);
    if (!group || versionIndex < 0 || versionIndex >= static_cast<int>(group->versions.size()))
        return false;
    Control& button = *group->versions[static_cast<std::size_t>(versionIndex)].button->control();
    if (!button.acceptsInput())
        return false;
    userClick(button);
    return true;
}

bool HeadlessConverter::pressConvert()
{
    Control& button = *schema_->convertButton->control();
    if (!button.acceptsInput())
        return false;
    userClick(button);
    return true;
}

HeadlessConverter::Result HeadlessConverter::convert(const std::filesystem::path& dump, int versionIndex)
{
    Result result;
    if (startFolder_.empty() && dump.is_relative()) {
        result.failure = std::string("cannot tell the current folder, which the dump's name is taken from: ") +
                         std::strerror(startFolderError_);
        return result;
    }
    choose(dump);
    // Boxes at indices below chooseBoxes came from loading the dump; those at chooseBoxes and
    // after came from the version click, the convert or the save.
    const std::size_t chooseBoxes = backend_.shown.size();
    TData stream;
    schema_->dumpStream->stream(stream);
    // dumpSize stays empty when the stream is not a Stream, that is, when the dump was not read.
    if (Stream* read = toStream(stream))
        result.dumpSize = read->size();
    // Without this, a save left from an earlier convert would be read as this one's.
    schema_->outputText->forgetLastSave();
    bool done = false;
    // A load that failed leaves its reason as the last box. With no box at all, the dump is taken
    // as not loaded.
    if (!pickVersion(versionIndex))
        result.failure = chooseBoxes > 0 ? backend_.shown.back().text : "the dump was not loaded";
    else if (!pressConvert())
        // The version's own message says why it was not taken (its record sets failed their check).
        result.failure = backend_.shown.size() > chooseBoxes ? backend_.shown.back().text
                                                              : "the software version was not taken";
    else
        done = true;
    for (const MessageBoxRequest& box : backend_.shown)
        result.messages.push_back(box.caption + ": " + box.text);
    if (!done)
        return result;

    TData notice;
    schema_->noticeStore->value(notice);
    // Any non-empty notice means the version was taken with placeholder sets.
    result.placeholderSets = !toString(notice).empty();
    // What the save did decides, not the caption of the box shown after it.
    const std::optional<THIRichEdit::SaveOutcome>& save = schema_->outputText->lastSave();
    if (!save) {
        // The first box after the load boxes is taken as the reason no save happened.
        result.failure = backend_.shown.size() > chooseBoxes ? backend_.shown[chooseBoxes].text
                                                              : "the output was not written";
        return result;
    }
    // The save wrote into the current folder, where the open dialog left the dump's folder.
    const std::filesystem::path output = absolute(dump).parent_path() / save->fileName;
    result.failure = save->failure;
    result.converted = save->failure.empty();
    // A file put in place but not made durable is the only failed save that changed the output.
    if (result.converted || newFileLeftInPlace(save->fileName, result.failure))
        result.output = output;
    return result;
}
