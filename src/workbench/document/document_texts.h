// What the document says while it is loaded, saved and changed.
#pragma once

#include "base/texts/text_table.h"

namespace DocMsg {

constexpr TextId Untitled{1081};
constexpr TextId SaveFilters{1102};
constexpr TextId ReloadChangedFile{3005};
constexpr TextId UseOutdatedMarks{3041};  // file
constexpr TextId RemoveAllMarks{3405};
constexpr TextId ChangedByBoth{5005};
constexpr TextId EmptyFile{7104};      // file
constexpr TextId UnknownFormat{7105};  // name
constexpr TextId Writing{20100};
constexpr TextId Reading{20105};             // file
constexpr TextId ImportDriverFailed{20610};  // key
constexpr TextId SaveChanges{20690};         // title
constexpr TextId ReservedExtension{20691};   // file

}  // namespace DocMsg
