#include "schemas/sw_group.h"

#include "base/record_sets.h"
#include "schemas/window_setup.h"

namespace {
std::unique_ptr<THIRadioButton> makeRadioButton(Control* parent, std::int32_t left, std::string_view caption)
{
    auto button = std::make_unique<THIRadioButton>(parent);
    setWindowProperties(*button, {left, 20, 65, 20}, buttonFaceColor, 1);
    button->setCaption(caption);
    button->setUnchecked(true);
    button->setup();
    return button;
}

std::unique_ptr<THIMemo> makeRecordMemo(Control* parent, std::string text)
{
    auto memo = std::make_unique<THIMemo>(parent);
    setWindowProperties(*memo, {570, 550, 55, 80}, windowColor, 0);
    memo->ScrollBars = 0;
    memo->Editable = true;
    memo->Text = std::move(text);
    memo->setup();
    return memo;
}

std::string placeholderWarning(std::string_view number)
{
    const std::string version(number);
    return "\n\nВнимание: для версии " + version + " установлены только встроенные заготовки наборов записей, "
           "а не настоящие наборы контроллера. Этот файл не годится для контроллера. Установите настоящие "
           "наборы: ravconv-cli --import-records --sw " + version + " ФАЙЛ.s19 (файл, сделанный с настоящими "
           "наборами), или положите head.s19 и tail.s19 в ~/.local/share/ravconv/records/" + version + "/.";
}

std::unique_ptr<THIMessage> makeFailureMessage(const SoftwareVersion& version, const VersionRecords& records)
{
    if (records.failure.empty())
        return nullptr;
    auto message = std::make_unique<THIMessage>();
    message->Caption = TClassChildGroupBox_1AF88F0::recordSetErrorCaption;
    message->Message = "Cannot use the record sets of " + std::string(version.number) + ": " + records.failure;
    message->Icon = 1;
    return message;
}
} // namespace

TClassChildGroupBox_1AF88F0::TClassChildGroupBox_1AF88F0(THIMultiElement* container, Schema* parentSchema,
                                                         Control* parentControl)
    : TClassMultiBase(container, parentSchema, parentControl), parentSchema(parentSchema)
{
    groupBox = std::make_unique<THIGroupBox>(parentControl);
    setWindowProperties(*groupBox, {10, 35, 347, 53}, buttonFaceColor, 1, true, false);
    groupBox->setCaption("Выберите SW");
    groupBox->setup();
    Control* inside = groupBox->control();

    boundaryElement = std::make_unique<THIEditMulti>();
    // forwardOut[2] disables the group: the main schema's reset uses it, so that no version can be
    // chosen while no dump is loaded.
    boundaryElement->setForwardCount(3);

    // Each version's sets are read (and checked) once, as the group is built.
    const auto known = softwareVersions();
    std::array<VersionRecords, 3> records;
    for (std::size_t i = 0; i < versions.size(); ++i)
        records[i] = installedRecords(known[i]);
    // The first version's elements come in the order of its inventory; the other versions follow
    // with elements of their own, built the same way.
    Version& first = versions[0];
    first.recordSet1Memo = makeRecordMemo(inside, std::move(records[0].head));
    first.recordSet1Data = std::make_unique<THIDoData>();
    recordSet1Hub = std::make_unique<THIHub>();
    recordSet1Hub->setCount(1);
    first.recordSet2Memo = makeRecordMemo(inside, std::move(records[0].tail));
    first.recordSet2Data = std::make_unique<THIDoData>();
    createChain(first, 0);
    first.button = makeRadioButton(inside, 25, known[0].number);
    versions[1].button = makeRadioButton(inside, 145, known[1].number);
    versions[2].button = makeRadioButton(inside, 260, known[2].number);
    enableIndex = std::make_unique<THIChanelToIndex>();
    disableHub = std::make_unique<THIHub>();
    disableHub->setCount(1);
    recordSet2Hub = std::make_unique<THIHub>();
    recordSet2Hub->setCount(1);
    versionTextHub = std::make_unique<THIHub>();
    versionTextHub->setCount(1);
    clearButton = makeRadioButton(inside, 2000, "01.04.03");
    for (std::size_t i = 1; i < versions.size(); ++i) {
        versions[i].recordSet1Memo = makeRecordMemo(inside, std::move(records[i].head));
        versions[i].recordSet1Data = std::make_unique<THIDoData>();
        versions[i].recordSet2Memo = makeRecordMemo(inside, std::move(records[i].tail));
        versions[i].recordSet2Data = std::make_unique<THIDoData>();
        createChain(versions[i], i);
    }
    for (std::size_t i = 0; i < versions.size(); ++i) {
        versions[i].noticeData = std::make_unique<THIDoData>();
        versions[i].noticeData->Data =
            stringData(records[i].placeholder() ? placeholderWarning(known[i].number) : std::string());
        versions[i].failureMessage = makeFailureMessage(known[i], records[i]);
    }
    noticeHub = std::make_unique<THIHub>();
    noticeHub->setCount(1);

    boundaryElement->group = this;
    boundaryElement->container = container;
    boundary = boundaryElement.get();

    boundaryElement->forwardOut[0] = linkTo<&THIChanelToIndex::enter>(*enableIndex, 1);
    boundaryElement->forwardOut[1] = linkTo<&THIRadioButton::select>(*clearButton);
    boundaryElement->forwardOut[2] = linkTo<&THIHub::distribute>(*disableHub);
    recordSet1Hub->stepOut[0] = linkTo<&THIEditMulti::exit>(*boundaryElement, 0);
    recordSet2Hub->stepOut[0] = linkTo<&THIEditMulti::exit>(*boundaryElement, 1);
    versionTextHub->stepOut[0] = linkTo<&THIEditMulti::exit>(*boundaryElement, 2);
    noticeHub->stepOut[0] = linkTo<&THIEditMulti::exit>(*boundaryElement, 3);
    enableIndex->indexOut = linkTo<&THIWin::setEnabled>(*groupBox);
    disableHub->stepOut[0] = linkTo<&THIChanelToIndex::enter>(*enableIndex, 0);
    for (Version& version : versions)
        wireVersion(version);

    finishWindow(*groupBox);
    for (Version& version : versions) {
        finishWindow(*version.recordSet1Memo);
        finishWindow(*version.recordSet2Memo);
    }
    for (Version& version : versions)
        finishWindow(*version.button);
    finishWindow(*clearButton);
    groupBox->control()->setVisible(true);
    topWindow = groupBox.get();
}

