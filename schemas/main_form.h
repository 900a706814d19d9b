#pragma once
// The main schema: the converter's window, its user flow and the conversion chain from a dump to
// the S-record file.

#include "elements/convertor.h"
#include "elements/copy.h"
#include "elements/counter.h"
#include "elements/file_part_elm.h"
#include "elements/file_stream.h"
#include "elements/format_str.h"
#include "elements/if_else.h"
#include "elements/length.h"
#include "elements/memory.h"
#include "elements/multi_str_data.h"
#include "ui/elements/odialog.h"
#include "elements/save_failure_text.h"
#include "elements/size_notice.h"
#include "elements/stream2hex.h"
#include "elements/chanel_to_index.h"
#include "elements/do_data.h"
#include "elements/event_from_data.h"
#include "runtime/group.h"
#include "elements/hub.h"
#include "ui/elements/button.h"
#include "ui/elements/edit.h"
#include "ui/elements/label.h"
#include "ui/elements/main_form.h"
#include "ui/elements/message.h"
#include "ui/elements/progress_bar.h"
#include "ui/elements/rich_edit.h"
#include "ui/elements/status_bar.h"

#include <memory>

class TClassMainForm_1A87830 : public Schema {
public:
    TClassMainForm_1A87830();

    // The elements in the order of their creation. Members are destroyed in the reverse order, so the
    // containers take their groups down before the form, and mainForm, whose control holds every
    // other control, goes last.
    std::unique_ptr<THIMainForm> mainForm;
    std::unique_ptr<THILabel> chooseLabel;
    std::unique_ptr<THIEdit> pathEdit;
    std::unique_ptr<THIButton> chooseButton;
    std::unique_ptr<THIMultiElement> swGroup;
    std::unique_ptr<THIButton> convertButton;
    std::unique_ptr<THIRichEdit> hexBuffer;
    std::unique_ptr<THIRichEdit> recordList;
    std::unique_ptr<THIODialog> openDialog;
    std::unique_ptr<THIFileStream> dumpStream;
    std::unique_ptr<THIHub> chooseSteps;
    std::unique_ptr<THIStream2Hex> toHex;
    std::unique_ptr<THIMultiElement> checksumGroup;
    std::unique_ptr<THICopy> slice;
    std::unique_ptr<THICounter> positionCounter;
    std::unique_ptr<THIHub> recordSteps;
    std::unique_ptr<THIIf_else> lastRecordTest;
    std::unique_ptr<THIFormatStr> bodyFormat;
    std::unique_ptr<THIEventFromData> pieceStore;
    std::unique_ptr<THIEventFromData> checksumStore;
    std::unique_ptr<THIFormatStr> lineFormat;
    std::unique_ptr<THIRichEdit> outputText;
    std::unique_ptr<THIDoData> sendBody;
    std::unique_ptr<THICounter> addressCounter;
    std::unique_ptr<THIConvertor> addressHex;
    std::unique_ptr<THIHub> addressSteps;
    std::unique_ptr<THIEventFromData> addressStore;
    std::unique_ptr<THIHub> nextSlice;
    std::unique_ptr<THIHub> emitLine;
    std::unique_ptr<THIChanelToIndex> swEnable;
    std::unique_ptr<THIChanelToIndex> convertEnable;
    std::unique_ptr<THIFormatStr> outputNameFormat;
    std::unique_ptr<THIEventFromData> versionStore;
    std::unique_ptr<THIFilePartElm> dumpNamePart;
    std::unique_ptr<THIHub> convertSteps;
    std::unique_ptr<THIEventFromData> baseNameStore;
    std::unique_ptr<THIEventFromData> outputNameStore;
    std::unique_ptr<THIMultiStrData> nameSplit;
    std::unique_ptr<THIFilePartElm> shownNamePart;
    std::unique_ptr<THIEdit> nameEdit;
    std::unique_ptr<THIHub> fileChosenSteps;
    std::unique_ptr<THIDoData> trailFiller;
    std::unique_ptr<THIStatusBar> statusBar;
    std::unique_ptr<THIDoData> statusChooseFile;
    std::unique_ptr<THIHub> statusHub;
    std::unique_ptr<THIDoData> statusWait;
    std::unique_ptr<THIDoData> statusChooseSw;
    std::unique_ptr<THIHub> convertEnableSteps;
    std::unique_ptr<THIDoData> statusPressButton;
    std::unique_ptr<THIMessage> doneMessage;
    std::unique_ptr<THIFormatStr> doneText;
    std::unique_ptr<THIHub> resetSteps;
    std::unique_ptr<THIHub> initialStatus;
    std::unique_ptr<THIDoData> leadFiller;
    std::unique_ptr<THIMemory> headRecords;
    std::unique_ptr<THIMemory> tailRecords;
    std::unique_ptr<THIDoData> sendHead;
    std::unique_ptr<THIDoData> sendTail;
    std::unique_ptr<THIHub> outputAdd;
    std::unique_ptr<THIHub> assembleSteps;
    std::unique_ptr<THILength> pathLength;
    std::unique_ptr<THIIf_else> pathLengthTest;
    std::unique_ptr<THIHub> pathCheckSteps;
    std::unique_ptr<THIHub> pathOkSteps;
    std::unique_ptr<THIHub> versionSteps;
    std::unique_ptr<THIHub> streamSteps;
    std::unique_ptr<THIDoData> sendEnd;
    std::unique_ptr<THIProgressBar> progressBar;
    std::unique_ptr<THICounter> progressCounter;
    std::unique_ptr<THIDoData> clearName;
    std::unique_ptr<THIHub> progressReset;
    // Added so that only a loaded dump can be converted and a failed save is reported.
    std::unique_ptr<THIHub> hexSteps;
    std::unique_ptr<THIMessage> saveErrorMessage;
    // Added so that the final message warns when the version's record sets are placeholders.
    std::unique_ptr<THIEventFromData> noticeStore;
    // Added so that the final message also warns about a dump that is not 8192 bytes long, as the
    // command line does.
    std::unique_ptr<THISizeNotice> sizeNotice;
    std::unique_ptr<THIEventFromData> sizeNoticeStore;
    // Added so that the save-error box gives its reason in the language of its caption.
    std::unique_ptr<THISaveFailureText> saveFailureText;

private:
    void createElements();
    void wireLoading();
    void wireRecordLoop();
    void wireVersionChoice();
    void wireOutput();
    void wireStatusAndReset();
};

/// Builds the group schemas of the two containers.
THIEditMulti* createSwGroup(THIMultiElement& container, Control* parentControl, Schema* parentSchema);
THIEditMulti* createChecksumGroup(THIMultiElement& container, Control* parentControl, Schema* parentSchema);
