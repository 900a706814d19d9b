/*
 * Builds the converter's main window and wires its elements into a chain that turns a chosen dump
 * into S1 record text and saves it. The constructor creates every element first, then wires
 * loading, the record loop, the version choice, the output and the reset, and only then lets the
 * two containers build their groups. Choosing a file fills a hexadecimal buffer, and a valid load
 * enables the version group. That group's exits fill the head and tail record sets and enable the
 * convert button. Converting slices the buffer into records, checksums each one in the checksum
 * group, then assembles, names and saves the output; either final message runs the reset.
 */
#include "schemas/main_form.h"

#include "base/resources.h"
#include "schemas/checksum_group.h"
#include "schemas/element_makers.h"
#include "schemas/output_name.h"
#include "schemas/sw_group.h"
#include "schemas/window_setup.h"
#include "ui/platform/focus.h"

namespace {
// A default-constructed element, for those whose properties stay at their defaults or are set only
// where they are wired.
template <typename Element>
std::unique_ptr<Element> make() { return std::make_unique<Element>(); }

// The window gets its placement and colours first, then setup, then finishWindow; its createdOut
// is wired later to show the first status text.
std::unique_ptr<THIMainForm> makeMainForm()
{
    auto form = std::make_unique<THIMainForm>(nullptr);
    setWindowProperties(*form, {0, 0, 373, 201}, colorButtonFace, THIWin::flatBorder);
    form->setCaption("Конвертер прошивок Ravovov");
    form->setBorderStyle(THIMainForm::captionFixedBorder);
    form->setIcon(loadIcon("ORVE"));
    form->Opacity = 255;
    form->WindowState = THIMainForm::normalWindow;
    form->setHideTaskbarButton(false);
    form->DragByClient = false;
    form->ClientSizing = false;
    form->PlaceKey.clear();
    form->ParentKeysFirst = true;
    form->MouseCapture = false;
    // Placement is a callback bound to this form's own centre method.
    form->Placement = callbackTo<&THIMainForm::centre>(*form);
    form->setup();
    finishWindow(*form);
    form->installFormAttachment(nullptr);
    return form;
}

std::unique_ptr<THILabel> makeLabel(Control* parent, WindowPlacement at, const char* caption)
{
    auto label = std::make_unique<THILabel>(parent);
    setWindowProperties(*label, at, colorButtonFace, THIWin::flatBorder);
    label->Caption = caption;
    label->setAutoSize(true);
    label->setAlignment(THILabel::alignLeft);
    label->setup();
    finishWindow(*label);
    return label;
}

/// How a text buffer adds a text: in front of its content with nothing between (the hexadecimal
/// buffer), or behind it on a line of its own.
enum class Adding { inFront, asNewLine };

std::unique_ptr<THIRichEdit> makeTextBuffer(Control* parent, WindowPlacement at, Visibility visibility,
                                            Adding adding)
{
    auto buffer = std::make_unique<THIRichEdit>(parent);
    setWindowProperties(*buffer, at, colorWindow, THIWin::flatBorder, visibility);
    buffer->ScrollBars = THIRichEdit::verticalScrollBar;
    buffer->OleEnabled = true;
    // Both flags come from the one choice, so a buffer never both adds in front and separates by
    // lines.
    buffer->AddToStart = adding == Adding::inFront;
    buffer->NewLineSeparated = adding == Adding::asNewLine;
    buffer->setup();
    finishWindow(*buffer);
    return buffer;
}

std::unique_ptr<THIProgressBar> makeProgressBar(Control* parent, WindowPlacement at, std::int32_t max)
{
    auto bar = std::make_unique<THIProgressBar>(parent);
    setWindowProperties(*bar, at, colorButtonFace, THIWin::flatBorder);
    bar->Max = max;
    bar->Orientation = THIProgressBar::horizontal;
    bar->Smooth = true;
    bar->BarColor = colorButtonShadow;
    bar->setup();
    finishWindow(*bar);
    return bar;
}

// Unlike the other controls it gets no placement or colours here; its text is later set only
// through statusHub.
std::unique_ptr<THIStatusBar> makeStatusBar(Control* form)
{
    auto bar = std::make_unique<THIStatusBar>(form);
    bar->SizeGrip = true;
    bar->Text.clear();
    bar->Alignment = THIStatusBar::alignLeft;
    bar->Visible = true;
    bar->setParts("");
    bar->storeParts("");
    return bar;
}

/// A container whose group is built when its creation routine is set (at the end of the schema's
/// construction).
std::unique_ptr<THIMultiElement> makeContainer(Control* parent, Schema* schema, std::size_t exits)
{
    // exits is the number of exitOut links the schema wires: four for the version group, one for
    // the checksum group. No data inputs are declared.
    auto container = std::make_unique<THIMultiElement>(parent);
    container->Deferred = THIMultiElement::buildAtOnce;
    container->parentSchema = schema;
    container->setExitCount(exits);
    container->setDataCount(0);
    return container;
}

std::unique_ptr<THIODialog> makeOpenDialog()
{
    auto dialog = std::make_unique<THIODialog>();
    // Pairs of shown text and pattern, separated by bars.
    dialog->Filter = ".eep|*.eep|.bin|*.bin";
    dialog->Title = "Open Dialog";
    dialog->InitialDir = std::string("."); // A literal assigned here trips a false -Wrestrict in GCC 12.
    dialog->FileName = "nul";
    return dialog;
}

std::unique_ptr<THIFileStream> makeReader()
{
    auto stream = std::make_unique<THIFileStream>();
    stream->Mode = THIFileStream::readMode;
    return stream;
}

// Both the save-error box and the final message start here; only the final message gets its
// buttons set.
std::unique_ptr<THIMessage> makeMessage(const char* caption, THIMessage::Icons icon)
{
    auto message = std::make_unique<THIMessage>();
    message->Caption = caption;
    message->Icon = icon;
    return message;
}

// Its noticeOut goes to sizeNoticeStore, which the final message reads as its first argument.
std::unique_ptr<THISizeNotice> makeSizeNotice()
{
    auto notice = std::make_unique<THISizeNotice>();
    notice->Expected = 8192;
    notice->ShortText = "\n\nВнимание: прошивка длиной %1 байт, а не 8192: недостающие байты записаны как FF.";
    notice->LongText = "\n\nВнимание: прошивка длиной %1 байт, а не 8192: преобразованы только её первые 8188 байт.";
    return notice;
}

// A single OK button, preselected; its okOut runs the reset.
std::unique_ptr<THIMessage> makeDoneMessage()
{
    auto message = makeMessage("Ура!!", THIMessage::noIcon);
    message->Buttons = THIMessage::okOnly;
    message->DefaultButton = THIMessage::firstButton;
    return message;
}
} // namespace