void TClassChildGroupBox_1AF88F0::createChain(Version& version, std::size_t index)
{
    version.versionHub = std::make_unique<THIHub>();
    version.versionHub->setCount(5);
    version.versionData = std::make_unique<THIDoData>();
    version.versionData->Data = stringData(std::string(softwareVersions()[index].text));
}

void TClassChildGroupBox_1AF88F0::wireVersion(Version& version)
{
    version.recordSet1Data->dataOut = linkTo<&THIHub::distribute>(*recordSet1Hub);
    version.recordSet1Data->dataIn = linkTo<&THIMemo::text>(*version.recordSet1Memo);
    version.recordSet2Data->dataOut = linkTo<&THIHub::distribute>(*recordSet2Hub);
    version.recordSet2Data->dataIn = linkTo<&THIMemo::text>(*version.recordSet2Memo);
    version.button->clickOut = linkTo<&THIHub::distribute>(*version.versionHub);
    version.noticeData->dataOut = linkTo<&THIHub::distribute>(*noticeHub);
    // Sets that failed their check hand nothing on: the version cannot be converted.
    if (version.failureMessage) {
        version.versionHub->stepOut[0] = linkTo<&THIMessage::show>(*version.failureMessage);
        return;
    }
    version.versionHub->stepOut[0] = linkTo<&THIDoData::send>(*version.noticeData);
    version.versionHub->stepOut[1] = linkTo<&THIDoData::send>(*version.recordSet1Data);
    version.versionHub->stepOut[2] = linkTo<&THIDoData::send>(*version.recordSet2Data);
    version.versionHub->stepOut[3] = linkTo<&THIDoData::send>(*version.versionData);
    version.versionHub->stepOut[4] = linkTo<&THIHub::distribute>(*disableHub);
    version.versionData->dataOut = linkTo<&THIHub::distribute>(*versionTextHub);
}

TClassChildGroupBox_1AF88F0::~TClassChildGroupBox_1AF88F0()
{
    // Reverse order of creation: the notices, the later versions' elements, the group box last.
    noticeHub.reset();
    for (std::size_t i = versions.size(); i-- > 0;) {
        versions[i].failureMessage.reset();
        versions[i].noticeData.reset();
    }
    for (std::size_t i = versions.size(); i-- > 1;) {
        versions[i].versionData.reset();
        versions[i].versionHub.reset();
        versions[i].recordSet2Data.reset();
        versions[i].recordSet2Memo.reset();
        versions[i].recordSet1Data.reset();
        versions[i].recordSet1Memo.reset();
    }
    clearButton.reset();
    versionTextHub.reset();
    recordSet2Hub.reset();
    disableHub.reset();
    enableIndex.reset();
    versions[2].button.reset();
    versions[1].button.reset();
    versions[0].button.reset();
    versions[0].versionData.reset();
    versions[0].versionHub.reset();
    versions[0].recordSet2Data.reset();
    versions[0].recordSet2Memo.reset();
    recordSet1Hub.reset();
    versions[0].recordSet1Data.reset();
    versions[0].recordSet1Memo.reset();
    boundaryElement.reset();
    groupBox.reset();
}
