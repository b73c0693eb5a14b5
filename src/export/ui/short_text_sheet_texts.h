// The texts of the sheet "Kurztext erzeugen".
#pragma once

#include "base/texts/text_table.h"

namespace ShortTextUi {

constexpr TextId Caption{24420};
constexpr TextId GeneratePage{24421};
constexpr TextId Max{24422};
constexpr TextId LinesInPosition{24423};
constexpr TextId Replace{24424};
constexpr TextId OptionsPage{24425};
constexpr TextId InProtocol{24426};
constexpr TextId WholeWords{24427};

}  // namespace ShortTextUi
