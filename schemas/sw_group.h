#pragma once
// The software-version group: one radio button per version; a choice hands the version's head
// records, tail records and version text to the main schema, then the group disables itself.

#include "elements/chanel_to_index.h"
#include "elements/do_data.h"
#include "runtime/group.h"
#include "elements/hub.h"
#include "ui/elements/group_box.h"
#include "ui/elements/memo.h"
#include "ui/elements/message.h"
#include "ui/elements/radio_button.h"

#include <array>
#include <memory>

class TClassChildGroupBox_1AF88F0 : public TClassMultiBase {
public:
    TClassChildGroupBox_1AF88F0(THIMultiElement* container, Schema* parentSchema, Control* parentControl);
    ~TClassChildGroupBox_1AF88F0() override;

    /// The caption of the box that a choice of a version whose installed sets failed their check
    /// shows instead of handing anything on.
    static constexpr const char* recordSetErrorCaption = "Ошибка наборов записей";

    /// The elements of one version's choice: its record sets and the chain its button starts.
    struct Version {
        std::unique_ptr<THIMemo> recordSet1Memo;
        std::unique_ptr<THIDoData> recordSet1Data;
        std::unique_ptr<THIMemo> recordSet2Memo;
        std::unique_ptr<THIDoData> recordSet2Data;
        std::unique_ptr<THIHub> versionHub;
        std::unique_ptr<THIDoData> versionData;
        std::unique_ptr<THIRadioButton> button;
        /// Sent first on a choice: what the final message adds for this version's sets (a
        /// warning for placeholders, nothing for real sets).
        std::unique_ptr<THIDoData> noticeData;
        /// Shown instead of handing anything on when the installed sets failed their check.
        std::unique_ptr<THIMessage> failureMessage;
    };

    Schema* parentSchema;
    THIGroupBox* topWindow = nullptr;

    std::unique_ptr<THIGroupBox> groupBox;
    std::unique_ptr<THIEditMulti> boundaryElement;
    std::unique_ptr<THIHub> recordSet1Hub;
    std::array<Version, 3> versions; // 01.03.09, 01.04.02, 01.04.03
    std::unique_ptr<THIChanelToIndex> enableIndex;
    std::unique_ptr<THIHub> disableHub;
    std::unique_ptr<THIHub> recordSet2Hub;
    std::unique_ptr<THIHub> versionTextHub;
    std::unique_ptr<THIRadioButton> clearButton;
    std::unique_ptr<THIHub> noticeHub; // leads a version's notice out through exit[3]

    THIRadioButton& version1Button() { return *versions[0].button; }
    THIRadioButton& version2Button() { return *versions[1].button; }
    THIRadioButton& version3Button() { return *versions[2].button; }

private:
    void createChain(Version& version, std::size_t index);
    void createButton(Version& version, std::int32_t left, const char* caption);
    void wireVersion(Version& version);
};
