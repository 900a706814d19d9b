#include "ui/platform/focus.h"

#include "ui/platform/platform_state.h"

#include <utility>
#include <vector>

bool takesFocus(const Control& c)
{
    switch (c.kind()) {
    case ControlKind::edit:
    case ControlKind::memo:
    case ControlKind::richEdit:
    case ControlKind::button:
    case ControlKind::radioButton:
        return true;
    default:
        return false;
    }
}

namespace {
// Explicit tab positions come first, in their order; the others follow in creation order.
using TabKey = std::pair<int, int>;
TabKey tabKey(const Control& c)
{
    return c.tabOrder() > 0 ? TabKey{0, c.tabOrder()} : TabKey{1, c.creationNumber()};
}

void collectTabStops(const Control& parent, std::vector<Control*>& stops)
{
    for (Control* child : parent.children()) {
        if (child->kind() == ControlKind::form)
            continue;
        if (takesFocus(*child) && child->acceptsInput())
            stops.push_back(child);
        collectTabStops(*child, stops);
    }
}

// The candidate whose key is the smallest above `from` (forward), or the largest below it.
Control* closest(const std::vector<Control*>& stops, const TabKey* from, FocusDirection direction)
{
    Control* best = nullptr;
    for (Control* c : stops) {
        const TabKey k = tabKey(*c);
        if (from && (direction == FocusDirection::forward ? !(k > *from) : !(k < *from)))
            continue;
        if (!best || (direction == FocusDirection::forward ? k < tabKey(*best) : k > tabKey(*best)))
            best = c;
    }
    return best;
}
} // namespace

Control* focusedControl()
{
    return platform_state::focused;
}

void setFocus(Control* control)
{
    Control* previous = platform_state::focused;
    if (previous == control || (control && !control->alive()))
        return;
    platform_state::focused = control;
    if (previous) {
        previous->send(msg::unfocused);
        previous->notify(Property::focus);
    }
    if (control && platform_state::focused == control) {
        control->send(msg::focused);
        control->notify(Property::focus);
    }
}

void installFocusNavigation(Control& form)
{
    form.setFocusNavigation(true);
}

Control* nextInTabOrder(Control& from, FocusDirection direction)
{
    Control* form = from.form();
    if (!form)
        return nullptr;
    std::vector<Control*> stops;
    collectTabStops(*form, stops);
    if (!takesFocus(from) || from.kind() == ControlKind::form)
        return closest(stops, nullptr, direction);
    const TabKey own = tabKey(from);
    if (Control* next = closest(stops, &own, direction))
        return next;
    // Wrap around, skipping controls at the focused control's own position.
    Control* wrapped = closest(stops, nullptr, direction);
    return wrapped && tabKey(*wrapped) != own ? wrapped : nullptr;
}

Control* captureControl()
{
    return platform_state::capture;
}

void setCapture(Control& control)
{
    platform_state::capture = &control;
    control.notify(Property::capture);
}

void releaseCapture()
{
    if (Control* previous = std::exchange(platform_state::capture, nullptr))
        previous->notify(Property::capture);
}