// Creation routine for swGroup: builds the version group inside the container, with the given
// parent control and schema.
THIEditMulti* createSwGroup(THIMultiElement& container, Control* parentControl, Schema* parentSchema)
{
    return createGroup<TClassChildGroupBox_1AF88F0>(container, parentControl, parentSchema);
}

// Creation routine for checksumGroup, the group that turns a record body into its two checksum
// digits.
THIEditMulti* createChecksumGroup(THIMultiElement& container, Control* parentControl, Schema* parentSchema)
{
    return createGroup<TClassChildGroupBox_1AF8DC0>(container, parentControl, parentSchema);
}

TClassMainForm_1A87830::TClassMainForm_1A87830()
{
    // Creation comes first because every link set by the wiring steps names elements that must
    // already exist.
    createElements();
    wireLoading();
    wireRecordLoop();
    wireVersionChoice();
    wireOutput();
    wireStatusAndReset();
    // The containers build their groups only once every link of this schema exists, so the groups'
    // controls are created after all of the window's own.
    swGroup->setCreationRoutine(&createSwGroup);
    checksumGroup->setCreationRoutine(&createChecksumGroup);
    built();
}

// Every element with its properties, in the order of creation: the controls' creation order decides
// ties in the tab order. The hubs get their steps where they are wired.
void TClassMainForm_1A87830::createElements()
{
    mainForm = makeMainForm();
    // Every control below takes the form's control as its parent.
    Control* form = mainForm->control();
    chooseLabel = makeLabel(form, {10, 5, 111, 17}, "Загрузите прошивку ");
    pathEdit = makeEdit(form, {550, 10, 180, 20}, "Путь", Visibility::hidden);
    chooseButton = makeButton(form, {300, 5, 55, 20}, "Выбрать");
    // Four exits: head records, tail records, version text and notice, all wired in
    // wireVersionChoice.
    swGroup = makeContainer(form, this, 4);
    convertButton = makeButton(form, {70, 95, 225, 50}, "Конвертировать", Availability::disabled);
    // Each add goes before the current text, so adding the trail filler, the dump and the lead
    // filler in that order leaves the buffer reading lead filler, dump, trail filler.
    hexBuffer = makeTextBuffer(form, {460, 90, 15, 430}, Visibility::shown, Adding::inFront);
    recordList = makeTextBuffer(form, {495, 75, 295, 430}, Visibility::hidden, Adding::asNewLine);
    openDialog = makeOpenDialog();
    dumpStream = makeReader();
    chooseSteps = make<THIHub>();
    toHex = make<THIStream2Hex>();
    checksumGroup = makeContainer(form, this, 1);
    // Each record is 32 hexadecimal digits (sixteen bytes), copied from the buffer at
    // positionCounter's count.
    slice = makeCopy({.position = 1, .count = 32, .direction = THICopy::fromStart});
    // Counts 1, 33, 65 and so on, one step of 32 per record, so consecutive slices neither overlap
    // nor skip a digit.
    positionCounter = makeCounter({.min = 1, .max = 1000000, .step = 32, .start = 1});
    recordSteps = make<THIHub>();
    // Compared with addressCounter's count after each record; while the two differ, the record's
    // line is written and the next record started.
    lastRecordTest = makeTest(THIIf_else::equal, 927.0);
    // %1 is the slice and %2 the address digits. The body is therefore the literal 13, the
    // address, the literal C, then 32 data digits: with a three-digit address that makes 38
    // digits, 19 bytes, matching 13 read as a hexadecimal count.
    bodyFormat = makeFormat(2, "13%2C%1");
    pieceStore = make<THIEventFromData>();
    checksumStore = make<THIEventFromData>();
    // The line is S1, then the body, then the two checksum digits from checksumStore.
    lineFormat = makeFormat(2, "S1%1%2");
    outputText = makeTextBuffer(form, {795, 75, 335, 430}, Visibility::hidden, Adding::asNewLine);
    sendBody = makeDoData(nullData());
    // It is stepped before each record's address is written. 414 is hexadecimal 19E and 927 is
    // 39F, so every address written here has three digits.
    addressCounter = makeCounter({.min = 414, .max = 100000, .step = 1, .start = 414});
    // At least two digits; the counts used here always give three.
    addressHex = makeHexWriter(2);
    addressSteps = make<THIHub>();
    addressStore = make<THIEventFromData>();
    nextSlice = make<THIHub>();
    emitLine = make<THIHub>();
    swEnable = make<THIChanelToIndex>();
    convertEnable = make<THIChanelToIndex>();
    outputNameFormat = makeOutputNameFormat();
    versionStore = make<THIEventFromData>();
    dumpNamePart = make<THIFilePartElm>();
    convertSteps = make<THIHub>();
    baseNameStore = make<THIEventFromData>();
    outputNameStore = make<THIEventFromData>();
    nameSplit = makeNameSplit();
    shownNamePart = make<THIFilePartElm>();
    nameEdit = makeEdit(form, {125, 5, 165, 20}, "");
    fileChosenSteps = make<THIHub>();
    // The trailing filler comes from a text resource; it is added first, and adding in front puts
    // it last in the buffer.
    trailFiller = makeDoData(stringData(Str(loadTextResource("Str3"))));
    statusBar = makeStatusBar(form);
    statusChooseFile = makeDoData(stringData("Выберите прошивку"));
    statusHub = make<THIHub>();
    statusWait = makeDoData(stringData("Ждите......."));
    statusChooseSw = makeDoData(stringData("Выберите SW"));
    convertEnableSteps = make<THIHub>();
    statusPressButton = makeDoData(stringData("Нажмите на кнопку"));
    doneMessage = makeDoneMessage();
    // %1 warns about a dump that is not 8192 bytes long, %2 is what the version group adds for the
    // chosen version's record sets (a warning for the built-in placeholders). The name comes last,
    // so that nothing in it is taken for a placeholder: "n%2.eep" is shown as it is.
    doneText = makeFormat(3, "Фаил с именем %3 сохранен в папку с прошивкой%1%2");
    resetSteps = make<THIHub>();
    initialStatus = make<THIHub>();
    // Added last, so it ends at the very front of the buffer, and the first record begins with
    // these eight digits.
    leadFiller = makeDoData(stringData("FFFFFFFF"));
    headRecords = make<THIMemory>();
    tailRecords = make<THIMemory>();
    sendHead = makeDoData(nullData());
    sendTail = makeDoData(nullData());
    outputAdd = make<THIHub>();
    assembleSteps = make<THIHub>();
    pathLength = make<THILength>();
    // A path of two characters or fewer counts as no file and leaves the version group disabled.
    pathLengthTest = makeTest(THIIf_else::greater, 2.0);
    pathCheckSteps = make<THIHub>();
    pathOkSteps = make<THIHub>();
    versionSteps = make<THIHub>();
    streamSteps = make<THIHub>();
    sendEnd = makeDoData(nullData());
    // Max 512, and progressCounter is stepped once per record.
    progressBar = makeProgressBar(form, {10, 150, 345, 20}, 512);
    progressCounter = makeCounter({.min = 1, .max = 100000, .step = 1, .start = 1});
    clearName = makeDoData(nullData());
    progressReset = make<THIHub>();
    hexSteps = make<THIHub>();
    saveErrorMessage = makeMessage("Ошибка сохранения", THIMessage::stopIcon);
    noticeStore = make<THIEventFromData>();
    sizeNotice = makeSizeNotice();
    sizeNoticeStore = make<THIEventFromData>();
    saveFailureText = make<THISaveFailureText>();
}

