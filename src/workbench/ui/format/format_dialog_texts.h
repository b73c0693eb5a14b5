// The labels of the format dialogs.
#pragma once

#include "base/texts/text_table.h"

namespace FormatUi {

// The numbers are the keys by which the texts are looked up, so a changed number shows another
// text. Each block starts at a multiple of ten.
constexpr TextId Caption{24000};
constexpr TextId Name{24001};
constexpr TextId SaveAs{24002};
// Also labels the delete button of the entry dialogs.
constexpr TextId Delete{24003};
constexpr TextId New{24004};
// Replaces the text of the OK button in the format dialog.
constexpr TextId Apply{24005};
constexpr TextId Page{24006};
constexpr TextId HeaderLines{24007};
constexpr TextId FooterLines{24008};
constexpr TextId Columns{24009};
// From and To are repeated in each row of columns.
constexpr TextId From{24010};
constexpr TextId To{24011};
constexpr TextId Oz{24012};
constexpr TextId Quantities{24013};
constexpr TextId Units{24014};
constexpr TextId Texts{24015};
// The box that gives the units the columns of the quantities.
constexpr TextId Together{24016};
constexpr TextId Separators{24017};
constexpr TextId Decimal{24018};
constexpr TextId Thousands{24019};
constexpr TextId OzSeparator{24020};
constexpr TextId Kinds{24021};
constexpr TextId IgnoreTexts{24022};
constexpr TextId Options{24023};
constexpr TextId Prices{24024};

constexpr TextId SaveCaption{24030};
constexpr TextId SavePrompt{24031};

// This block is shared by the dialogs built on FormatEntryDialog. The label for case sensitivity
// is missing here because each dialog passes its own.
constexpr TextId EntryText{24040};
constexpr TextId Add{24041};
constexpr TextId Change{24042};
// Replaces the text of the OK button in the entry dialogs.
constexpr TextId TakeOver{24043};
constexpr TextId Conditions{24044};
constexpr TextId InColumn{24045};
constexpr TextId BlanksBefore{24046};
constexpr TextId BlanksBehind{24047};
constexpr TextId Mask{24048};

constexpr TextId KindsCaption{24050};
constexpr TextId Kind{24051};
constexpr TextId Grundposition{24052};
constexpr TextId Alternativposition{24053};
constexpr TextId BedarfOhneGb{24054};
constexpr TextId BedarfMitGb{24055};
constexpr TextId Textposition{24056};
constexpr TextId KindCaseSensitive{24057};
constexpr TextId OfPreviousPosition{24058};
constexpr TextId KindsClose{24059};

// The texts that the dialog for ignored texts adds to the shared ones.
constexpr TextId IgnoreCaption{24070};
constexpr TextId IgnoreMode{24071};
constexpr TextId IgnoreLine{24072};
// One radio button each, up to IgnoreToEnd, in the order of kModes.
constexpr TextId IgnoreText{24073};
constexpr TextId IgnoreFromStart{24074};
constexpr TextId IgnoreToEnd{24075};
constexpr TextId IgnoreCaseSensitive{24076};
// Takes the place of the cancel text once a change has been stored.
constexpr TextId IgnoreClose{24077};

constexpr TextId OptionsCaption{24080};
constexpr TextId OzNotFree{24081};
constexpr TextId OzColumnLimit{24082};
constexpr TextId VariableUnitMargin{24083};
constexpr TextId KeepLeaders{24084};
constexpr TextId KeepLeadingBlanks{24085};

constexpr TextId PricesCaption{24090};
constexpr TextId PriceFrom{24091};
constexpr TextId PriceTo{24092};
constexpr TextId PriceTexts{24093};
constexpr TextId BeforeEp{24094};
constexpr TextId AfterEp{24095};
constexpr TextId AfterGp{24096};
constexpr TextId PriceTextRequired{24097};
constexpr TextId PriceTextMask{24098};
constexpr TextId PriceTextCaseSensitive{24099};
constexpr TextId TakeLastPrice{24100};

}  // namespace FormatUi
