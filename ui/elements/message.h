#pragma once
// THIMessage: shows a modal message box and turns the answer into events.

#include "runtime/link.h"

#include <cstdint>
#include <string>

class THIMessage {
public:
    enum ButtonSets : std::uint8_t {
        okOnly = 0, okCancel = 1, yesNo = 2, yesNoCancel = 3, retryCancel = 4, abortRetryIgnore = 5
    };
    enum Icons : std::uint8_t { noIcon = 0, stopIcon = 1, questionIcon = 2, exclamationIcon = 3, informationIcon = 4 };
    enum DefaultButtons : std::uint8_t { firstButton = 0, secondButton = 1, thirdButton = 2 };

    /// Text from messageIn (default Message), title from captionIn (default Caption); after the box
    /// resultOut carries the answer, and the record goes on to the event of the button pressed.
    const TLink* show(TData& data);

    std::string Message;
    std::string Caption;
    std::uint8_t Buttons = okOnly;
    std::uint8_t Icon = noIcon;
    std::uint8_t DefaultButton = firstButton;
    TLink messageIn;
    TLink captionIn;
    TLink resultOut;
    TLink okOut, cancelOut, abortOut, retryOut, ignoreOut, yesOut, noOut;

    /// The box type for the properties.
    std::uint32_t boxType() const;
};
