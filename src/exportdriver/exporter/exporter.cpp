/*
 * Prepares each LV object before the format class writes it. Every export call first records the
 * current element for messages, then fills in numbers and completion flags where the object has
 * them, and then passes it to the matching Out method. Written closes the step by remembering the
 * kind of object, which ExportUB needs to tell whether a sub-description has a position to belong
 * to. The numbering runs through the whole export, so objects must arrive in the order of the LV.
 */
#include "exportdriver/exporter/exporter.h"

#include <algorithm>

#include "base/gaeb90/oz_mask.h"
#include "base/messages.h"
#include "exportdriver/export_texts.h"

namespace {

// Derives the flags from the tokens, but only if the text has its Ascii form; otherwise they stay
// as they came. An empty part leaves its flags false, since all_of is true and any_of false for no
// tokens. A long text of one plain and one bidder token sets both complTSA and complTSB; one of
// bidder tokens alone sets only complTSB.
void UpdateCompletionFlags(LvDescription& description) {
    const LvText& text = description.text;
    if (text.Has(LvTextForm::Ascii)) {
        description.outlCompl = !std::ranges::all_of(text.Fields(LvTextPart::Short), &LvTextToken::IsBidder);
        description.complTSA = !std::ranges::all_of(text.Fields(LvTextPart::Long), &LvTextToken::IsBidder);
        description.complTSB = std::ranges::any_of(text.Fields(LvTextPart::Long), &LvTextToken::IsBidder);
    }
}

}  // namespace

// Keeps a pointer to the link, so the link must outlive the exporter's use. An exporter of several
// types is attached once for each; the index left by the last one does not matter, as BeginExport
// sets it again.
bool CVunLvExpDriver::Attach(LvExportType id, const CVunLvExportDriverLink& link) {
    SetIndex(static_cast<int>(id));
    m_link = &link;
    return true;
}

bool CVunLvExpDriver::BeginExport(const std::filesystem::path& path, LvExportType type) {
    // One exporter can run several exports, so what the last one left must go first. The messages
    // are cleared before Open, so that its errors are kept.
    m_numbering = {};
    m_path = path;
    SetIndex(static_cast<int>(type));
    ClearMessages();
    SetLastObjectKind(LvElement::None);
    return Open(path, type);
}

bool CVunLvExpDriver::ExportHeader(const CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    m_textVersion = header.textVersion;
    m_dataKind = header.dp;
    return Written(LvElement::Header, OutHeader(header));
}

bool CVunLvExpDriver::ExportGruppe(CVunLvGruppe&& group) {
    SetCurrentElement(LvElement::Gruppe, group.oz.GetShownText());
    // Must come before OutGruppe, which gets the group as const and writes the numbers it finds.
    m_numbering.NumberZuordnung(group.ausfArt, group.oz.levels);
    return Written(LvElement::Gruppe, OutGruppe(group));
}

bool CVunLvExpDriver::ExportHinweistext(CVunLvHinweistext&& note) {
    SetCurrentElement(LvElement::Hinweistext);
    UpdateCompletionFlags(note.description);
    return Written(LvElement::Hinweistext, OutHinweistext(note));
}

bool CVunLvExpDriver::ExportAusfBeschreibung(CVunLvAusfBeschreibung&& description) {
    SetCurrentElement(LvElement::AusfBeschreibung);
    std::ranges::for_each(description.descriptions, UpdateCompletionFlags);
    return Written(LvElement::AusfBeschreibung, OutAusfBeschreibung(description));
}

bool CVunLvExpDriver::ExportPosition(CVunLvPosition&& position) {
    PreparePosition(position, LvElement::Position);
    return Written(LvElement::Position, OutPosition(position));
}

bool CVunLvExpDriver::ExportZuschlagsPosition(CVunLvZuschlagsPosition&& position) {
    PreparePosition(position, LvElement::ZuschlagsPosition);
    return Written(LvElement::ZuschlagsPosition, OutZuschlagsPosition(position));
}

bool CVunLvExpDriver::ExportUB(CVunLvUB&& subDescription) {
    SetCurrentElement(LvElement::UB, subDescription.number);
    // Stray text costs only itself: the error is noted and the export goes on. The last object
    // kind stays unchanged, so further sub-descriptions behind it are refused too, and none of
    // them uses up a number. A ZuschlagsPosition does not count as an owner here.
    if (GetLastObjectKind() != LvElement::Position && GetLastObjectKind() != LvElement::UB) {
        AddError(VunResChainArgGet(ExportMsg::StrayUB, subDescription.number));
        return true;
    }
    m_numbering.NumberUB(subDescription.number);
    UpdateCompletionFlags(subDescription.description);
    return Written(LvElement::UB, OutUB(subDescription));
}

bool CVunLvExpDriver::CheckOzMaskForExport(const LvOzMask& mask, LvExportType type, bool show) {
    if (LvExportTypeFamily(type) == LvExportType::None) {
        return false;
    }
    // A long index gets here only because the user has allowed it, and the header says so.
    chain text = mask.ToSimpleMaskText();
    // The mode depends on the type and not on its family: Gaeb90Za77 is checked in long mode
    // although its family is Gaeb90.
    const VunGaebMaskCheck check =
        VunCheckGaebOzMaske(text, {.longMode = type != LvExportType::Gaeb90, .allowLongIndex = true});
    if (!check && show) {
        VunMsgError(ExportMsg::MaskRefused, LvExportTypeName(type), check.text);
    }
    return static_cast<bool>(check);
}

void CVunLvExpDriver::PreparePosition(CVunLvPosition& position, LvElement kind) {
    SetCurrentElement(kind, position.oz.GetShownText());
    // Sub-descriptions count from 1 again in each position.
    m_numbering.BeginPosition();
    // The index takes a level of its own in the OZ. A position with an index and 4 levels is
    // numbered on level 3, the same as its neighbours without one.
    const bool hasIndex = position.oz.kind == LvOzValue::Kind::BelowPosition;
    m_numbering.NumberZuordnung(position.ausfArt, position.oz.levels - (hasIndex ? 1 : 0));
    UpdateCompletionFlags(position.description);
}

// The Out call is an argument and so runs before this body: while a format writes an object,
// GetLastObjectKind still gives the one before it. The kind is stored even if writing failed.
bool CVunLvExpDriver::Written(LvElement kind, bool result) {
    SetLastObjectKind(kind);
    return result;
}
