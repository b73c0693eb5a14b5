// The messages of the export list, the driver installation and the export run.
#pragma once

#include "base/texts/text_table.h"

namespace ExportMsg {

constexpr TextId DefaultDriver{2043};  // a list: key, library, title
constexpr TextId AskAbort{3006};
constexpr TextId AskBlankPosition{3032};
constexpr TextId AskInstall{3303};        // title
constexpr TextId AskReplace{3304};        // title
constexpr TextId AskRemove{3305};         // title
constexpr TextId AskRemoveFiles{3307};    // title
constexpr TextId Installed{5006};         // title
constexpr TextId TooFewParameters{7161};  // key, section, file
constexpr TextId NoOzColumns{7162};
constexpr TextId EntryIncomplete{7163};   // key, section, file
constexpr TextId InvalidParameter{7164};  // parameter, key, file
constexpr TextId FileNameMissing{7165};   // key, file
constexpr TextId TooManyDrivers{7166};
constexpr TextId OnlyDriver{7167};
constexpr TextId NotInstalled{7168};      // key
constexpr TextId OzRejected{7169};        // OZ, line, reason
constexpr TextId OzFormatRejected{7170};  // reason
constexpr TextId NoKnownFormat{7174};     // path and the formats that were tried
constexpr TextId NotRecognised{7171};     // path, type, "" or a line feed and the reader's fault
constexpr TextId NotReadAs{7175};         // path, type and the reader's fault
constexpr TextId OzCut{7172};             // the OZ columns' last column
constexpr TextId WidestOzAt{7173};        // OZ, line
constexpr TextId OzIsWord{7178};
// As the two before, for an LV read from a file of another format, whose lines are not those of the document.
constexpr TextId OzRejectedInElement{7176};  // OZ, element, reason
constexpr TextId WidestOzInElement{7177};    // OZ, element
constexpr TextId OzMissingInElement{7179};   // element
constexpr TextId FileNotFound{9006};         // path
constexpr TextId AskOverwriteFile{9502};     // target, source
constexpr TextId AskDeleteFile{9503};        // path

}  // namespace ExportMsg
