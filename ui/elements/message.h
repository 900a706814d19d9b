#pragma once
// THIMessage: shows a modal message box and turns the answer into events.

#include "runtime/link.h"

#include <cstdint>
#include <string>

class THIMessage {
public:
    /// Text from messageIn (default Message), title from captionIn (default Caption); after the box
    /// resultOut carries the answer, and the record goes on to the event of the button pressed.
    void show(TData& data);

    std::string Message;
    std::string Caption;
    /// 0 OK; 1 OK, Cancel; 2 Yes, No; 3 Yes, No, Cancel; 4 Retry, Cancel; 5 Abort, Retry, Ignore.
    std::uint8_t Buttons = 0;
    /// 0 none; 1 stop; 2 question; 3 exclamation; 4 information.
    std::uint8_t Icon = 0;
    /// 0, 1 or 2: the button that is the default.
    std::uint8_t DefaultButton = 0;
    TLink messageIn;
    TLink captionIn;
    TLink resultOut;
    TLink okOut, cancelOut, abortOut, retryOut, ignoreOut, yesOut, noOut;

    /// The box type for the properties.
    std::uint32_t boxType() const;
};
