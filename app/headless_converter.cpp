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
        answer.filterIndex = request.filterIndex > 0 ? request.filterIndex : 1;
        return answer;
    }

private:
    HeadlessConverter& owner_;
};

HeadlessConverter::HeadlessConverter(std::filesystem::path recordsFolder)
    : session_(std::make_unique<Backend>(*this)), backend_(static_cast<Backend&>(session_.backend()))
{
    startFolder_ = sys::currentFolder();
    if (startFolder_.empty())
        startFolderError_ = errno;
    setRecordsOption(std::move(recordsFolder));
    schema_ = std::make_unique<TClassMainForm_1A87830>();
    schema_->mainForm->run();
}

HeadlessConverter::~HeadlessConverter()
{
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

std::filesystem::path HeadlessConverter::outputOf(const std::filesystem::path& dump) const
{
    TData name;
    schema_->outputNameStore->value(name);
    return absolute(dump).parent_path() / toString(name).str();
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
    const std::size_t chooseBoxes = backend_.shown.size();
    TData stream;
    schema_->dumpStream->stream(stream);
    if (Stream* read = toStream(stream))
        result.dumpSize = read->size();
    bool done = false;
    if (!pickVersion(versionIndex))
        result.failure = chooseBoxes > 0 ? backend_.shown.back().text : "the dump was not loaded";
    else if (!pressConvert())
        // The version's own message says why it was not taken (its record sets failed their check).
        result.failure = backend_.shown.size() > chooseBoxes ? backend_.shown.back().text
                                                              : "the software version was not taken";
    else
        done = true;
    if (done) {
        TData notice;
        schema_->noticeStore->value(notice);
        result.placeholderSets = !toString(notice).empty();
    }

    for (std::size_t i = 0; i < backend_.shown.size(); ++i) {
        const MessageBoxRequest& box = backend_.shown[i];
        result.messages.push_back(box.caption + ": " + box.text);
        if (!done || i < chooseBoxes)
            continue;
        if (box.caption == schema_->doneMessage->Caption) {
            result.converted = true;
            result.output = outputOf(dump);
        } else if (result.failure.empty()) {
            result.failure = box.text;
            // The command line reports a failed save in its own language, not in the box's.
            if (box.caption == schema_->saveErrorMessage->Caption) {
                TData reason;
                schema_->saveFailureText->reason(reason);
                result.failure = toString(reason).str();
                // The only failed save after which the file is in place, complete.
                if (result.failure.find(writtenButNotDurable) != std::string::npos)
                    result.output = outputOf(dump);
            }
        }
    }
    if (done && !result.converted && result.failure.empty())
        result.failure = "the output was not written";
    return result;
}
