#pragma once
// The application object, the message loop and the forms of the process.

#include "ui/platform/control.h"

#include <cstdint>
#include <string>
#include <vector>

/// One per process, created by the first main form. Its hidden window carries the taskbar button
/// and owns the forms created without a parent.
class Application {
public:
    const std::vector<Control*>& forms() const { return forms_; }
    void addForm(Control& form);
    void removeForm(Control& form);
    /// The first form created without a parent: destroying its window ends the application.
    Control* mainForm() const { return mainForm_; }
    void setMainForm(Control* form) { mainForm_ = form; }
    bool terminated() const { return terminated_; }
    void terminate();

    // The hidden window's properties, which the application form keeps in step with itself.
    std::string caption;
    IconHandle icon;
    bool visible = false;
    std::uint32_t exStyle = 0;
    int left = 0;
    int top = 0;
    int width = 0;

private:
    std::vector<Control*> forms_;
    Control* mainForm_ = nullptr;
    bool terminated_ = false;
};

/// Creates the application object (once; later calls answer the existing one).
Application& createApplication();
/// The application object, or none.
Application* application();
/// Ends the application object's life; the next form creates a new one.
void destroyApplication();

/// Runs the backend's message loop until the application form is closed. Answers true when the
/// application ended, false when the backend stopped with it still running.
bool runMessageLoop(Application& application);

enum class CloseOrigin : std::uint8_t { user, program };
/// Sends the form a close message; a user close has the second parameter 0, a program close 1.
void closeForm(Control& form, CloseOrigin origin = CloseOrigin::program);

/// The form that is active (the last shown, until it is hidden or destroyed), or none.
Control* activeForm();
/// Makes `form` the active form: the previous one gets an activate message with 0, this one with 1.
void activateForm(Control* form);

/// Owner of message boxes and dialogs: the active form; else the application's first form; with
/// no application object, the stored default owner.
Control* dialogOwner();
void setDefaultOwner(Control* owner);
