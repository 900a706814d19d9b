#include "app/headless_converter.h"

#include "schemas/main_form.h"
#include "schemas/sw_group.h"
#include "ui/platform/application.h"
#include "ui/platform/input.h"

#include <system_error>

// The headless backend with the answers of one conversion: the dump for the open dialog, OK for
// every message box, and a record of the boxes shown.
class HeadlessConverter::Backend : public HeadlessBackend {
public:
    std::string dumpPath;
    std::vector<MessageBoxRequest> shown;

    int showMessageBox(const MessageBoxRequest& request) override
    {
        shown.push_back(request);
        return answer::ok;
    }
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) override
    {
        OpenDialogAnswer answer;
        answer.confirmed = true;
        answer.path = dumpPath;
        answer.filterIndex = request.filterIndex > 0 ? request.filterIndex : 1;
        return answer;
    }
};

HeadlessConverter::HeadlessConverter() : backend_(std::make_unique<Backend>())
{
    std::error_code error;
    startFolder_ = std::filesystem::current_path(error);
    previousBackend_ = installBackend(backend_.get());
    setStartupDone(false); // a fresh program: the schema's start routines wait for its start step
    initControls();
    schema_ = std::make_unique<TClassMainForm_1A87830>();
    schema_->mainForm->run();
}

HeadlessConverter::~HeadlessConverter()
{
    if (Control* form = schema_->mainForm->control(); form && form->alive())
        userClose(*form);
    schema_.reset();
    destroyApplication();
    installBackend(previousBackend_);
    std::error_code error;
    std::filesystem::current_path(startFolder_, error);
}

namespace {
std::string describe(const MessageBoxRequest& box) { return box.caption + ": " + box.text; }

// The radio button of a version, as the user sees it in the group box.
Control* versionButton(TClassMainForm_1A87830& schema, int versionIndex)
{
    auto* group = dynamic_cast<TClassChildGroupBox_1AF88F0*>(schema.swGroup->boundary()->group);
    if (!group || versionIndex < 0 || versionIndex >= static_cast<int>(group->versions.size()))
        return nullptr;
    return group->versions[static_cast<std::size_t>(versionIndex)].button->control();
}
} // namespace

HeadlessConverter::Result HeadlessConverter::convert(const std::filesystem::path& dump, int versionIndex)
{
    Result result;
    const std::filesystem::path dumpPath = dump.is_absolute() ? dump : startFolder_ / dump;
    backend_->dumpPath = dumpPath.lexically_normal().string();
    backend_->shown.clear();
    auto fail = [&result, this](std::string why) {
        for (const auto& box : backend_->shown)
            result.messages.push_back(describe(box));
        result.failure = why.empty() && !result.messages.empty() ? backend_->shown.back().text : why;
        return result;
    };

    userClick(*schema_->chooseButton->control());
    Control* version = versionButton(*schema_, versionIndex);
    if (!version)
        return fail("unknown software version");
    if (!version->acceptsInput())
        return fail(backend_->shown.empty() ? "the dump was not loaded" : "");
    userClick(*version);
    if (!schema_->convertButton->control()->acceptsInput())
        return fail("the version was not taken");
    const std::size_t before = backend_->shown.size();
    userClick(*schema_->convertButton->control());

    for (std::size_t i = before; i < backend_->shown.size(); ++i) {
        if (backend_->shown[i].caption == schema_->doneMessage->Caption) {
            TData name;
            schema_->outputNameStore->value(name);
            result.converted = true;
            result.output = dumpPath.parent_path() / toString(name).str();
        }
    }
    if (!result.converted)
        return fail(backend_->shown.size() > before ? "" : "the output was not written");
    for (const auto& box : backend_->shown)
        result.messages.push_back(describe(box));
    return result;
}
