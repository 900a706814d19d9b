#include "schemas/main_form.h"

#include "base/resources.h"
#include "schemas/checksum_group.h"
#include "schemas/sw_group.h"
#include "schemas/window_setup.h"
#include "ui/platform/focus.h"

namespace {
template <typename Element>
std::unique_ptr<Element> make() { return std::make_unique<Element>(); }

std::unique_ptr<THIHub> makeHub(std::uint8_t count)
{
    auto hub = std::make_unique<THIHub>();
    hub->setCount(count);
    return hub;
}

std::unique_ptr<THIDoData> makeDoData(TData data)
{
    auto element = std::make_unique<THIDoData>();
    element->Data = std::move(data);
    return element;
}

std::unique_ptr<THICounter> makeCounter(std::int32_t min, std::int32_t max, std::int32_t step,
                                        std::int32_t start)
{
    auto counter = std::make_unique<THICounter>();
    counter->Min = min;
    counter->Max = max;
    counter->Step = step;
    counter->Direction = 0;
    counter->Default = start;
    return counter;
}

std::unique_ptr<THIFormatStr> makeFormat(std::int32_t count, const char* mask)
{
    auto format = std::make_unique<THIFormatStr>();
    format->setCount(count);
    format->Mask = mask;
    return format;
}

std::unique_ptr<THIIf_else> makeTest(std::uint8_t comparison, double operand)
{
    auto test = std::make_unique<THIIf_else>();
    test->Comparison = comparison;
    test->Op2 = realData(operand);
    return test;
}

std::unique_ptr<THIMemory> makeMemory() { return std::make_unique<THIMemory>(); }

std::unique_ptr<THIEdit> makeEdit(Control* parent, WindowPlacement at, bool visible, const char* text)
{
    auto edit = std::make_unique<THIEdit>(parent);
    setWindowProperties(*edit, at, windowColor, 0, visible);
    edit->Text = text;
    edit->setup();
    return edit;
}

std::unique_ptr<THIButton> makeButton(Control* parent, WindowPlacement at, bool enabled, const char* caption)
{
    auto button = std::make_unique<THIButton>(parent);
    setWindowProperties(*button, at, buttonFaceColor, 1, true, enabled);
    button->Caption = caption;
    button->setup();
    return button;
}

std::unique_ptr<THIRichEdit> makeTextBuffer(Control* parent, WindowPlacement at, bool visible, bool addToStart,
                                            bool newLineSeparated)
{
    auto buffer = std::make_unique<THIRichEdit>(parent);
    setWindowProperties(*buffer, at, windowColor, 1, visible);
    buffer->ScrollBars = 2;
    buffer->OleEnabled = true;
    buffer->AddToStart = addToStart;
    buffer->NewLineSeparated = newLineSeparated;
    buffer->setup();
    return buffer;
}

std::unique_ptr<THIMultiElement> makeContainer(Control* parent, Schema* schema, std::size_t exits)
{
    auto container = std::make_unique<THIMultiElement>(parent);
    container->Deferred = 0;
    container->parentSchema = schema;
    container->setExitCount(exits);
    container->setDataCount(0);
    return container;
}
} // namespace

THIEditMulti* createSwGroup(THIMultiElement& container, Control* parentControl, Schema* parentSchema)
{
    return createGroup<TClassChildGroupBox_1AF88F0>(container, parentControl, parentSchema);
}

THIEditMulti* createChecksumGroup(THIMultiElement& container, Control* parentControl, Schema* parentSchema)
{
    return createGroup<TClassChildGroupBox_1AF8DC0>(container, parentControl, parentSchema);
}

TClassMainForm_1A87830::TClassMainForm_1A87830()
{
    createElements();
    wireConversionChain();
    wireUserFlow();
    finishWindows();
    installFocusNavigation(*mainForm->control());
}

