#include "ui/platform/application.h"

#include "runtime/font.h"
#include "ui/platform/backend.h"
#include "ui/platform/platform_state.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<Application> theApplication;
} // namespace

void Application::addForm(Control& form)
{
    if (std::find(forms_.begin(), forms_.end(), &form) == forms_.end())
        forms_.push_back(&form);
}

void Application::removeForm(Control& form)
{
    std::erase(forms_, &form);
    if (mainForm_ == &form)
        mainForm_ = nullptr;
}

void Application::terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    currentBackend().applicationTerminated(*this);
}

void initControls()
{
    setScreenDpiSource(&screenDpi);
}

Application& createApplication()
{
    if (!theApplication) {
        initControls();
        theApplication = std::make_unique<Application>();
    }
    return *theApplication;
}

Application* application()
{
    return theApplication.get();
}

void destroyApplication()
{
    theApplication.reset();
}

bool runMessageLoop(Application& application)
{
    if (application.terminated())
        return true;
    return currentBackend().runMessageLoop(application) || application.terminated();
}

void closeForm(Control& form, CloseOrigin origin)
{
    form.send(msg::close, 0, origin == CloseOrigin::program ? msg::programClose : 0);
}

Control* activeForm()
{
    return platform_state::active;
}

void activateForm(Control* form)
{
    Control* previous = platform_state::active;
    if (previous == form)
        return;
    platform_state::active = form;
    if (previous)
        previous->send(msg::activate, 0);
    if (form)
        form->send(msg::activate, 1);
}

Control* dialogOwner()
{
    Application* app = application();
    if (!app)
        return platform_state::defaultOwner;
    if (platform_state::active)
        return platform_state::active;
    if (!app->forms().empty())
        return app->forms().front();
    return app->mainForm();
}

void setDefaultOwner(Control* owner)
{
    platform_state::defaultOwner = owner;
}
