#pragma once
// The record checksum group: given an S1 record body as hexadecimal text, it sends out the two
// checksum digits, the ones' complement of the low byte of the sum of the body's bytes.

#include "elements/convertor.h"
#include "elements/copy.h"
#include "elements/counter.h"
#include "elements/format_str.h"
#include "elements/if_else.h"
#include "elements/math_element.h"
#include "elements/str_mask.h"
#include "elements/do_data.h"
#include "elements/event_from_data.h"
#include "runtime/group.h"
#include "elements/hub.h"
#include "ui/elements/button.h"
#include "ui/elements/edit.h"
#include "ui/elements/group_box.h"
#include "ui/elements/label.h"

#include <array>
#include <memory>

class TClassChildGroupBox_1AF8DC0 : public TClassMultiBase {
public:
    TClassChildGroupBox_1AF8DC0(THIMultiElement* container, Schema* parentSchema, Control* parentControl);
    ~TClassChildGroupBox_1AF8DC0() override;

    Schema* parentSchema;
    THIGroupBox* topWindow = nullptr;

    std::unique_ptr<THIGroupBox> groupBox;
    std::unique_ptr<THIEditMulti> boundaryElement;
    std::unique_ptr<THIEdit> bodyEdit;
    std::unique_ptr<THIButton> upperButton;
    std::unique_ptr<THIEdit> sumHexEdit;
    std::unique_ptr<THIConvertor> sumToHex;
    std::unique_ptr<THICopy> pairCopy;
    std::unique_ptr<THIHub> startHub;
    std::unique_ptr<THIMath> adder;
    std::unique_ptr<THIEventFromData> byteStore;
    std::unique_ptr<THIHub> pairHub;
    std::unique_ptr<THICounter> pairCounter;
    std::unique_ptr<THIIf_else> loopTest;
    std::unique_ptr<THIHub> loopHub;
    std::unique_ptr<THICopy> highDigitCopy;
    std::array<std::unique_ptr<THIStrMask>, 16> highMask;
    std::array<std::unique_ptr<THIDoData>, 16> highValue;
    std::unique_ptr<THIHub> highFan;
    std::unique_ptr<THIHub> highJoin;
    std::unique_ptr<THICopy> lowDigitCopy;
    std::unique_ptr<THIHub> digitsHub;
    std::array<std::unique_ptr<THIStrMask>, 16> lowMask;
    std::array<std::unique_ptr<THIDoData>, 16> lowValue;
    std::unique_ptr<THIHub> lowFan;
    std::unique_ptr<THIHub> lowJoin;
    std::unique_ptr<THIEventFromData> highDigit;
    std::unique_ptr<THIEventFromData> lowDigit;
    std::unique_ptr<THIFormatStr> checksumFormat;
    std::unique_ptr<THILabel> checksumLabel;
    std::unique_ptr<THIButton> lowerButton;
    std::unique_ptr<THIDoData> sumReset;
    std::unique_ptr<THIEdit> sumEdit;
    std::unique_ptr<THIConvertor> hexToByte;
    std::unique_ptr<THIHub> resultHub;

private:
    void createElements(Control* parentControl);
    void createTable(std::array<std::unique_ptr<THIStrMask>, 16>& keys,
                     std::array<std::unique_ptr<THIDoData>, 16>& values);
    void wireLinks();
};