// Choosing a dump: the loading steps run only for a chosen file, filler behind, the dump's digits,
// filler in front; the version group is enabled only once the digits have reached the buffer.
void TClassMainForm_1A87830::wireLoading()
{
    // The choose button resets everything before opening the dialog, so each choice starts from
    // empty buffers and reset counters, even when the dialog is left without a file.
    chooseButton->clickOut = linkTo<&THIHub::distribute>(*chooseSteps);
    setSteps(*chooseSteps, {
        linkTo<&THIHub::distribute>(*resetSteps),
        linkTo<&THIODialog::execute>(*openDialog),
    });
    openDialog->fileNameOut = linkTo<&THIHub::distribute>(*fileChosenSteps);
    // The path is set first because dumpStream, shownNamePart and pathLength read it back from
    // pathEdit. The trail filler goes in before the dump and the lead filler after it, the reverse
    // of their order in the buffer.
    setSteps(*fileChosenSteps, {
        linkTo<&THIEdit::setText>(*pathEdit),
        linkTo<&THIDoData::send>(*trailFiller),
        linkTo<&THIFileStream::open>(*dumpStream),
        linkTo<&THIDoData::send>(*leadFiller),
    });
    trailFiller->dataOut = linkTo<&THIRichEdit::add>(*hexBuffer);
    dumpStream->fileNameIn = linkTo<&THIEdit::text>(*pathEdit);
    dumpStream->streamOut = linkTo<&THIHub::distribute>(*streamSteps);
    setSteps(*streamSteps, {
        linkTo<&THIStream2Hex::convertStream>(*toHex),
        linkTo<&THISizeNotice::check>(*sizeNotice),
    });
    // The notice reads the same stream that toHex has just converted.
    sizeNotice->sourceIn = linkTo<&THIFileStream::stream>(*dumpStream);
    sizeNotice->noticeOut = linkTo<&THIEventFromData::store>(*sizeNoticeStore);
    toHex->hexOut = linkTo<&THIHub::distribute>(*hexSteps);
    // The digits are added before the name is shown and the path is checked, so the version group
    // is only enabled once the dump's digits are in the buffer.
    setSteps(*hexSteps, {
        linkTo<&THIRichEdit::add>(*hexBuffer),
        linkTo<&THIFilePartElm::extract>(*shownNamePart),
        linkTo<&THIHub::distribute>(*pathCheckSteps),
    });
    leadFiller->dataOut = linkTo<&THIRichEdit::add>(*hexBuffer);
    shownNamePart->pathIn = linkTo<&THIEdit::text>(*pathEdit);
    shownNamePart->partOut = linkTo<&THIEdit::setText>(*nameEdit);
    setSteps(*pathCheckSteps, {
        linkTo<&THILength::measure>(*pathLength),
        linkTo<&THIIf_else::compare>(*pathLengthTest),
    });
    pathLength->textIn = linkTo<&THIEdit::text>(*pathEdit);
    pathLengthTest->op1In = linkTo<&THILength::length>(*pathLength);
    pathLengthTest->trueOut = linkTo<&THIHub::distribute>(*pathOkSteps);
    // Index 0 on the failing branch and 1 on the passing one; the chosen index reaches the version
    // group through its first channel.
    pathLengthTest->falseOut = linkTo<&THIChanelToIndex::enter>(*swEnable, 0);
    setSteps(*pathOkSteps, {
        linkTo<&THIChanelToIndex::enter>(*swEnable, 1),
        linkTo<&THIDoData::send>(*statusChooseSw),
    });
    swEnable->indexOut = linkTo<&THIMultiElement::forward>(*swGroup, 0);
}

