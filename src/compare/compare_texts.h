// The texts of the file comparison: its dialog, its messages, the lines of its protocol and the values of its report,
// each value "name|sample|kind letter|".
#pragma once

#include "base/texts/text_table.h"

namespace CompareMsg {
constexpr TextId FileNotFound{9006};  // path
constexpr TextId NoLvObjects{21001};
constexpr TextId NotImportedAsLv{21002};
constexpr TextId DocumentModified{21003};
constexpr TextId NotSuitable{21004};  // path
constexpr TextId NoDifferences{21006};
constexpr TextId Comparing{21007};
constexpr TextId MakingReport{21008};
constexpr TextId Hint{21009};
constexpr TextId ChooseFile{21010};
constexpr TextId NotRead{21011};            // path
constexpr TextId NotReadNoMessages{21012};  // path
constexpr TextId CannotCreateTemporary{21013};
constexpr TextId TemplateName{21081};
constexpr TextId KindNames{21090};
constexpr TextId OnlyInProject{21091};
constexpr TextId OnlyInComparison{21092};

constexpr TextId Caption{21020};
constexpr TextId FileLabel{21021};
constexpr TextId Browse{21022};
constexpr TextId SyncGroup{21023};
constexpr TextId SyncOz{21024};
constexpr TextId SyncShortText{21025};
}  // namespace CompareMsg

namespace CompareValue {
constexpr TextId IntroLine{18300};
constexpr TextId ProtocolLine{18308};
constexpr TextId ImportHeadLine{18309};
constexpr TextId ImportLine{18310};
constexpr TextId FinalLine{18311};
constexpr TextId PageNumber{18350};
constexpr TextId ComparisonFile{18550};
constexpr TextId Element{18570};
constexpr TextId ImportMessage{18576};
}  // namespace CompareValue
