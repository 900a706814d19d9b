#include "schemas/checksum_group.h"

#include "schemas/window_setup.h"
#include "ui/platform/focus.h"

namespace {
constexpr char hexDigits[] = "0123456789ABCDEF";

void setupEdit(THIEdit& edit, WindowPlacement at)
{
    setWindowProperties(edit, at, windowColor, 0);
    edit.Text = "Edit";
    edit.setup();
}

void setupButton(THIButton& button, WindowPlacement at)
{
    setWindowProperties(button, at, buttonFaceColor, 1);
    button.Caption = "Push";
    button.setup();
}
} // namespace

TClassChildGroupBox_1AF8DC0::TClassChildGroupBox_1AF8DC0(THIMultiElement* container, Schema* parentSchema,
                                                         Control* parentControl)
    : TClassMultiBase(container, parentSchema, parentControl), parentSchema(parentSchema)
{
    createElements(parentControl);
    boundaryElement->group = this;
    boundaryElement->container = container;
    boundary = boundaryElement.get();
    wireLinks();
    for (THIWin* window : std::initializer_list<THIWin*>{groupBox.get(), bodyEdit.get(), upperButton.get(),
                                                         sumHexEdit.get(), checksumLabel.get(),
                                                         lowerButton.get(), sumEdit.get()})
        finishWindow(*window);
    installFocusNavigation(*groupBox->control()->form());
    topWindow = groupBox.get();
}

void TClassChildGroupBox_1AF8DC0::createTable(std::array<std::unique_ptr<THIStrMask>, 16>& keys,
                                              std::array<std::unique_ptr<THIDoData>, 16>& values)
{
    for (int d = 0; d < 16; ++d) {
        keys[d] = std::make_unique<THIStrMask>();
        keys[d]->Mask = std::string(1, hexDigits[d]);
        keys[d]->IgnoreCase = 1;
    }
    // Key d leads to value d, which sends the digit 15 - d: the digit's ones' complement.
    for (int d = 0; d < 16; ++d) {
        values[d] = std::make_unique<THIDoData>();
        values[d]->Data = stringData(std::string(1, hexDigits[15 - d]));
    }
}

void TClassChildGroupBox_1AF8DC0::createElements(Control* parentControl)
{
    groupBox = std::make_unique<THIGroupBox>(parentControl);
    setWindowProperties(*groupBox, {390, 25, 485, 50}, buttonFaceColor, 1);
    groupBox->setCaption("GroupBox");
    groupBox->setup();
    Control* inside = groupBox->control();

    boundaryElement = std::make_unique<THIEditMulti>();
    boundaryElement->setForwardCount(1);

    bodyEdit = std::make_unique<THIEdit>(inside);
    setupEdit(*bodyEdit, {20, 20, 270, 20});
    upperButton = std::make_unique<THIButton>(inside);
    setupButton(*upperButton, {420, 10, 55, 20});
    sumHexEdit = std::make_unique<THIEdit>(inside);
    setupEdit(*sumHexEdit, {295, 20, 50, 20});

    sumToHex = std::make_unique<THIConvertor>();
    sumToHex->Mode = 6;
    sumToHex->Digits = 2;
    pairCopy = std::make_unique<THICopy>();
    pairCopy->Position = 1;
    pairCopy->Count = 2;
    pairCopy->Direction = 0;
    startHub = std::make_unique<THIHub>();
    startHub->setCount(3);
    adder = std::make_unique<THIMath>();
    adder->Op1 = 0;
    adder->Op2 = 0;
    adder->ResultType = 1;
    byteStore = std::make_unique<THIEventFromData>();
    pairHub = std::make_unique<THIHub>();
    pairHub->setCount(4);
    pairCounter = std::make_unique<THICounter>();
    pairCounter->Min = 1;
    pairCounter->Max = 77;
    pairCounter->Step = 2;
    pairCounter->Direction = 0;
    pairCounter->Default = 1;
    loopTest = std::make_unique<THIIf_else>();
    loopTest->Comparison = 2;
    loopTest->Op2 = realData(40);
    loopHub = std::make_unique<THIHub>();
    loopHub->setCount(1);

    highDigitCopy = std::make_unique<THICopy>();
    highDigitCopy->Position = 2;
    highDigitCopy->Count = 1;
    highDigitCopy->Direction = 1;
    createTable(highMask, highValue);
    highFan = std::make_unique<THIHub>();
    highFan->setCount(16);
    highJoin = std::make_unique<THIHub>();
    highJoin->setCount(1);

    lowDigitCopy = std::make_unique<THICopy>();
    lowDigitCopy->Position = 1;
    lowDigitCopy->Count = 1;
    lowDigitCopy->Direction = 1;
    digitsHub = std::make_unique<THIHub>();
    digitsHub->setCount(3);
    createTable(lowMask, lowValue);
    lowFan = std::make_unique<THIHub>();
    lowFan->setCount(16);
    lowJoin = std::make_unique<THIHub>();
    lowJoin->setCount(1);

    highDigit = std::make_unique<THIEventFromData>();
    lowDigit = std::make_unique<THIEventFromData>();
    checksumFormat = std::make_unique<THIFormatStr>();
    checksumFormat->setCount(2);
    checksumFormat->Mask = "%1%2";

    checksumLabel = std::make_unique<THILabel>(inside);
    setWindowProperties(*checksumLabel, {360, 25, 50, 15}, buttonFaceColor, 1);
    checksumLabel->Caption = "Label";
    checksumLabel->setAutoSize(true);
    checksumLabel->setup();
    lowerButton = std::make_unique<THIButton>(inside);
    setupButton(*lowerButton, {420, 30, 55, 20});

    sumReset = std::make_unique<THIDoData>();
    sumReset->Data = realData(0);
    sumEdit = std::make_unique<THIEdit>(inside);
    setupEdit(*sumEdit, {410, 250, 50, 20});
    hexToByte = std::make_unique<THIConvertor>();
    hexToByte->Mode = 5;
    resultHub = std::make_unique<THIHub>();
    resultHub->setCount(2);
}

