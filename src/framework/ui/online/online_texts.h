// The texts of the update check and of the remote maintenance.
#pragma once

#include "base/texts/text_table.h"

namespace OnlineMsg {

constexpr TextId MaintenanceUpdateFailed{9311};
constexpr TextId MaintenanceCheckFailed{9312};
constexpr TextId MaintenanceStartFailed{9313};  // error number
constexpr TextId UpdateRequestFailed{9314};

constexpr TextId UpdateCaption{13020};    // application name
constexpr TextId UpdateAvailable{13031};  // running version, application name, reported version
constexpr TextId UpdateCurrent{13032};    // running version
constexpr TextId ModeNextStart{13023};
constexpr TextId ModeInterval{13024};
constexpr TextId ModeNotForVersion{13025};  // reported version
constexpr TextId ModeNever{13026};
constexpr TextId IntervalDays{13030};
constexpr TextId InformationPage{13028};
constexpr TextId RequestMail{13029};
constexpr TextId Close{13033};
constexpr TextId RequestRecipient{13034};

}  // namespace OnlineMsg
