/*
 * Builds the texts that state the origin of an exported file from the LV's source information,
 * with fixed values where that information is missing.
 */
#include "exportdriver/gaeb/source_texts.h"

#include "base/system/version.h"
#include "platform/os/code_page.h"

namespace {

constexpr int kProgramWidth = 60;
constexpr std::string_view kProgramMark = "VunMfc 93";

}  // namespace

chain ProgramSystemText(const LvSourceInfo& source) {
    return source.program.IsEmpty() ? "VUN-Kavro " + CVunProductVersion().GetExtern() + ' '
                                    : source.program.Left(kProgramWidth);
}

chain ProgramNameText(const LvSourceInfo& source) {
    if (source.programName.IsEmpty()) {
        return kProgramMark;
    }
    // Name and mark are cut together: the addition takes 12 characters, so a name of up to 48
    // keeps the mark whole.
    return (source.programName + " (" + kProgramMark + ')').Left(kProgramWidth);
}

std::string_view SourceFormatText(const LvSourceInfo& source) {
    // Without file info the type counts as Unknown and ends as "ANDERE".
    switch (source.FileInfo() ? source.FileInfo()->docType : LvSourceDocType::Unknown) {
        case LvSourceDocType::Gaeb90: return "GAEB90";
        case LvSourceDocType::Gaeb2000: return "GAEB2000";
        case LvSourceDocType::GaebDaXml: return "GAEB_DA_XML";
        case LvSourceDocType::OenormB2063: return "ÖNORM"_ansi;
        case LvSourceDocType::OenormA2063: return "ÖNORM A2063"_ansi;
        case LvSourceDocType::Sia451: return "SIA";
        default: return "ANDERE";
    }
}
