// The messages of the scan import drivers.
#pragma once

#include "base/texts/text_table.h"

namespace ScanImportMsg {

constexpr TextId Importing{20106};  // path
constexpr TextId FaultsListed{20410};
constexpr TextId Incomplete{20642};  // path
constexpr TextId NoXmlDeclaration{20645};
constexpr TextId SecondByteOrderMark{20646};
constexpr TextId Utf16NotRead{20647};
constexpr TextId AtPlace{20648};          // line, column and the reader's fault
constexpr TextId DriverMissing{20649};    // the format
constexpr TextId NeedsXc4Export{20658};   // the format
constexpr TextId ControlsBlanked{20629};  // the first line with control characters, and the number of such lines

constexpr TextId RtfTooManyBraces{20580};
constexpr TextId RtfUnexpectedEnd{20582};
constexpr TextId RtfBadHexDigit{20583};
constexpr TextId RtfWordTooLong{20584};
constexpr TextId RtfCannotRead{20585};

// These take the OZ.
constexpr TextId BaseAndOptional{20640};
constexpr TextId AlternativeAndOptional{20641};
constexpr TextId Rounded{20644};
constexpr TextId OzTooLong{20643};         // and the number of columns
constexpr TextId RoundedPositions{20661};  // the OZs, in runs

}  // namespace ScanImportMsg

namespace DatanormMsg {

// These take the line number.
constexpr TextId InvalidCharacters{20630};  // and the field and what it should be
constexpr TextId UnknownRecord{20631};
constexpr TextId ArticleRepeated{20632};  // and the article number
constexpr TextId LastLineOpen{20633};
constexpr TextId TextBlockRepeated{20634};  // and the key
constexpr TextId OnlyVersion5{20639};       // path
constexpr TextId TextBlockMissing{20635};   // and the key
constexpr TextId HeaderRepeated{20636};
constexpr TextId HeaderMissing{20637};  // path and the kind of the first record
constexpr TextId LineRepeated{20638};
constexpr TextId NoArticle{20659};  // the last line of the file

}  // namespace DatanormMsg

namespace Sia451Msg {

constexpr TextId BrokenOff{20650};         // takes the number of lines before the end record, or of the file
constexpr TextId CountExceeded{20651};     // the lines before the end record, and the count it gives
constexpr TextId UnknownKind{20652};       // the line number and the kind
constexpr TextId RecordRepeated{20653};    // the line number and the OZ
constexpr TextId OutOfOrder{20654};        // the line number and the OZ
constexpr TextId PositionRepeated{20655};  // the line number and the OZ
constexpr TextId EndMissing{20656};        // the lines of the file and the last element read
constexpr TextId HeaderRepeated{20657};    // the line number

}  // namespace Sia451Msg

namespace QvoMsg {

// These take the line number.
constexpr TextId HeaderRepeated{20600};
constexpr TextId UnknownRecord{20601};
constexpr TextId InvalidCharacters{20602};  // and the field and what it should be
constexpr TextId UnexpectedRecord{20603};
constexpr TextId PositionRepeated{20605};    // and the position's key
constexpr TextId EndMissing{20606};          // the lines of the file and the last position read
constexpr TextId RecordCut{20607};           // the lines of the file
constexpr TextId UnknownTextVersion{20604};  // and the field
constexpr TextId LineRepeated{20608};
constexpr TextId TotalDiffers{20609};  // the total of the end record and that of the positions

}  // namespace QvoMsg
