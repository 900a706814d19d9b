#include "app/program.h"

#include "schemas/main_form.h"
#include "ui/platform/application.h"
#include "ui/platform/dialogs.h"

#include <memory>

int runConverterProgram(const std::vector<std::string>& args)
{
    if (!args.empty() && args[0] == "/ih") {
        messageBox(nullptr, infoText, infoCaption, 0);
        return 0;
    }
    initControls();
    auto schema = std::make_unique<TClassMainForm_1A87830>();
    schema->mainForm->run();
    const bool ended = runMessageLoop(*application());
    schema.reset();
    return ended ? 0 : 1;
}
