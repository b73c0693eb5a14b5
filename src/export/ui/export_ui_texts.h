// The labels of the export's windows.
#pragma once

#include "base/texts/text_table.h"

namespace ExportUiMsg {

// Every id in this namespace has its wording in export_ui_texts.cpp, and the two must change
// together.
constexpr TextId RunCaption{7400};
constexpr TextId CheckingOzs{7401};
constexpr TextId SendingRecords{7402};
constexpr TextId DriverBox{7403};
// The wording ends in a tab and the name of the key F9; ExportWindow cuts it at the tab before it
// sets the menu text.
constexpr TextId ExportWithDriver{4101};  // key
constexpr TextId NoProtocolYet{3301};
constexpr TextId ProtocolMissing{3302};    // path
constexpr TextId ExportFileMissing{3306};  // path

constexpr TextId CorrectionCaption{7410};
constexpr TextId Oz{7411};
// Takes two numbers in this order: the page, then the line on that page.
constexpr TextId PageAndLine{7412};
constexpr TextId TakeOver{7413};
constexpr TextId Repeat{7414};
constexpr TextId IgnoreOz{7415};
constexpr TextId IgnorePosition{7416};
// Both the correction dialog and the format dialog use this label.
constexpr TextId GoBack{7417};

// The numbers do not follow the order of the blocks: 7470 to 7477 stand before 7420 to 7433.
// Compare a new number with all blocks, so that none is used twice.
constexpr TextId NumberingCaption{7470};
constexpr TextId AssignTitle{7471};
constexpr TextId Renumber{7472};
constexpr TextId StartValue{7473};
constexpr TextId Step{7474};
constexpr TextId StartNumbering{7475};
constexpr TextId CloseNumbering{7476};
constexpr TextId CancelNumbering{7477};

constexpr TextId FormatCaption{7420};
constexpr TextId DigitsPerLevel{7421};
constexpr TextId GroupLevels{7422};
constexpr TextId PositionLevel{7423};
constexpr TextId IndexLevel{7424};
constexpr TextId OzMask{7425};
constexpr TextId Found{7426};
constexpr TextId Preset{7427};
constexpr TextId HasIndex{7428};
constexpr TextId Statistics{7429};
constexpr TextId Positions{7430};
constexpr TextId Inconsistencies{7431};
constexpr TextId Outliers{7432};
constexpr TextId Correct{7433};

constexpr TextId SelectCaption{7440};
constexpr TextId OutliersCaption{7441};
constexpr TextId OzList{7442};
constexpr TextId GoToOz{7443};

constexpr TextId ManagementCaption{7450};
constexpr TextId InstalledDrivers{7451};
constexpr TextId DefaultDriver{7452};
constexpr TextId MakeDefault{7453};
constexpr TextId Install{7454};
constexpr TextId Remove{7455};
constexpr TextId Close{7456};
constexpr TextId InstallCaption{7457};
constexpr TextId InstallFolder{7458};
constexpr TextId Browse{7459};

}  // namespace ExportUiMsg
