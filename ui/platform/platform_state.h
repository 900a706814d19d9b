#pragma once
// Process-wide references the layer keeps to controls: focus, mouse capture, active form and the
// default dialog owner. Internal to the layer.

class Control;

namespace platform_state {
extern Control* focused;
extern Control* capture;
extern Control* active;
extern Control* defaultOwner;

/// Drops every reference to a control whose window is being destroyed, without messages.
void forget(Control& control);
} // namespace platform_state