void TClassMainForm_1A87830::createElements()
{
    mainForm = std::make_unique<THIMainForm>(nullptr);
    setWindowProperties(*mainForm, {0, 0, 373, 201}, buttonFaceColor, 1);
    mainForm->setCaption("Конвертер прошивок Ravovov");
    mainForm->setBorderStyle(3);
    mainForm->setIcon(loadIcon("ORVE"));
    mainForm->Opacity = 255;
    mainForm->WindowState = 0;
    mainForm->setHideTaskbarButton(false);
    mainForm->DragByClient = false;
    mainForm->ClientSizing = false;
    mainForm->PlaceKey.clear();
    mainForm->ParentKeysFirst = true;
    mainForm->MouseCapture = false;
    mainForm->Placement = callbackTo<&THIMainForm::centre>(*mainForm);
    mainForm->setup();
    Control* form = mainForm->control();

    chooseLabel = std::make_unique<THILabel>(form);
    setWindowProperties(*chooseLabel, {10, 5, 111, 17}, buttonFaceColor, 1);
    chooseLabel->Caption = "Загрузите прошивку ";
    chooseLabel->setAutoSize(true);
    chooseLabel->setAlignment(0);
    chooseLabel->setup();
    pathEdit = makeEdit(form, {550, 10, 180, 20}, false, "Путь");
    chooseButton = makeButton(form, {300, 5, 55, 20}, true, "Выбрать");
    swGroup = makeContainer(form, this, 4);
    convertButton = makeButton(form, {70, 95, 225, 50}, false, "Конвертировать");
    hexBuffer = makeTextBuffer(form, {460, 90, 15, 430}, true, true, false);
    recordList = makeTextBuffer(form, {495, 75, 295, 430}, false, false, true);
    openDialog = make<THIODialog>();
    openDialog->Filter = ".eep|*.eep|.bin|*.bin";
    openDialog->Title = "Open Dialog";
    openDialog->InitialDir = std::string("."); // A literal assigned here trips a false -Wrestrict in GCC 12.
    openDialog->FileName = "nul";
    dumpStream = make<THIFileStream>();
    dumpStream->Mode = 0;
    chooseSteps = makeHub(2);
    toHex = make<THIStream2Hex>();
    checksumGroup = makeContainer(form, this, 1);
    slice = make<THICopy>();
    slice->Position = 1;
    slice->Count = 32;
    slice->Direction = 0;
    positionCounter = makeCounter(1, 1000000, 32, 1);
    recordSteps = makeHub(5);
    lastRecordTest = makeTest(0, 927.0);
    bodyFormat = makeFormat(2, "13%2C%1");
    pieceStore = make<THIEventFromData>();
    checksumStore = make<THIEventFromData>();
    lineFormat = makeFormat(2, "S1%1%2");
    outputText = makeTextBuffer(form, {795, 75, 335, 430}, false, false, true);
    sendBody = makeDoData(nullData());
    addressCounter = makeCounter(414, 100000, 1, 414);
    addressHex = make<THIConvertor>();
    addressHex->Mode = 6;
    addressHex->Digits = 2;
    addressSteps = makeHub(3);
    addressStore = make<THIEventFromData>();
    nextSlice = makeHub(1);
    emitLine = makeHub(2);
    swEnable = make<THIChanelToIndex>();
    convertEnable = make<THIChanelToIndex>();
    outputNameFormat = makeFormat(2, "%1_%2.s19");
    versionStore = make<THIEventFromData>();
    dumpNamePart = make<THIFilePartElm>();
    convertSteps = makeHub(7);
    baseNameStore = make<THIEventFromData>();
    outputNameStore = make<THIEventFromData>();
    nameSplit = make<THIMultiStrData>();
    nameSplit->Delimiter = ".";
    nameSplit->Skip = 0;
    nameSplit->setCount(2);
    shownNamePart = make<THIFilePartElm>();
    nameEdit = makeEdit(form, {125, 5, 165, 20}, true, "");
    fileChosenSteps = makeHub(4);
    trailFiller = makeDoData(stringData(Str(loadTextResource("Str3"))));
    statusBar = std::make_unique<THIStatusBar>(form);
    statusBar->SizeGrip = true;
    statusBar->Text.clear();
    statusBar->Alignment = 0;
    statusBar->Visible = true;
    statusBar->setParts("");
    statusBar->storeParts("");
    statusChooseFile = makeDoData(stringData("Выберите прошивку"));
    statusHub = makeHub(1);
    statusWait = makeDoData(stringData("Ждите......."));
    statusChooseSw = makeDoData(stringData("Выберите SW"));
    convertEnableSteps = makeHub(2);
    statusPressButton = makeDoData(stringData("Нажмите на кнопку"));
    doneMessage = make<THIMessage>();
    doneMessage->Caption = "Ура!!";
    doneMessage->Buttons = 0;
    doneMessage->Icon = 0;
    doneMessage->DefaultButton = 0;
    // %2 is what the version group adds for the chosen version's record sets: nothing for real sets,
    // a warning for the built-in placeholders.
    doneText = makeFormat(2, "Фаил с именем %1 сохранен в папку с прошивкой%2");
    resetSteps = makeHub(13);
    initialStatus = makeHub(1);
    leadFiller = makeDoData(stringData("FFFFFFFF"));
    headRecords = makeMemory();
    tailRecords = makeMemory();
    sendHead = makeDoData(nullData());
    sendTail = makeDoData(nullData());
    outputAdd = makeHub(1);
    assembleSteps = makeHub(4);
    pathLength = make<THILength>();
    pathLengthTest = makeTest(2, 2.0);
    pathCheckSteps = makeHub(2);
    pathOkSteps = makeHub(2);
    versionSteps = makeHub(2);
    streamSteps = makeHub(1);
    sendEnd = makeDoData(nullData());
    progressBar = std::make_unique<THIProgressBar>(form);
    setWindowProperties(*progressBar, {10, 150, 345, 20}, buttonFaceColor, 1);
    progressBar->Max = 512;
    progressBar->Orientation = 0;
    progressBar->Smooth = true;
    progressBar->BarColor = 0xFF000010;
    progressBar->setup();
    progressCounter = makeCounter(1, 100000, 1, 1);
    clearName = makeDoData(nullData());
    progressReset = makeHub(2);
    hexSteps = makeHub(3);
    saveErrorMessage = make<THIMessage>();
    saveErrorMessage->Caption = "Ошибка сохранения";
    saveErrorMessage->Icon = 1;
    noticeStore = make<THIEventFromData>();
}

