// The numbers of the print wrapper's texts.
#pragma once

#include <initializer_list>
#include <string_view>

#include "base/texts/text_table.h"

namespace PrintMsg {
constexpr TextId NoTemplate{14000};
constexpr TextId TemplateDamaged{14001};
constexpr TextId OverwriteFile{14004};

// The output formats.
constexpr TextId Printer{14500};
constexpr TextId PdfFile{14501};
constexpr TextId PdfFormat{14502};
constexpr TextId PdfTitle{14503};
constexpr TextId PdfFilter{14504};
constexpr TextId PdfExtension{14505};
constexpr TextId RtfFile{14506};
constexpr TextId RtfFormat{14507};
constexpr TextId RtfTitle{14508};
constexpr TextId RtfFilter{14509};
constexpr TextId RtfExtension{14510};
constexpr TextId HtmlFile{14511};
constexpr TextId HtmlFormat{14512};
constexpr TextId HtmlTitle{14513};
constexpr TextId HtmlFilter{14514};
constexpr TextId HtmlExtension{14515};
constexpr TextId MhtmlFile{14516};
constexpr TextId MhtmlFormat{14517};
constexpr TextId MhtmlTitle{14518};
constexpr TextId MhtmlFilter{14519};
constexpr TextId MhtmlExtension{14520};
constexpr TextId TxtFile{14531};
constexpr TextId TxtFormat{14532};
constexpr TextId TxtTitle{14533};
constexpr TextId TxtFilter{14534};
constexpr TextId TxtExtension{14535};
constexpr TextId XlsFile{14541};
constexpr TextId XlsFormat{14542};
constexpr TextId XlsTitle{14543};
constexpr TextId XlsFilter{14544};
constexpr TextId XlsExtension{14545};
constexpr TextId XlsPageFile{14546};
constexpr TextId XlsPageFormat{14547};

constexpr TextId TemplateTooNew{14553};
constexpr TextId AlreadyPrinting{14555};
constexpr TextId TemplateEmpty{14556};
constexpr TextId TemplateMissing{14557};
constexpr TextId NoDevice{14558};
constexpr TextId TemplateInvalid{14559};
constexpr TextId WrongExpressionMode{14560};
constexpr TextId NoTable{14563};
constexpr TextId NoFields{14564};
constexpr TextId PrintFailed{14566};
constexpr TextId TemplateHasNoTable{14567};
constexpr TextId ExportFailed{14568};
constexpr TextId EngineError{14569};
constexpr TextId TemplateFaulty{14573};
constexpr TextId NotATemplate{14577};
constexpr TextId WrongArea{14578};
constexpr TextId WrittenNotShown{14579};  // the path

// The printers and the print options dialog.
constexpr TextId NoPrinter{14574};
constexpr TextId PrinterSettingsUnreadable{14575};
constexpr TextId PrinterListFailed{14576};
constexpr TextId InvalidPageRange{14580};
constexpr TextId MissingDirectory{14581};  // the folder
constexpr TextId PreviewTitle{14582};
}  // namespace PrintMsg

// An error with its values in place of %1, %2 and so on. With a logger it ends a batch run, as every error does.
void PrintError(TextId id, std::initializer_list<std::string_view> values = {});
