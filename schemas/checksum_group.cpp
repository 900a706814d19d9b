/*
 * Builds a group inside a group box that sums the hexadecimal byte pairs of a text and answers the
 * ones' complement of the sum's low byte as two hex digits. Text entering through the boundary's
 * forward 0 lands in bodyEdit; its change resets a counter and the sum, then a loop copies two
 * characters at the counter's position, converts them and adds them into sumEdit. Each change of
 * the sum is written as hex into sumHexEdit, whose last two characters pass through sixteen-key
 * tables to their complements. The two digits are shown on the label and leave through exit 0.
 */
#include "schemas/checksum_group.h"

#include "schemas/element_makers.h"
#include "schemas/window_setup.h"

namespace {
// Indexed by a digit's value, so entry d is the digit d and entry 15 - d its complement.
constexpr char hexDigits[] = "0123456789ABCDEF";

std::unique_ptr<THIGroupBox> makeGroupBox(Control* parent)
{
    auto box = std::make_unique<THIGroupBox>(parent);
    setWindowProperties(*box, {390, 25, 485, 50}, colorButtonFace, THIWin::flatBorder);
    box->setCaption("GroupBox");
    box->setup();
    finishWindow(*box);
    return box;
}

std::unique_ptr<THILabel> makeLabel(Control* parent)
{
    auto label = std::make_unique<THILabel>(parent);
    setWindowProperties(*label, {360, 25, 50, 15}, colorButtonFace, THIWin::flatBorder);
    label->Caption = "Label";
    label->setAutoSize(true);
    label->setup();
    finishWindow(*label);
    return label;
}

/// A key of a digit table: it matches the one hexadecimal digit, in either case.
std::unique_ptr<THIStrMask> makeDigitKey(char digit)
{
    auto key = std::make_unique<THIStrMask>();
    key->setMask(std::string(1, digit));
    key->setIgnoreCase(THIStrMask::caseInsensitive);
    return key;
}

std::unique_ptr<THIMath> makeAdder()
{
    auto adder = std::make_unique<THIMath>();
    // Both operands arrive on op1In and op2In once wired.
    adder->Op1 = 0;
    adder->Op2 = 0;
    adder->ResultType = THIMath::realResult;
    return adder;
}
} // namespace

// Elements must exist before wireLinks links them, and built() must come last: it ends this
// schema's construction and seals the session once no other schema is being built.
TClassChildGroupBox_1AF8DC0::TClassChildGroupBox_1AF8DC0(THIMultiElement* container, Schema* parentSchema,
                                                         Control* parentControl)
    : TClassMultiBase(container, parentSchema, parentControl), parentSchema(parentSchema)
{
    createElements(parentControl);
    boundaryElement->group = this;
    boundaryElement->container = container;
    // Published in the base, so createGroup can answer the boundary to the container.
    boundary = boundaryElement.get();
    // These assignments cause no resealing: the Schema constructor cleared the sealed flag.
    wireLinks();
    topWindow = groupBox.get();
    built();
}

// Every element with its properties, in the order of creation: the controls' creation order decides
// ties in the tab order. The hubs get their steps where they are wired.
void TClassChildGroupBox_1AF8DC0::createElements(Control* parentControl)
{
    groupBox = makeGroupBox(parentControl);
    Control* inside = groupBox->control();
    boundaryElement = std::make_unique<THIEditMulti>();
    boundaryElement->setForwardCount(1);
    bodyEdit = makeEdit(inside, {20, 20, 270, 20}, "Edit");
    upperButton = makeButton(inside, {420, 10, 55, 20}, "Push");
    sumHexEdit = makeEdit(inside, {295, 20, 50, 20}, "Edit");
    sumToHex = makeHexWriter(2);
    // The start position is overridden by positionIn, so each copy takes the pair at the counter's
    // position.
    pairCopy = makeCopy({.position = 1, .count = 2, .direction = THICopy::fromStart});
    startHub = std::make_unique<THIHub>();
    adder = makeAdder();
    byteStore = std::make_unique<THIEventFromData>();
    pairHub = std::make_unique<THIHub>();
    // Stepping by 2 from 1 visits positions 1, 3, 5, …, the start of each character pair.
    pairCounter = makeCounter({.min = 1, .max = 77, .step = 2, .start = 1});
    loopTest = makeTest(THIIf_else::greater, 40);
    loopHub = std::make_unique<THIHub>();
    // The high digit is the second character from the end of the sum's text, the low one the last.
    buildDigitTable(digitTables[0], 2);
    buildDigitTable(digitTables[1], 1);
    digitsHub = std::make_unique<THIHub>();
    checksumFormat = makeFormat(2, "%1%2");
    checksumLabel = makeLabel(inside);
    lowerButton = makeButton(inside, {420, 30, 55, 20}, "Push");
    // Sends 0 into sumEdit, so every new body text starts its sum from zero.
    sumReset = makeDoData(realData(0));
    sumEdit = makeEdit(inside, {410, 250, 50, 20}, "Edit");
    // Turns a pair such as "A3" into 163.
    hexToByte = makeConvertor(THIConvertor::hexToInteger);
    resultHub = std::make_unique<THIHub>();
}