void TClassMainForm_1A87830::wireConversionChain()
{
    // Loading, after a file was chosen: filler behind, the dump's digits, filler in front.
    fileChosenSteps->stepOut[1] = linkTo<&THIDoData::send>(*trailFiller);
    fileChosenSteps->stepOut[2] = linkTo<&THIFileStream::open>(*dumpStream);
    fileChosenSteps->stepOut[3] = linkTo<&THIDoData::send>(*leadFiller);
    dumpStream->fileNameIn = linkTo<&THIEdit::text>(*pathEdit);
    dumpStream->streamOut = linkTo<&THIHub::distribute>(*streamSteps);
    streamSteps->stepOut[0] = linkTo<&THIStream2Hex::convertStream>(*toHex);
    toHex->hexOut = linkTo<&THIHub::distribute>(*hexSteps);
    hexSteps->stepOut[0] = linkTo<&THIRichEdit::add>(*hexBuffer);
    trailFiller->dataOut = linkTo<&THIRichEdit::add>(*hexBuffer);
    leadFiller->dataOut = linkTo<&THIRichEdit::add>(*hexBuffer);

    // The record loop: each record starts the next one from inside itself.
    convertSteps->stepOut[1] = linkTo<&THIHub::distribute>(*nextSlice);
    nextSlice->stepOut[0] = linkTo<&THICopy::copy>(*slice);
    slice->textIn = linkTo<&THIRichEdit::text>(*hexBuffer);
    slice->positionIn = linkTo<&THICounter::count>(*positionCounter);
    slice->resultOut = linkTo<&THIHub::distribute>(*recordSteps);
    recordSteps->stepOut[0] = linkTo<&THIHub::distribute>(*addressSteps);
    recordSteps->stepOut[1] = linkTo<&THIEventFromData::store>(*pieceStore);
    recordSteps->stepOut[2] = linkTo<&THICounter::next>(*positionCounter);
    recordSteps->stepOut[3] = linkTo<&THIFormatStr::format>(*bodyFormat);
    recordSteps->stepOut[4] = linkTo<&THIIf_else::compare>(*lastRecordTest);
    addressSteps->stepOut[0] = linkTo<&THICounter::next>(*addressCounter);
    addressSteps->stepOut[1] = linkTo<&THIConvertor::convert>(*addressHex);
    addressSteps->stepOut[2] = linkTo<&THICounter::next>(*progressCounter);
    addressHex->valueIn = linkTo<&THICounter::count>(*addressCounter);
    addressHex->resultOut = linkTo<&THIEventFromData::store>(*addressStore);
    bodyFormat->argIn[0] = linkTo<&THIEventFromData::value>(*pieceStore);
    bodyFormat->argIn[1] = linkTo<&THIEventFromData::value>(*addressStore);
    bodyFormat->resultOut = linkTo<&THIMultiElement::forward>(*checksumGroup, 0);
    checksumGroup->exitOut[0] = linkTo<&THIEventFromData::store>(*checksumStore);
    lastRecordTest->op1In = linkTo<&THICounter::count>(*addressCounter);
    lastRecordTest->falseOut = linkTo<&THIHub::distribute>(*emitLine);
    emitLine->stepOut[0] = linkTo<&THIFormatStr::format>(*lineFormat);
    emitLine->stepOut[1] = linkTo<&THIHub::distribute>(*nextSlice);
    lineFormat->argIn[0] = linkTo<&THIFormatStr::result>(*bodyFormat);
    lineFormat->argIn[1] = linkTo<&THIEventFromData::value>(*checksumStore);
    lineFormat->resultOut = linkTo<&THIRichEdit::add>(*recordList);

    // The chosen version.
    swGroup->exitOut[0] = linkTo<&THIMemory::store>(*headRecords);
    swGroup->exitOut[1] = linkTo<&THIMemory::store>(*tailRecords);
    swGroup->exitOut[2] = linkTo<&THIHub::distribute>(*versionSteps);
    swGroup->exitOut[3] = linkTo<&THIEventFromData::store>(*noticeStore);
    versionSteps->stepOut[0] = linkTo<&THIEventFromData::store>(*versionStore);
    versionSteps->stepOut[1] = linkTo<&THIChanelToIndex::enter>(*convertEnable, 1);

    // The output text, its name and the save.
    convertSteps->stepOut[2] = linkTo<&THIHub::distribute>(*assembleSteps);
    assembleSteps->stepOut[0] = linkTo<&THIDoData::send>(*sendHead);
    assembleSteps->stepOut[1] = linkTo<&THIDoData::send>(*sendBody);
    assembleSteps->stepOut[2] = linkTo<&THIDoData::send>(*sendTail);
    assembleSteps->stepOut[3] = linkTo<&THIDoData::send>(*sendEnd);
    sendHead->dataIn = linkTo<&THIMemory::value>(*headRecords);
    sendBody->dataIn = linkTo<&THIRichEdit::text>(*recordList);
    sendTail->dataIn = linkTo<&THIMemory::value>(*tailRecords);
    for (THIDoData* send : {sendHead.get(), sendBody.get(), sendTail.get(), sendEnd.get()})
        send->dataOut = linkTo<&THIHub::distribute>(*outputAdd);
    outputAdd->stepOut[0] = linkTo<&THIRichEdit::add>(*outputText);
    convertSteps->stepOut[3] = linkTo<&THIFilePartElm::extract>(*dumpNamePart);
    dumpNamePart->pathIn = linkTo<&THIEdit::text>(*pathEdit);
    dumpNamePart->partOut = linkTo<&THIMultiStrData::split>(*nameSplit);
    nameSplit->partOut[0] = linkTo<&THIEventFromData::store>(*baseNameStore);
    convertSteps->stepOut[4] = linkTo<&THIFormatStr::format>(*outputNameFormat);
    outputNameFormat->argIn[0] = linkTo<&THIEventFromData::value>(*versionStore);
    outputNameFormat->argIn[1] = linkTo<&THIEventFromData::value>(*baseNameStore);
    outputNameFormat->resultOut = linkTo<&THIEventFromData::store>(*outputNameStore);
    convertSteps->stepOut[5] = linkTo<&THIRichEdit::save>(*outputText);
    outputText->fileNameIn = linkTo<&THIEventFromData::value>(*outputNameStore);
}

