/*
 * Works out which GAEB format a file was meant to have, opens it again with the reader of that
 * format and returns the first fault as text. The first 64 KB are sniffed, and the extension helps
 * where they say too little. GAEB 90 has a reader of its own, while GAEB 2000 and DA XML share the
 * markup path. The type Auto tells the caller that nothing points to GAEB, so that it can go on to
 * other formats.
 */
#include "import/scan/generic/gaeb_refusal.h"

#include "base/gaeb90/reader.h"
#include "base/texts/texts.h"
#include "import/scan/scan_import_texts.h"
#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/gaeb_sniffer.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "workbench/document/doc_type.h"

namespace {

constexpr std::size_t kSniffedBytes = 64 * 1024;

// Byte-order marks, however many, and white space before the first tag.
bool LooksLikeXml(std::string_view start) {
    constexpr std::string_view kMarks[] = {kUtf8Mark, "\xFF\xFE", "\xFE\xFF"};
    // One pass tries the marks in a fixed order, so the passes repeat until one strips nothing.
    // For FF FE, the UTF-8 mark and "<", the first pass takes FF FE, the second the UTF-8 mark,
    // and the third ends the loop.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const std::string_view mark : kMarks) {
            if (start.starts_with(mark)) {
                start.remove_prefix(mark.size());
                stripped = true;
            }
        }
    }
    const std::size_t first = start.find_first_not_of(gaeb::kWhiteSpace);
    return first != start.npos && start[first] == '<';
}

// A text that begins with a tag is DA XML only where its name or its root says GAEB.
DocTypeCode ExpectedFormat(const std::filesystem::path& path, std::string_view start) {
    const std::string extension = path.extension().string();
    const DocTypeCode named = GaebTypeOfExtension(std::string_view(extension).substr(extension.empty() ? 0 : 1));
    const GaebFormat sniffed = SniffGaebBytes(start).format;
    if (LooksLikeXml(start)) {
        // Whichever GAEB format the extension stands for, a start with "<" makes it DA XML.
        // Without such an extension or a sniffed DA XML root the result is Auto.
        return named != DocTypeCode::Auto || sniffed == GaebFormat::DaXml ? DocTypeCode::GaebDaXml : DocTypeCode::Auto;
    }
    switch (sniffed) {
        case GaebFormat::Gaeb90: return DocTypeCode::Gaeb90;
        case GaebFormat::Gaeb2000: return DocTypeCode::Gaeb2000;
        case GaebFormat::DaXml: return DocTypeCode::GaebDaXml;
        case GaebFormat::Unknown: break;
    }
    return named;
}

chain Gaeb90Fault(const std::filesystem::path& path) {
    chain error;
    VunLvGaebImpPtr reader = VunLvGaebImpOpenSilent(path, {.longOz = true}, error);
    if (!reader) {
        return error;
    }
    VunLvGaebHeader header;
    VunLvGaebImpHeader(*reader, header);
    const auto faults = VunLvGaebImpGetErrorMsg(*reader);
    return faults.empty() ? chain() : faults.front().text;
}

chain MarkupFault(const std::filesystem::path& path, GaebSyntax syntax, std::string start) {
    // A failed load is expected to leave at least one message, since the first is taken without a
    // check.
    if (GaebDocument document(syntax); !document.Load(path)) {
        return document.Messages().front().text;
    }
    // The reader takes what the recognition does not: it must see the declaration first.
    gaeb::DecodeMarkedUnicode(start);
    if (syntax != GaebSyntax::DaXml || start.starts_with("<?xml")) {
        return {};
    }
    // Decoding has already dealt with a leading mark, so a UTF-8 mark still in front here is a
    // second one.
    const bool marked = start.starts_with(kUtf8Mark);
    return chain(VunResText(marked ? ScanImportMsg::SecondByteOrderMark : ScanImportMsg::NoXmlDeclaration));
}

}  // namespace

ImportRefusal ExplainGaebRefusal(const std::filesystem::path& path) {
    // A file that cannot be read counts as empty, which leaves the extension to decide.
    std::string start = os::ReadFile(path, kSniffedBytes).value_or("");
    ImportRefusal refusal{.type = ExpectedFormat(path, start)};
    switch (refusal.type) {
        case DocTypeCode::Gaeb90: refusal.reason = Gaeb90Fault(path); break;
        case DocTypeCode::Gaeb2000: refusal.reason = MarkupFault(path, GaebSyntax::Gaeb2000, std::move(start)); break;
        case DocTypeCode::GaebDaXml: refusal.reason = MarkupFault(path, GaebSyntax::DaXml, std::move(start)); break;
        default: break;
    }
    return refusal;
}
