#include "ui/elements/hint_manager.h"

#include "ui/platform/controls.h"

THIHintManager& THIHintManager::ofSession()
{
    return HintService::current().manager;
}

std::unique_ptr<THIHintManager::Tooltip> THIHintManager::create(Control& control)
{
    auto tooltip = std::make_unique<Tooltip>();
    tooltip->window = createTooltip(control, style::popup | style::tipAlwaysShown | style::tipNoPrefix |
                                                (Rectangular ? 0u : style::tipBalloon));
    tooltip->font = {Font.Name.substr(0, 31), fontHeight(Font.Size), Font.Style, Font.Color, Font.CharSet};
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
