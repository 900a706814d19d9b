#include "ui/platform/focus.h"

#include "ui/platform/form_parts.h"
#include "ui/platform/platform_state.h"

#include <algorithm>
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
// Explicit tab positions come first, in their order; the others follow in reading order: top to
// bottom, then left to right among the controls of one parent, a container's controls at the
// container's place (creation order breaks ties).
using TabKey = std::pair<int, int>;

struct TabStop {
    Control* control;
    TabKey key;
    bool reachable; // the user can see it and it takes input
};

bool readsBefore(const Control* a, const Control* b)
{
    if (a->getTop() != b->getTop())
        return a->getTop() < b->getTop();
    if (a->getLeft() != b->getLeft())
        return a->getLeft() < b->getLeft();
    return a->creationNumber() < b->creationNumber();
}

void collectFocusable(const Control& parent, std::vector<TabStop>& found, int& readingIndex)
{
    std::vector<Control*> children = parent.children();
    std::sort(children.begin(), children.end(), readsBefore);
    for (Control* child : children) {
        if (child->kind() == ControlKind::form)
            continue;
        if (takesFocus(*child)) {
            const TabKey key = child->tabOrder() > 0 ? TabKey{0, child->tabOrder()} : TabKey{1, readingIndex};
            found.push_back({child, key, child->acceptsInput()});
        }
        ++readingIndex;
        collectFocusable(*child, found, readingIndex);
    }
}

// The reachable stop whose key is the smallest above `from` (forward), or the largest below it.
const TabStop* closest(const std::vector<TabStop>& stops, const TabKey* from, FocusDirection direction)
{
    const TabStop* best = nullptr;
    for (const TabStop& stop : stops) {
        if (!stop.reachable)
            continue;
        if (from && (direction == FocusDirection::forward ? !(stop.key > *from) : !(stop.key < *from)))
            continue;
        if (!best || (direction == FocusDirection::forward ? stop.key < best->key : stop.key > best->key))
            best = &stop;
    }
    return best;
}
} // namespace

Control* focusedControl()
{
    return PlatformState::current().focused;
}

void setFocus(Control* control)
{
    Control* previous = PlatformState::current().focused;
    if (previous == control || (control && !control->alive()))
        return;
    PlatformState::current().focused = control;
    if (previous) {
        previous->send(msg::unfocused);
        previous->notify(Property::focus);
    }
    if (control && PlatformState::current().focused == control) {
        control->send(msg::focused);
        control->notify(Property::focus);
    }
}

void installFocusNavigation(Control& form)
{
    form.formParts()->setFocusNavigation(true);
}

Control* nextInTabOrder(Control& from, FocusDirection direction)
{
    Control* form = from.form();
    if (!form)
        return nullptr;
    std::vector<TabStop> stops;
    int readingIndex = 0;
    collectFocusable(*form, stops, readingIndex);
    const auto own = std::find_if(stops.begin(), stops.end(), [&from](const TabStop& s) { return s.control == &from; });
    const TabStop* next = own == stops.end() ? closest(stops, nullptr, direction) : closest(stops, &own->key, direction);
    // Wrap around, skipping controls at the focused control's own position.
    if (!next && own != stops.end())
        if (const TabStop* wrapped = closest(stops, nullptr, direction); wrapped && wrapped->key != own->key)
            next = wrapped;
    return next ? next->control : nullptr;
}

Control* captureControl()
{
    return PlatformState::current().capture;
}

void setCapture(Control& control)
{
    PlatformState::current().capture = &control;
    control.notify(Property::capture);
}

void releaseCapture()
{
    if (Control* previous = std::exchange(PlatformState::current().capture, nullptr))
        previous->notify(Property::capture);
}
