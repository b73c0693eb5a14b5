// What the program says about its start and its command line.
#pragma once

#include "base/texts/text_table.h"

namespace AppMsg {

constexpr TextId Initialised{20340};  // name of the application
constexpr TextId InitialisationFailed{20341};
constexpr TextId DatabaseReorganised{20400};
constexpr TextId UnknownOption{20501};      // option
constexpr TextId InputNotFound{20502};      // file
constexpr TextId UnknownImportType{20503};  // name
constexpr TextId IncompleteBatchCall{20504};
constexpr TextId BatchRunFailed{20505};  // input file
constexpr TextId NoDisplay{20506};
constexpr TextId UnitsReloaded{20507};       // file
constexpr TextId LogFileHasOtherUse{20508};  // file
constexpr TextId LogFileIsCompanion{20509};  // file

}  // namespace AppMsg
