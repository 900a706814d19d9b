/*
 * Builds and drives one tooltip window per control, configured from the service's fields at
 * creation time. Changing a field later affects only tooltips created afterwards, except Tracking,
 * which the tracking calls check on every call.
 */
#include "ui/elements/hint_manager.h"

#include "ui/platform/controls.h"
#include "ui/platform/tooltip_part.h"

#include <algorithm>

THIHintManager& THIHintManager::ofSession()
{
    return HintService::current().manager;
}

std::unique_ptr<THIHintManager::Tooltip> THIHintManager::create(Control& control)
{
    auto tooltip = std::make_unique<Tooltip>();
    // When Rectangular is false, the balloon style is added to the always-shown, no-prefix popup.
    tooltip->window = createTooltip(control, style::popup | style::tipAlwaysShown | style::tipNoPrefix |
                                                (Rectangular ? 0u : style::tipBalloon));
    tooltip->font = fontSpecOf(Font);
    // A tip's face name is cut where the system's font record ends.
    tooltip->font.face.resize(std::min<std::size_t>(tooltip->font.face.size(), 31));
    Control& window = *tooltip->window;
    window.setFont(tooltip->font);
    TooltipPart& tip = *window.tooltip();
    tip.addTool(control, toolFlag::idIsWindow | toolFlag::subclass | toolFlag::transparent);
    tip.setColors(Font.Color, TextColor);
    tip.setDelays(InitialDelay, AutoHide);
    tip.setMargin(Margin);
    return tooltip;
}

void THIHintManager::destroy(std::unique_ptr<Tooltip> tooltip)
{
    // A null tooltip is ignored. Otherwise the tool is removed, and the window and font go when
    // the pointer leaves scope.
    if (tooltip)
        tooltip->window->tooltip()->removeTool();
}

void THIHintManager::setText(Tooltip& tooltip, std::string_view text)
{
    tooltip.window->setText(Str(text));
}

void THIHintManager::setTitle(Tooltip& tooltip, std::string_view title)
{
    tooltip.window->tooltip()->setTitle(title);
}

void THIHintManager::trackingOn(Tooltip& tooltip)
{
    if (Tracking)
        tooltip.window->tooltip()->setTracking(true);
}

void THIHintManager::trackingOff(Tooltip& tooltip)
{
    if (Tracking)
        tooltip.window->tooltip()->setTracking(false);
}

void THIHintManager::trackingPosition(Tooltip& tooltip, int x, int y)
{
    if (Tracking)
        tooltip.window->tooltip()->setTrackPosition(x, y);
}
