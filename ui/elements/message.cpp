/*
 * Shows a message box built from the element's properties, then sends the answer on resultOut and
 * forwards the record to one of seven button events.
 */
#include "ui/elements/message.h"

#include "ui/platform/dialogs.h"

std::uint32_t THIMessage::boxType() const
{
    static constexpr std::uint32_t buttonCodes[] = {0x0, 0x1, 0x4, 0x3, 0x5, 0x2};
    // Buttons above 5 fall back to the first code; for example, Buttons 2, Icon 2 and
    // DefaultButton 1 give 0x4 | 0x20 | 0x100 = 0x124.
    std::uint32_t type = Buttons < 6 ? buttonCodes[Buttons] : 0;
    if (Icon >= 1 && Icon <= 4)
        type |= 0x10u * Icon;
    if (DefaultButton == 1 || DefaultButton == 2)
        type |= 0x100u * DefaultButton;
    return type;
}

const TLink* THIMessage::show(TData& data)
{
    const Str text = readString(data, messageIn, Str(Message));
    const Str title = readString(data, captionIn, Str(Caption));
    const int answer = messageBox(dialogOwner(), text.view(), title.view(), boxType());
    emitInteger(resultOut, answer);
    const TLink* const events[] = {&okOut, &cancelOut, &abortOut, &retryOut, &ignoreOut, &yesOut, &noOut};
    // Answers 1 to 7 select okOut through noOut in the order listed; any other answer forwards
    // nothing and returns null.
    if (answer >= 1 && answer <= 7)
        return forwardNull(data, *events[answer - 1]);
    return nullptr;
}