void TClassChildGroupBox_1AF8DC0::wireLinks()
{
    boundaryElement->forwardOut[0] = linkTo<&THIEdit::setText>(*bodyEdit);
    bodyEdit->changedOut = linkTo<&THIHub::distribute>(*startHub);
    startHub->stepOut[0] = linkTo<&THICounter::reset>(*pairCounter);
    startHub->stepOut[1] = linkTo<&THIDoData::send>(*sumReset);
    startHub->stepOut[2] = linkTo<&THIHub::distribute>(*loopHub);
    loopHub->stepOut[0] = linkTo<&THIIf_else::compare>(*loopTest);
    loopTest->op1In = linkTo<&THICounter::count>(*pairCounter);
    loopTest->falseOut = linkTo<&THICopy::copy>(*pairCopy);
    pairCopy->textIn = linkTo<&THIEdit::text>(*bodyEdit);
    pairCopy->positionIn = linkTo<&THICounter::count>(*pairCounter);
    pairCopy->resultOut = linkTo<&THIHub::distribute>(*pairHub);
    pairHub->stepOut[0] = linkTo<&THIConvertor::convert>(*hexToByte);
    pairHub->stepOut[1] = linkTo<&THIMath::compute>(*adder);
    pairHub->stepOut[2] = linkTo<&THICounter::next>(*pairCounter);
    pairHub->stepOut[3] = linkTo<&THIHub::distribute>(*loopHub);
    hexToByte->resultOut = linkTo<&THIEventFromData::store>(*byteStore);
    adder->op1In = linkTo<&THIEventFromData::value>(*byteStore);
    adder->op2In = linkTo<&THIEdit::text>(*sumEdit);
    adder->resultOut = linkTo<&THIEdit::setText>(*sumEdit);
    sumReset->dataOut = linkTo<&THIEdit::setText>(*sumEdit);
    sumEdit->changedOut = linkTo<&THIConvertor::convert>(*sumToHex);
    sumToHex->resultOut = linkTo<&THIEdit::setText>(*sumHexEdit);
    sumHexEdit->changedOut = linkTo<&THIHub::distribute>(*digitsHub);
    digitsHub->stepOut[0] = linkTo<&THICopy::copy>(*highDigitCopy);
    digitsHub->stepOut[1] = linkTo<&THICopy::copy>(*lowDigitCopy);
    digitsHub->stepOut[2] = linkTo<&THIFormatStr::format>(*checksumFormat);

    highDigitCopy->textIn = linkTo<&THIEdit::text>(*sumHexEdit);
    highDigitCopy->resultOut = linkTo<&THIHub::distribute>(*highFan);
    lowDigitCopy->textIn = linkTo<&THIEdit::text>(*sumHexEdit);
    lowDigitCopy->resultOut = linkTo<&THIHub::distribute>(*lowFan);
    for (int k = 0; k < 16; ++k) {
        highFan->stepOut[k] = linkTo<&THIStrMask::check>(*highMask[k]);
        highMask[k]->matchOut = linkTo<&THIDoData::send>(*highValue[k]);
        highValue[k]->dataOut = linkTo<&THIHub::distribute>(*highJoin);
        lowFan->stepOut[k] = linkTo<&THIStrMask::check>(*lowMask[k]);
        lowMask[k]->matchOut = linkTo<&THIDoData::send>(*lowValue[k]);
        lowValue[k]->dataOut = linkTo<&THIHub::distribute>(*lowJoin);
    }
    highJoin->stepOut[0] = linkTo<&THIEventFromData::store>(*highDigit);
    lowJoin->stepOut[0] = linkTo<&THIEventFromData::store>(*lowDigit);

    checksumFormat->argIn[0] = linkTo<&THIEventFromData::value>(*highDigit);
    checksumFormat->argIn[1] = linkTo<&THIEventFromData::value>(*lowDigit);
    checksumFormat->resultOut = linkTo<&THIHub::distribute>(*resultHub);
    resultHub->stepOut[0] = linkTo<&THILabel::setCaption>(*checksumLabel);
    resultHub->stepOut[1] = linkTo<&THIEditMulti::exit>(*boundaryElement, 0);
}

TClassChildGroupBox_1AF8DC0::~TClassChildGroupBox_1AF8DC0()
{
    // Reverse order of creation; the boundary element and then the group box go last.
    resultHub.reset();
    hexToByte.reset();
    sumEdit.reset();
    sumReset.reset();
    lowerButton.reset();
    checksumLabel.reset();
    checksumFormat.reset();
    lowDigit.reset();
    highDigit.reset();
    lowJoin.reset();
    lowFan.reset();
    for (int k = 15; k >= 0; --k)
        lowValue[k].reset();
    for (int k = 15; k >= 0; --k)
        lowMask[k].reset();
    digitsHub.reset();
    lowDigitCopy.reset();
    highJoin.reset();
    highFan.reset();
    for (int k = 15; k >= 0; --k)
        highValue[k].reset();
    for (int k = 15; k >= 0; --k)
        highMask[k].reset();
    highDigitCopy.reset();
    loopHub.reset();
    loopTest.reset();
    pairCounter.reset();
    pairHub.reset();
    byteStore.reset();
    adder.reset();
    startHub.reset();
    pairCopy.reset();
    sumToHex.reset();
    sumHexEdit.reset();
    upperButton.reset();
    bodyEdit.reset();
    boundaryElement.reset();
    groupBox.reset();
}
