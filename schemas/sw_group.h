#pragma once
// The software-version group: one radio button per version; a choice hands the version's head
// records, tail records and version text to the main schema, then the group disables itself.

#include "base/software_versions.h"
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

    /// The caption of the box that a choice of a version whose installed sets failed their check
    /// shows instead of handing anything on.
    static constexpr const char* recordSetErrorCaption = "Ошибка наборов записей";

    /// The elements of one version's choice, in the order of their creation: its record sets and
    /// the chain its button starts.
    struct Version {
        std::unique_ptr<THIMemo> recordSet1Memo;
        std::unique_ptr<THIDoData> recordSet1Data;
        std::unique_ptr<THIMemo> recordSet2Memo;
        std::unique_ptr<THIDoData> recordSet2Data;
        std::unique_ptr<THIDoData> versionData;
        /// Sent first on a choice: what the final message adds for this version's sets (a
        /// warning for placeholders, nothing for real sets).
        std::unique_ptr<THIDoData> noticeData;
        /// Shown instead of handing anything on when the installed sets failed their check.
        std::unique_ptr<THIMessage> failureMessage;
        std::unique_ptr<THIHub> versionHub;
        std::unique_ptr<THIRadioButton> button;
    };

    Schema* parentSchema;
    THIGroupBox* topWindow = nullptr;

    // The elements in the order of their creation. Members are destroyed in the reverse order, so
    // groupBox, whose control holds the controls of the others, goes last.
    std::unique_ptr<THIGroupBox> groupBox;
    std::unique_ptr<THIEditMulti> boundaryElement;
    std::unique_ptr<THIChanelToIndex> enableIndex;
    std::unique_ptr<THIHub> disableHub;
    // Where every version's chain leads out: exit[0] to exit[3] of the boundary.
    std::unique_ptr<THIHub> recordSet1Hub;
    std::unique_ptr<THIHub> recordSet2Hub;
    std::unique_ptr<THIHub> versionTextHub;
    std::unique_ptr<THIHub> noticeHub;
    std::array<Version, softwareVersionTable.size()> versions; // in the order of softwareVersions()
    /// The invisible radio button after the versions' buttons: selecting it clears their marks.
    std::unique_ptr<THIRadioButton> clearButton;

private:
    void buildVersion(Version& version, const SoftwareVersion& known, Control* inside);
};