void TClassMainForm_1A87830::wireUserFlow()
{
    mainForm->createdOut = linkTo<&THIHub::distribute>(*initialStatus);
    initialStatus->stepOut[0] = linkTo<&THIDoData::send>(*statusChooseFile);
    for (THIDoData* status : {statusChooseFile.get(), statusWait.get(), statusChooseSw.get(), statusPressButton.get()})
        status->dataOut = linkTo<&THIHub::distribute>(*statusHub);
    statusHub->stepOut[0] = linkTo<&THIStatusBar::setText>(*statusBar);

    // Choosing a dump. The loading steps run only for a chosen file, and the version group is
    // enabled only once the dump's digits have reached the buffer.
    chooseButton->clickOut = linkTo<&THIHub::distribute>(*chooseSteps);
    chooseSteps->stepOut[0] = linkTo<&THIHub::distribute>(*resetSteps);
    chooseSteps->stepOut[1] = linkTo<&THIODialog::execute>(*openDialog);
    openDialog->fileNameOut = linkTo<&THIHub::distribute>(*fileChosenSteps);
    fileChosenSteps->stepOut[0] = linkTo<&THIEdit::setText>(*pathEdit);
    hexSteps->stepOut[1] = linkTo<&THIFilePartElm::extract>(*shownNamePart);
    hexSteps->stepOut[2] = linkTo<&THIHub::distribute>(*pathCheckSteps);
    shownNamePart->pathIn = linkTo<&THIEdit::text>(*pathEdit);
    shownNamePart->partOut = linkTo<&THIEdit::setText>(*nameEdit);
    pathCheckSteps->stepOut[0] = linkTo<&THILength::measure>(*pathLength);
    pathCheckSteps->stepOut[1] = linkTo<&THIIf_else::compare>(*pathLengthTest);
    pathLength->textIn = linkTo<&THIEdit::text>(*pathEdit);
    pathLengthTest->op1In = linkTo<&THILength::length>(*pathLength);
    pathLengthTest->trueOut = linkTo<&THIHub::distribute>(*pathOkSteps);
    pathLengthTest->falseOut = linkTo<&THIChanelToIndex::enter>(*swEnable, 0);
    pathOkSteps->stepOut[0] = linkTo<&THIChanelToIndex::enter>(*swEnable, 1);
    pathOkSteps->stepOut[1] = linkTo<&THIDoData::send>(*statusChooseSw);
    swEnable->indexOut = linkTo<&THIMultiElement::forward>(*swGroup, 0);

    // Converting.
    convertEnable->indexOut = linkTo<&THIHub::distribute>(*convertEnableSteps);
    convertEnableSteps->stepOut[0] = linkTo<&THIWin::setEnabled>(*convertButton);
    convertEnableSteps->stepOut[1] = linkTo<&THIDoData::send>(*statusPressButton);
    convertButton->clickOut = linkTo<&THIHub::distribute>(*convertSteps);
    convertSteps->stepOut[0] = linkTo<&THIDoData::send>(*statusWait);
    // The final message follows a successful save only; a failed one is reported instead.
    outputText->savedOut = linkTo<&THIFormatStr::format>(*doneText);
    outputText->saveFailedOut = linkTo<&THIMessage::show>(*saveErrorMessage);
    doneText->argIn[0] = linkTo<&THIEventFromData::value>(*outputNameStore);
    doneText->argIn[1] = linkTo<&THIEventFromData::value>(*noticeStore);
    doneText->resultOut = linkTo<&THIMessage::show>(*doneMessage);
    doneMessage->messageIn = linkTo<&THIFormatStr::result>(*doneText);
    doneMessage->okOut = linkTo<&THIHub::distribute>(*resetSteps);
    saveErrorMessage->okOut = linkTo<&THIHub::distribute>(*resetSteps);

    // The reset.
    resetSteps->stepOut[0] = linkTo<&THIRichEdit::clear>(*hexBuffer);
    resetSteps->stepOut[1] = linkTo<&THIRichEdit::clear>(*recordList);
    resetSteps->stepOut[2] = linkTo<&THIRichEdit::clear>(*outputText);
    // The buffer is empty now, so the version group waits, disabled, for the next loaded dump.
    resetSteps->stepOut[3] = linkTo<&THIMultiElement::forward>(*swGroup, 2);
    resetSteps->stepOut[4] = linkTo<&THIChanelToIndex::enter>(*convertEnable, 0);
    resetSteps->stepOut[5] = linkTo<&THIHub::distribute>(*initialStatus);
    resetSteps->stepOut[6] = linkTo<&THIMemory::clear>(*headRecords);
    resetSteps->stepOut[7] = linkTo<&THIMemory::clear>(*tailRecords);
    resetSteps->stepOut[8] = linkTo<&THICounter::reset>(*positionCounter);
    resetSteps->stepOut[9] = linkTo<&THICounter::reset>(*addressCounter);
    resetSteps->stepOut[10] = linkTo<&THIHub::distribute>(*progressReset);
    resetSteps->stepOut[11] = linkTo<&THIDoData::send>(*clearName);
    resetSteps->stepOut[12] = linkTo<&THIMultiElement::forward>(*swGroup, 1);
    progressReset->stepOut[0] = linkTo<&THICounter::reset>(*progressCounter);
    progressReset->stepOut[1] = linkTo<&THICounter::next>(*progressCounter);
    progressCounter->countOut = linkTo<&THIProgressBar::setPosition>(*progressBar);
    clearName->dataOut = linkTo<&THIEdit::setText>(*nameEdit);
}