// The record loop: each record starts the next one from inside itself.
void TClassMainForm_1A87830::wireRecordLoop()
{
    // nextSlice has a single step, so the convert steps and each finished record start a record
    // the same way.
    setSteps(*nextSlice, {linkTo<&THICopy::copy>(*slice)});
    slice->textIn = linkTo<&THIRichEdit::text>(*hexBuffer);
    slice->positionIn = linkTo<&THICounter::count>(*positionCounter);
    slice->resultOut = linkTo<&THIHub::distribute>(*recordSteps);
    // The address goes first and the piece is stored before the position moves on, because
    // bodyFormat reads both stores. The test comes last, after the checksum has been stored.
    setSteps(*recordSteps, {
        linkTo<&THIHub::distribute>(*addressSteps),
        linkTo<&THIEventFromData::store>(*pieceStore),
        linkTo<&THICounter::next>(*positionCounter),
        linkTo<&THIFormatStr::format>(*bodyFormat),
        linkTo<&THIIf_else::compare>(*lastRecordTest),
    });
    setSteps(*addressSteps, {
        linkTo<&THICounter::next>(*addressCounter),
        linkTo<&THIConvertor::convert>(*addressHex),
        linkTo<&THICounter::next>(*progressCounter),
    });
    addressHex->valueIn = linkTo<&THICounter::count>(*addressCounter);
    addressHex->resultOut = linkTo<&THIEventFromData::store>(*addressStore);
    bodyFormat->argIn[0] = linkTo<&THIEventFromData::value>(*pieceStore);
    bodyFormat->argIn[1] = linkTo<&THIEventFromData::value>(*addressStore);
    // The checksum group's single exit stores the two digits in checksumStore, which lineFormat
    // reads when emitLine runs after the test.
    bodyFormat->resultOut = linkTo<&THIMultiElement::forward>(*checksumGroup, 0);
    checksumGroup->exitOut[0] = linkTo<&THIEventFromData::store>(*checksumStore);
    lastRecordTest->op1In = linkTo<&THICounter::count>(*addressCounter);
    // trueOut is left unwired, so the record that brings the address count to 927 writes no line
    // and starts no further slice. The nested records then unwind back into convertSteps.
    lastRecordTest->falseOut = linkTo<&THIHub::distribute>(*emitLine);
    // The line is written before the next slice starts, so records reach recordList in address
    // order.
    setSteps(*emitLine, {
        linkTo<&THIFormatStr::format>(*lineFormat),
        linkTo<&THIHub::distribute>(*nextSlice),
    });
    lineFormat->argIn[0] = linkTo<&THIFormatStr::result>(*bodyFormat);
    lineFormat->argIn[1] = linkTo<&THIEventFromData::value>(*checksumStore);
    lineFormat->resultOut = linkTo<&THIRichEdit::add>(*recordList);
}

