#pragma once
// THIHintManager: the tooltip service of window elements; each session has one.

#include "base/session_part.h"
#include "ui/elements/font.h"
#include "ui/platform/control.h"

#include <cstdint>
#include <memory>
#include <string_view>

class THIHintManager {
public:
    /// One tooltip window serving one control.
    struct Tooltip {
        std::unique_ptr<Control> window;
        FontSpec font;
    };

    /// The session's service, which every window element uses unless it is given another.
    static THIHintManager& ofSession();

    /// Creates a top-most tooltip owned by `control`, registers the control as its one tool and
    /// applies the service's colours, delays and margins. The caller gives it back through destroy.
    std::unique_ptr<Tooltip> create(Control& control);
    /// Removes the tool and destroys the tooltip window with its font.
    void destroy(std::unique_ptr<Tooltip> tooltip);
    void setText(Tooltip& tooltip, std::string_view text);
    void setTitle(Tooltip& tooltip, std::string_view title);
    // Tracking tooltips follow the mouse; they act only while Tracking is set.
    void trackingOn(Tooltip& tooltip);
    void trackingOff(Tooltip& tooltip);
    void trackingPosition(Tooltip& tooltip, int x, int y);

    /// Plain rectangular tips; false gives balloon tips.
    bool Rectangular = true;
    std::uint32_t TextColor = 0xFF000018u;
    int InitialDelay = 500;
    int AutoHide = 5000;
    int Margin = 0;
    bool Tracking = false;
    /// The tip font; its colour slot holds the tip background colour.
    TFontRec Font = makeFontRec("Tahoma", 8, 0, 0xFF000017u, 1);
};

/// The session's own tooltip service.
class HintService : public SessionPart<HintService> {
public:
    THIHintManager manager;
};