// A table is built and wired in one place: its links stay among its own elements, apart from the
// digit it reads from sumHexEdit.
void TClassChildGroupBox_1AF8DC0::buildDigitTable(DigitTable& table, std::int32_t positionFromEnd)
{
    // Counts one character from the end, so only the sum text's last two characters matter,
    // however long it grows.
    table.digitCopy = makeCopy({.position = positionFromEnd, .count = 1, .direction = THICopy::fromEnd});
    table.fan = std::make_unique<THIHub>();
    // Key d leads to the value that sends the digit 15 - d: the digit's ones' complement.
    for (std::size_t d = 0; d < table.entries.size(); ++d) {
        table.entries[d].key = makeDigitKey(hexDigits[d]);
        table.entries[d].value = makeDoData(stringData(std::string(1, hexDigits[15 - d])));
    }
    table.join = std::make_unique<THIHub>();
    table.digit = std::make_unique<THIEventFromData>();

    table.digitCopy->textIn = linkTo<&THIEdit::text>(*sumHexEdit);
    table.digitCopy->resultOut = linkTo<&THIHub::distribute>(*table.fan);
    // One step per key; only the key matching the digit passes it on to its value.
    table.fan->setCount(static_cast<std::uint8_t>(table.entries.size()));
    for (std::size_t d = 0; d < table.entries.size(); ++d) {
        const DigitTable::Entry& entry = table.entries[d];
        table.fan->stepOut[d] = linkTo<&THIStrMask::check>(*entry.key);
        entry.key->matchOut = linkTo<&THIDoData::send>(*entry.value);
        entry.value->dataOut = linkTo<&THIHub::distribute>(*table.join);
    }
    // The matched value, joined here, is stored for checksumFormat to read.
    setSteps(*table.join, {linkTo<&THIEventFromData::store>(*table.digit)});
}

void TClassChildGroupBox_1AF8DC0::wireLinks()
{
    // Text forwarded into the group becomes bodyEdit's text, and its change starts a new pass.
    boundaryElement->forwardOut[0] = linkTo<&THIEdit::setText>(*bodyEdit);
    bodyEdit->changedOut = linkTo<&THIHub::distribute>(*startHub);
    // The counter and sum are reset before the loop is entered, or a pass would start from the
    // previous one's state.
    setSteps(*startHub, {
        linkTo<&THICounter::reset>(*pairCounter),
        linkTo<&THIDoData::send>(*sumReset),
        linkTo<&THIHub::distribute>(*loopHub),
    });
    // The false branch continues the loop; with the test set to greater and 40, positions 1 to 39
    // are read and the count of 41 ends it.
    setSteps(*loopHub, {linkTo<&THIIf_else::compare>(*loopTest)});
    loopTest->op1In = linkTo<&THICounter::count>(*pairCounter);
    loopTest->falseOut = linkTo<&THICopy::copy>(*pairCopy);
    pairCopy->textIn = linkTo<&THIEdit::text>(*bodyEdit);
    pairCopy->positionIn = linkTo<&THICounter::count>(*pairCounter);
    pairCopy->resultOut = linkTo<&THIHub::distribute>(*pairHub);
    // Order matters: the byte is converted and stored before the adder reads it, added before the
    // counter moves on, and the counter advanced before the loop tests again.
    setSteps(*pairHub, {
        linkTo<&THIConvertor::convert>(*hexToByte),
        linkTo<&THIMath::compute>(*adder),
        linkTo<&THICounter::next>(*pairCounter),
        linkTo<&THIHub::distribute>(*loopHub),
    });
    hexToByte->resultOut = linkTo<&THIEventFromData::store>(*byteStore);
    adder->op1In = linkTo<&THIEventFromData::value>(*byteStore);
    // The adder reads sumEdit's current text and writes its result back, so the sum accumulates:
    // bytes 163 and 0 give 163.
    adder->op2In = linkTo<&THIEdit::text>(*sumEdit);
    adder->resultOut = linkTo<&THIEdit::setText>(*sumEdit);
    sumReset->dataOut = linkTo<&THIEdit::setText>(*sumEdit);
    sumEdit->changedOut = linkTo<&THIConvertor::convert>(*sumToHex);
    sumToHex->resultOut = linkTo<&THIEdit::setText>(*sumHexEdit);
    sumHexEdit->changedOut = linkTo<&THIHub::distribute>(*digitsHub);
    // Both digits are copied and complemented before the format reads them; for a sum text ending
    // "A3" the tables give "5" and "C", so the result is "5C".
    setSteps(*digitsHub, {
        linkTo<&THICopy::copy>(*digitTables[0].digitCopy),
        linkTo<&THICopy::copy>(*digitTables[1].digitCopy),
        linkTo<&THIFormatStr::format>(*checksumFormat),
    });
    checksumFormat->argIn[0] = linkTo<&THIEventFromData::value>(*digitTables[0].digit);
    checksumFormat->argIn[1] = linkTo<&THIEventFromData::value>(*digitTables[1].digit);
    checksumFormat->resultOut = linkTo<&THIHub::distribute>(*resultHub);
    // The checksum shows on the label and leaves the group through exit 0.
    setSteps(*resultHub, {
        linkTo<&THILabel::setCaption>(*checksumLabel),
        linkTo<&THIEditMulti::exit>(*boundaryElement, 0),
    });
}
