/*
 * Builds the software-version group box: one radio button per version, with hidden memos holding
 * that version's head and tail record sets. Clicking a version's button fires its versionHub. That
 * hub sends the notice, both record sets and the version text through four shared hubs to the
 * boundary's exits 3, 0, 1 and 2, then fires disableHub, which disables the box. The boundary's
 * forward outputs work in the other direction: 0 enables the box, 1 selects the hidden clear
 * button, and 2 disables the box. A version whose installed sets failed their check only shows a
 * message when chosen.
 */
#include "schemas/sw_group.h"

#include "base/record_sets.h"
#include "schemas/element_makers.h"
#include "schemas/window_setup.h"

namespace {
std::unique_ptr<THIGroupBox> makeGroupBox(Control* parent)
{
    auto box = std::make_unique<THIGroupBox>(parent);
    // Starts disabled; only the boundary's forwardOut[0] enables it.
    setWindowProperties(*box, {10, 35, 347, 53}, colorButtonFace, THIWin::flatBorder, Visibility::shown,
                        Availability::disabled);
    box->setCaption("Выберите SW");
    box->setup();
    finishWindow(*box);
    return box;
}

std::unique_ptr<THIRadioButton> makeRadioButton(Control* parent, std::int32_t left, std::string_view caption)
{
    auto button = std::make_unique<THIRadioButton>(parent);
    // Every button has the same row, size and look; only `left` differs, and it comes from each
    // version's entry in the table.
    setWindowProperties(*button, {left, 20, 65, 20}, colorButtonFace, THIWin::flatBorder);
    button->setCaption(caption);
    button->setUnchecked(true);
    button->setup();
    finishWindow(*button);
    return button;
}

std::unique_ptr<THIMemo> makeRecordMemo(Control* parent, Str text)
{
    auto memo = std::make_unique<THIMemo>(parent);
    // Placed beyond the box's 347-by-53 area, so the memo carries its set as text where it is not
    // seen.
    setWindowProperties(*memo, {570, 550, 55, 80}, colorWindow, THIWin::sunkenEdge);
    memo->ScrollBars = THIMemo::noScrollBars;
    memo->Editable = true;
    memo->Text = std::move(text);
    memo->setup();
    finishWindow(*memo);
    return memo;
}

// The version number appears three times: in the warning, in the import command, and in the folder
// path.
std::string placeholderWarning(std::string_view number)
{
    const std::string version(number);
    return "\n\nВнимание: для версии " + version + " установлены только встроенные заготовки наборов записей, "
           "а не настоящие наборы контроллера. Этот файл не годится для контроллера. Установите настоящие "
           "наборы: ravconv-cli --import-records --sw " + version + " ФАЙЛ.s19 (файл, сделанный с настоящими "
           "наборами), или положите head.s19 и tail.s19 в ~/.local/share/ravconv/records/" + version + "/.";
}

// Answers null when the sets passed their check; buildVersion uses that null to choose the
// version's chain.
std::unique_ptr<THIMessage> makeFailureMessage(const SoftwareVersion& version, const VersionRecords& records)
{
    if (records.failure.empty())
        return nullptr;
    auto message = std::make_unique<THIMessage>();
    message->Caption = TClassChildGroupBox_1AF88F0::recordSetErrorCaption;
    message->Message = "Cannot use the record sets of " + std::string(version.number) + ": " + records.failure;
    message->Icon = THIMessage::stopIcon;
    return message;
}
} // namespace