// The chosen version: its record sets, its text and its notice; then the convert button.
void TClassMainForm_1A87830::wireVersionChoice()
{
    swGroup->exitOut[0] = linkTo<&THIMemory::store>(*headRecords);
    swGroup->exitOut[1] = linkTo<&THIMemory::store>(*tailRecords);
    swGroup->exitOut[2] = linkTo<&THIHub::distribute>(*versionSteps);
    swGroup->exitOut[3] = linkTo<&THIEventFromData::store>(*noticeStore);
    setSteps(*versionSteps, {
        linkTo<&THIEventFromData::store>(*versionStore),
        linkTo<&THIChanelToIndex::enter>(*convertEnable, 1),
    });
    convertEnable->indexOut = linkTo<&THIHub::distribute>(*convertEnableSteps);
    setSteps(*convertEnableSteps, {
        linkTo<&THIWin::setEnabled>(*convertButton),
        linkTo<&THIDoData::send>(*statusPressButton),
    });
}

// Converting: the records, the output text, its name, the save and the final message.
void TClassMainForm_1A87830::wireOutput()
{
    // The name is made as outputName makes it for the command line, by the same wiring.
    const OutputNameChain nameChain{*dumpNamePart, *nameSplit, *baseNameStore, *versionStore, *outputNameFormat,
                                    *outputNameStore};
    // The name chain reads the dump's path from pathEdit; the two steps it returns are placed into
    // convertSteps.
    wireOutputName(nameChain, linkTo<&THIEdit::text>(*pathEdit));
    const auto [baseNameStep, nameStep] = outputNameSteps(nameChain);
    convertButton->clickOut = linkTo<&THIHub::distribute>(*convertSteps);
    // The record loop has finished and recordList is full before assembly reads it. The output
    // name is stored before save reads it through fileNameIn.
    setSteps(*convertSteps, {
        linkTo<&THIDoData::send>(*statusWait),
        linkTo<&THIHub::distribute>(*nextSlice),
        linkTo<&THIHub::distribute>(*assembleSteps),
        baseNameStep,
        nameStep,
        linkTo<&THIRichEdit::save>(*outputText),
    });
    // Head records, the body records, tail records and sendEnd's null data are added to outputText
    // in this order, each on its own line.
    setSteps(*assembleSteps, {
        linkTo<&THIDoData::send>(*sendHead),
        linkTo<&THIDoData::send>(*sendBody),
        linkTo<&THIDoData::send>(*sendTail),
        linkTo<&THIDoData::send>(*sendEnd),
    });
    sendHead->dataIn = linkTo<&THIMemory::value>(*headRecords);
    sendBody->dataIn = linkTo<&THIRichEdit::text>(*recordList);
    sendTail->dataIn = linkTo<&THIMemory::value>(*tailRecords);
    // All four go through outputAdd, so outputText receives them one after another through a
    // single link.
    for (THIDoData* send : {sendHead.get(), sendBody.get(), sendTail.get(), sendEnd.get()})
        send->dataOut = linkTo<&THIHub::distribute>(*outputAdd);
    setSteps(*outputAdd, {linkTo<&THIRichEdit::add>(*outputText)});
    // The final message follows a successful save only; a failed one is reported instead.
    outputText->fileNameIn = linkTo<&THIEventFromData::value>(*outputNameStore);
    outputText->savedOut = linkTo<&THIFormatStr::format>(*doneText);
    outputText->saveFailedOut = linkTo<&THISaveFailureText::translate>(*saveFailureText);
    saveFailureText->fileNameIn = linkTo<&THIEventFromData::value>(*outputNameStore);
    saveFailureText->textOut = linkTo<&THIMessage::show>(*saveErrorMessage);
    doneText->argIn[0] = linkTo<&THIEventFromData::value>(*sizeNoticeStore);
    doneText->argIn[1] = linkTo<&THIEventFromData::value>(*noticeStore);
    doneText->argIn[2] = linkTo<&THIEventFromData::value>(*outputNameStore);
    doneText->resultOut = linkTo<&THIMessage::show>(*doneMessage);
    doneMessage->messageIn = linkTo<&THIFormatStr::result>(*doneText);
    // Both messages end by running the reset, so the window returns to its first state once either
    // is acknowledged.
    doneMessage->okOut = linkTo<&THIHub::distribute>(*resetSteps);
    saveErrorMessage->okOut = linkTo<&THIHub::distribute>(*resetSteps);
}

