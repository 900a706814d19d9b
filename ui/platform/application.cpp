/*
 * Keeps the session's application object, its list of forms and the active form in the platform
 * state, and derives the owner of dialogs from them. Termination is recorded once and reported to
 * the current backend.
 */
#include "ui/platform/application.h"

#include "ui/platform/backend.h"
#include "ui/platform/platform_state.h"

#include <algorithm>
#include <memory>

void Application::addForm(Control& form)
{
    // Adding a form twice keeps a single entry.
    if (std::find(forms_.begin(), forms_.end(), &form) == forms_.end())
        forms_.push_back(&form);
}

void Application::removeForm(Control& form)
{
    std::erase(forms_, &form);
    // A removed main form is forgotten as the main form too.
    if (mainForm_ == &form)
        mainForm_ = nullptr;
}

void Application::terminate()
{
    // Only the first call reaches the backend.
    if (terminated_)
        return;
    terminated_ = true;
    currentBackend().applicationTerminated(*this);
}

Application& createApplication()
{
    auto& application = PlatformState::current().application;
    if (!application)
        application = std::make_unique<Application>();
    return *application;
}

Application* application()
{
    return PlatformState::current().application.get();
}

void destroyApplication()
{
    PlatformState::current().application.reset();
}

bool runMessageLoop(Application& application)
{
    if (application.terminated())
        return true;
    // A loop that returns false still counts as ended when termination happened meanwhile.
    return currentBackend().runMessageLoop(application) || application.terminated();
}

void closeForm(Control& form, CloseOrigin origin)
{
    form.send(msg::close, 0, origin == CloseOrigin::program ? msg::programClose : 0);
}

Control* activeForm()
{
    return PlatformState::current().active;
}

void activateForm(Control* form)
{
    Control* previous = PlatformState::current().active;
    if (previous == form)
        return;
    // The state names the new form before either activate message is sent.
    PlatformState::current().active = form;
    if (previous)
        previous->send(msg::activate, 0);
    if (form)
        form->send(msg::activate, 1);
}

Control* dialogOwner()
{
    Application* app = application();
    if (!app)
        return PlatformState::current().defaultOwner;
    if (PlatformState::current().active)
        return PlatformState::current().active;
    // Without an active form, the owner is the first listed form, and only with an empty list the
    // main form.
    if (!app->forms().empty())
        return app->forms().front();
    return app->mainForm();
}

void setDefaultOwner(Control* owner)
{
    PlatformState::current().defaultOwner = owner;
}