TClassChildGroupBox_1AF88F0::TClassChildGroupBox_1AF88F0(THIMultiElement* container, Schema* parentSchema,
                                                         Control* parentControl)
    : TClassMultiBase(container, parentSchema, parentControl), parentSchema(parentSchema)
{
    // The box comes first because its control is the parent of every other control; the hubs come
    // before buildVersion because each version links into them.
    groupBox = makeGroupBox(parentControl);
    Control* inside = groupBox->control();
    boundaryElement = std::make_unique<THIEditMulti>();
    // Three forward outputs, assigned below the version loop: 0 enables the box, 1 clears the
    // marks, 2 disables the box.
    boundaryElement->setForwardCount(3);
    boundaryElement->group = this;
    boundaryElement->container = container;
    boundary = boundaryElement.get();
    enableIndex = std::make_unique<THIChanelToIndex>();
    // Channel 0 (entered from disableHub) disables the box, and channel 1 (entered from
    // forwardOut[0]) enables it.
    enableIndex->indexOut = linkTo<&THIWin::setEnabled>(*groupBox);
    disableHub = makeHub({linkTo<&THIChanelToIndex::enter>(*enableIndex, 0)});
    recordSet1Hub = makeHub({linkTo<&THIEditMulti::exit>(*boundaryElement, 0)});
    recordSet2Hub = makeHub({linkTo<&THIEditMulti::exit>(*boundaryElement, 1)});
    versionTextHub = makeHub({linkTo<&THIEditMulti::exit>(*boundaryElement, 2)});
    noticeHub = makeHub({linkTo<&THIEditMulti::exit>(*boundaryElement, 3)});
    // versions has as many entries as softwareVersionTable, and entry i is built from table entry
    // i.
    for (std::size_t i = 0; i < versions.size(); ++i)
        buildVersion(versions[i], softwareVersionTable[i], inside);
    // Created after the version buttons: the radio buttons of a parent form a group in creation order.
    // It stands far off the box, so its caption (the last version's) is never seen.
    clearButton = makeRadioButton(inside, 2000, softwareVersionTable.back().number);

    boundaryElement->forwardOut[0] = linkTo<&THIChanelToIndex::enter>(*enableIndex, 1);
    boundaryElement->forwardOut[1] = linkTo<&THIRadioButton::select>(*clearButton);
    // forwardOut[2] disables the group: the main schema's reset uses it, so that no version can be
    // chosen while no dump is loaded.
    boundaryElement->forwardOut[2] = linkTo<&THIHub::distribute>(*disableHub);
    // Made visible only after every child and link exists.
    groupBox->control()->setVisible(true);
    topWindow = groupBox.get();
    built();
}

// One version's elements, each created with its properties and its links. Its sets are read (and
// checked) once, here.
void TClassChildGroupBox_1AF88F0::buildVersion(Version& version, const SoftwareVersion& known, Control* inside)
{
    // Each version's sets are read here, once. The head and the tail are then moved into the
    // memos, whose text the DoData elements send on.
    VersionRecords records = installedRecords(known);
    version.recordSet1Memo = makeRecordMemo(inside, std::move(records.head));
    version.recordSet1Data = std::make_unique<THIDoData>();
    version.recordSet1Data->dataIn = linkTo<&THIMemo::text>(*version.recordSet1Memo);
    version.recordSet1Data->dataOut = linkTo<&THIHub::distribute>(*recordSet1Hub);
    version.recordSet2Memo = makeRecordMemo(inside, std::move(records.tail));
    version.recordSet2Data = std::make_unique<THIDoData>();
    version.recordSet2Data->dataIn = linkTo<&THIMemo::text>(*version.recordSet2Memo);
    version.recordSet2Data->dataOut = linkTo<&THIHub::distribute>(*recordSet2Hub);
    version.versionData = makeDoData(stringData(std::string(known.text)));
    version.versionData->dataOut = linkTo<&THIHub::distribute>(*versionTextHub);
    // Real sets get an empty notice, so nothing is added to the final message.
    version.noticeData =
        makeDoData(stringData(records.placeholder() ? placeholderWarning(known.number) : std::string()));
    version.noticeData->dataOut = linkTo<&THIHub::distribute>(*noticeHub);
    version.failureMessage = makeFailureMessage(known, records);
    // Sets that failed their check hand nothing on: the version cannot be converted.
    if (version.failureMessage)
        version.versionHub = makeHub({linkTo<&THIMessage::show>(*version.failureMessage)});
    else
        version.versionHub = makeHub({
            linkTo<&THIDoData::send>(*version.noticeData),
            linkTo<&THIDoData::send>(*version.recordSet1Data),
            linkTo<&THIDoData::send>(*version.recordSet2Data),
            linkTo<&THIDoData::send>(*version.versionData),
            linkTo<&THIHub::distribute>(*disableHub),
        });
    // Created after the version's other elements; across the loop, the buttons join their radio
    // group in table order.
    version.button = makeRadioButton(inside, known.buttonLeft, known.number);
    version.button->clickOut = linkTo<&THIHub::distribute>(*version.versionHub);
}