// The status texts, and the reset that the choose button and the final messages run.
void TClassMainForm_1A87830::wireStatusAndReset()
{
    // The first status text is shown once the form reports its creation, and again by every reset.
    mainForm->createdOut = linkTo<&THIHub::distribute>(*initialStatus);
    setSteps(*initialStatus, {linkTo<&THIDoData::send>(*statusChooseFile)});
    // Four status senders share statusHub, whose only step sets the status bar's text.
    for (THIDoData* status : {statusChooseFile.get(), statusWait.get(), statusChooseSw.get(), statusPressButton.get()})
        status->dataOut = linkTo<&THIHub::distribute>(*statusHub);
    setSteps(*statusHub, {linkTo<&THIStatusBar::setText>(*statusBar)});

    // Both record buffers add to what they hold, so they are cleared along with the hex buffer.
    // The counters are reset so the next conversion starts again at position 1 and address 414.
    setSteps(*resetSteps, {
        linkTo<&THIRichEdit::clear>(*hexBuffer),
        linkTo<&THIRichEdit::clear>(*recordList),
        linkTo<&THIRichEdit::clear>(*outputText),
        // The buffer is empty now, so the version group waits, disabled, for the next loaded dump.
        linkTo<&THIMultiElement::forward>(*swGroup, 2),
        linkTo<&THIChanelToIndex::enter>(*convertEnable, 0),
        linkTo<&THIHub::distribute>(*initialStatus),
        linkTo<&THIMemory::clear>(*headRecords),
        linkTo<&THIMemory::clear>(*tailRecords),
        linkTo<&THICounter::reset>(*positionCounter),
        linkTo<&THICounter::reset>(*addressCounter),
        linkTo<&THIHub::distribute>(*progressReset),
        linkTo<&THIDoData::send>(*clearName),
        linkTo<&THIMultiElement::forward>(*swGroup, 1),
    });
    // The progress counter is reset and stepped once, and its countOut moves the progress bar.
    setSteps(*progressReset, {
        linkTo<&THICounter::reset>(*progressCounter),
        linkTo<&THICounter::next>(*progressCounter),
    });
    progressCounter->countOut = linkTo<&THIProgressBar::setPosition>(*progressBar);
    // On reset the name edit gets clearName's null data; shownNamePart sets it again after the
    // next load.
    clearName->dataOut = linkTo<&THIEdit::setText>(*nameEdit);
}