void TClassMainForm_1A87830::finishWindows()
{
    finishWindow(*mainForm);
    mainForm->installFormAttachment(nullptr);
    finishWindow(*chooseLabel);
    finishWindow(*pathEdit);
    finishWindow(*chooseButton);
    swGroup->setCreationRoutine(&createSwGroup);
    finishWindow(*convertButton);
    finishWindow(*hexBuffer);
    finishWindow(*recordList);
    checksumGroup->setCreationRoutine(&createChecksumGroup);
    finishWindow(*outputText);
    finishWindow(*nameEdit);
    finishWindow(*progressBar);
}

TClassMainForm_1A87830::~TClassMainForm_1A87830()
{
    // Reverse order of creation; each container destroys its group first, the form goes last.
    noticeStore.reset();
    saveErrorMessage.reset();
    hexSteps.reset();
    progressReset.reset();
    clearName.reset();
    progressCounter.reset();
    progressBar.reset();
    sendEnd.reset();
    streamSteps.reset();
    versionSteps.reset();
    pathOkSteps.reset();
    pathCheckSteps.reset();
    pathLengthTest.reset();
    pathLength.reset();
    assembleSteps.reset();
    outputAdd.reset();
    sendTail.reset();
    sendHead.reset();
    tailRecords.reset();
    headRecords.reset();
    leadFiller.reset();
    initialStatus.reset();
    resetSteps.reset();
    doneText.reset();
    doneMessage.reset();
    statusPressButton.reset();
    convertEnableSteps.reset();
    statusChooseSw.reset();
    statusWait.reset();
    statusHub.reset();
    statusChooseFile.reset();
    statusBar.reset();
    trailFiller.reset();
    fileChosenSteps.reset();
    nameEdit.reset();
    shownNamePart.reset();
    nameSplit.reset();
    outputNameStore.reset();
    baseNameStore.reset();
    convertSteps.reset();
    dumpNamePart.reset();
    versionStore.reset();
    outputNameFormat.reset();
    convertEnable.reset();
    swEnable.reset();
    emitLine.reset();
    nextSlice.reset();
    addressStore.reset();
    addressSteps.reset();
    addressHex.reset();
    addressCounter.reset();
    sendBody.reset();
    outputText.reset();
    lineFormat.reset();
    checksumStore.reset();
    pieceStore.reset();
    bodyFormat.reset();
    lastRecordTest.reset();
    recordSteps.reset();
    positionCounter.reset();
    slice.reset();
    checksumGroup.reset();
    toHex.reset();
    chooseSteps.reset();
    dumpStream.reset();
    openDialog.reset();
    recordList.reset();
    hexBuffer.reset();
    convertButton.reset();
    swGroup.reset();
    chooseButton.reset();
    pathEdit.reset();
    chooseLabel.reset();
    mainForm.reset();
}
