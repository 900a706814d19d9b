#include "ui/elements/hint_manager.h"

#include "ui/platform/controls.h"

#include <algorithm>

THIHintManager& THIHintManager::ofSession()
{
    return HintService::current().manager;
}

std::unique_ptr<THIHintManager::Tooltip> THIHintManager::create(Control& control)
{
    auto tooltip = std::make_unique<Tooltip>();
    tooltip->window = createTooltip(control, Rectangular ? 0x80000003u : 0x80000043u);
    tooltip->font = fontSpecOf(Font);
    // A tip's face name is cut where the system's font record ends.
    tooltip->font.face.resize(std::min<std::size_t>(tooltip->font.face.size(), 31));
    Control& window = *tooltip->window;
    window.setFont(tooltip->font);
    window.addTool(control, 0x0111);
    window.setTipColors(Font.Color, TextColor);
    window.setTipDelays(InitialDelay, AutoHide);
    window.setTipMargin(Margin);
    return tooltip;
}

void THIHintManager::destroy(std::unique_ptr<Tooltip> tooltip)
{
    if (tooltip)
        tooltip->window->removeTool();
}

void THIHintManager::setText(Tooltip& tooltip, std::string_view text)
{
    tooltip.window->setText(Str(text));
}

void THIHintManager::setTitle(Tooltip& tooltip, std::string_view title)
{
    tooltip.window->setTipTitle(title);
}

void THIHintManager::trackingOn(Tooltip& tooltip)
{
    if (Tracking)
        tooltip.window->setTracking(true);
}

void THIHintManager::trackingOff(Tooltip& tooltip)
{
    if (Tracking)
        tooltip.window->setTracking(false);
}

void THIHintManager::trackingPosition(Tooltip& tooltip, int x, int y)
{
    if (Tracking)
        tooltip.window->setTrackPosition(x, y);
}
