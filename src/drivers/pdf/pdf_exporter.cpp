/*
 * Prints an LV as the table lines of a report: for each element it selects a line kind, fills
 * numbered fields and prints. OutHeader has to come first, as it takes the print job from the
 * header and picks the mode, 1 for an LV and 2 for order data. Printed groups stay on a stack
 * until an element outside them arrives, which brings their end lines with the sums. Close prints
 * the ends still due, then the summary and the totals. Whether amounts appear at all hangs on
 * m_priced, which a position can still switch on during the run.
 */
#include "drivers/pdf/pdf_exporter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/chain.h"
#include "base/number_text.h"
#include "drivers/pdf/pdf_texts.h"
#include "lvmodel/values/amounts.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"
#include "printing/project_values.h"
#include "printing/value_texts.h"

namespace {

using namespace PdfValue;

// Select passes the whole set along with the one kind to be printed, so a kind of line that is
// added has to be entered here as well.
constexpr std::array<TextId, 10> kLineKinds{IntroLine, RemarkLine,   AusfLine, GroupLine, GroupEndLine,
                                            NoteLine,  PositionLine, SubLine,  FinalLine, SummaryLine};

// Phases whose LV carries no prices: the bidder fills them in.
constexpr bool IsCallForBids(int dataKind) {
    return dataKind == 81 || dataKind == 83;
}

// A number that is not set counts as zero.
bool IsNonZero(const LvNumber& number) {
    return number.IsSet() && number.GetValue() != 0;
}

// Whether the group holds the OZ: every level of the group's stands in the OZ too.
bool Holds(const CVunLvGruppe& group, const LvOzValue& oz) {
    // Only something deeper than the group can lie in it. The group 01.02 has two levels: it can
    // hold 01.02.0010, but neither 01.03 nor another 01.02.
    if (oz.LevelsWithoutIndex() <= group.oz.levels) {
        return false;
    }
    std::string_view outer = group.oz.formatted;
    std::string_view inner = oz.formatted;
    // A quoted level cannot be split at its dots, so one quote on either side sends the comparison
    // through GetLevelText, level by level.
    if (std::ranges::any_of(outer, IsQuote) || std::ranges::any_of(inner, IsQuote)) {
        for (int level = 1; level <= group.oz.levels; ++level) {
            if (group.oz.GetLevelText(level, true) != oz.GetLevelText(level, true)) {
                return false;
            }
        }
        return true;
    }
    // Without a quote a level is what stands between its dots: both are read in one pass.
    const auto next = [](std::string_view& rest) {
        const std::size_t dot = rest.find('.');
        const std::string_view level = rest.substr(0, dot);
        // After the last level there is no dot, and npos + 1 would wrap round to 0 and return the
        // same level for ever; the whole rest is removed instead. Levels are compared trimmed, so
        // "1. 2" matches "1.2".
        rest.remove_prefix(dot == std::string_view::npos ? rest.size() : dot + 1);
        return Trimmed(level);
    };
    for (int level = 1; level <= group.oz.levels; ++level) {
        if (next(outer) != next(inner)) {
            return false;
        }
    }
    return true;
}

// The sums of a group as it prints them: where the file leaves out what follows from the rest, it is worked out.
LvSums GroupSums(const LvSums& sums) {
    LvSums shown = sums;
    // Each step builds on the one before, and a value that the file gives is kept. With a sum of
    // 1000 and a discount of 3 percent, the discount is 30 and the sum after it 970; a gross sum
    // of 1164 then gives a tax of 194. Where a lump sum is set, the tax is not derived.
    if (!shown.nachlass_abs.IsSet() && IsNonZero(shown.nachlass_proz) && shown.summe.IsSet()) {
        shown.nachlass_abs = RoundAmount(shown.summe.GetValue() * shown.nachlass_proz.GetValue() / 100);
    }
    if (!shown.summe_nach_nachlass.IsSet() && shown.summe.IsSet()) {
        shown.summe_nach_nachlass = shown.summe.GetValue() - shown.nachlass_abs.GetValue();
    }
    if (!shown.mwst_betrag.IsSet() && shown.summe_brutto.IsSet() && shown.summe_nach_nachlass.IsSet() &&
        !shown.summe_pauschal.IsSet()) {
        shown.mwst_betrag = RoundAmount(shown.summe_brutto.GetValue() - shown.summe_nach_nachlass.GetValue());
    }
    return shown;
}

constexpr bool IsOrderPhase(int dataKind) {
    return dataKind == 93 || dataKind == 94 || dataKind == 96 || dataKind == 97;
}

chain PositionKind(const CVunLvPosition& position) {
    using Demand = LvBedarfArt::Kind;
    // Only the low four bits tell the kind of demand, so the others are masked off. Demand is
    // tested first: a position that is also a base or an alternative one is shown as a
    // Bedarfsposition. If nothing applies, the text is empty.
    const auto demand = static_cast<int>(position.bedarfArt.kind) & 0x0F;
    if (demand == static_cast<int>(Demand::WithoutTotal)) {
        return "Bedarfsposition ohne GB";
    }
    if (demand == static_cast<int>(Demand::WithTotal)) {
        return "Bedarfsposition mit GB";
    }
    if (position.ausfArt.IsBase()) {
        return "Grundposition";
    }
    if (position.ausfArt.IsAlternative()) {
        return "Alternativposition";
    }
    return {};
}

}  // namespace

// Opens no file, but resets the state so that the exporter can print another report. The job stays
// null until OutHeader, which also empties the group lists.
bool CVunLvLuLExpDriver::Open(const std::filesystem::path& path, LvExportType /*type*/) {
    m_fileName = chain(PathForDisplay(path));
    m_mode = 0;
    m_generator = nullptr;
    m_pageCounter = 0;
    m_formatLosses.Clear();
    m_elements = 0;
    m_groupOz.Empty();
    m_positionOz.Clear();
    return true;
}

void CVunLvLuLExpDriver::Field(int id, const chain& text) {
    m_generator->GetJob().DefineField(TextId{static_cast<unsigned>(id)}, text.c_str());
}

// Where the job accepts the variable, the field of the same number gets the text too, so that
// table lines can show it as well.
void CVunLvLuLExpDriver::Variable(int id, const chain& text) {
    if (m_generator->GetJob().DefineVariable(TextId{static_cast<unsigned>(id)}, text.c_str())) {
        Field(id, text);
    }
}

void CVunLvLuLExpDriver::Select(TextId kind) {
    m_generator->SelectLineKind(kLineKinds, true, kind);
}

// A line counts as printed only if the job is still in order afterwards.
bool CVunLvLuLExpDriver::PrintLine() {
    return m_generator->PrintTableLine(this) && m_generator->GetJob().IsOk();
}

void CVunLvLuLExpDriver::NoteLosses(const LvText& text) {
    // The OZ is shown only where a text names it.
    if (text.formatting != richtext::Formatting::None) {
        m_formatLosses.Add(m_elements, m_positionOz.GetShownText(), text);
    }
}

void CVunLvLuLExpDriver::SetTexts(int shortId, int flagId, int longId, const LvDescription& description) {
    // The long text is fetched first because the flag only says whether there is one.
    const chain longText = description.text.GetAsciiWithFields(LvTextPart::Long);
    Field(shortId, description.text.GetAsciiWithFields(LvTextPart::Short));
    Flag(flagId, !longText.IsEmpty());
    Field(longId, longText);
}

bool CVunLvLuLExpDriver::OutHeader(const CVunLvHeader& header) {
    const CVunLvUserKavroFileInfo* info = header.source.FileInfo();
    // The driver sets this pointer in SetupPrint. Without a job nothing is printed, and the null
    // pointer tells Close so.
    m_generator = info != nullptr ? info->printJob : nullptr;
    if (m_generator == nullptr) {
        return false;
    }
    // The cast relies on the driver, which puts a CVunLlSeitenDruck into the file info. Close
    // makes the same cast.
    static_cast<CVunLlSeitenDruck*>(m_generator)->Run();
    // Mode 2 needs all three: order data accepted, an order phase and an order in the header.
    // SetOrderValues can therefore use header.order without a test of its own.
    m_mode = GetLink().acceptOrderData && IsOrderPhase(header.dp) && header.order ? 2 : 1;
    Variable(18439, m_mode == 2 ? "1" : "0");
    m_mask = header.ozMask;
    m_callForBids = IsCallForBids(header.dp);
    // Phases 81 and 83 never show prices. In the others a sum in the header turns them on at once;
    // otherwise the first priced position does so in SetPositionValues.
    m_priced = !m_callForBids && (IsNonZero(header.sums.summe) || IsNonZero(header.sums.summe_brutto));
    m_totals = header.sums;
    m_openGroups.clear();
    m_summary.clear();

    // The head names the report's file, not the folder it lies in, which is no business of the reader: for a print
    // the file that the document proposes, not the one that the registry writes meanwhile.
    const std::filesystem::path output =
        m_generator->GetOutputPath().empty() ? std::filesystem::path(m_fileName.Str()) : m_generator->GetOutputPath();
    SetProjectValues(*m_generator, header, chain(PathForDisplay(output.filename())));
    // Needs m_totals and m_priced, which are set above.
    SetTotals();
    if (m_mode == 2) {
        SetOrderValues(header);
    }

    // The first page is begun by hand, after the variables, since this prints the part of the page
    // that shows them.
    OnNewPage();
    for (const LvText& remark : header.preliminaryRemarks) {
        Select(RemarkLine);
        const chain longText = remark.GetAsciiWithFields(LvTextPart::Long);
        Field(18100, remark.GetAsciiWithFields(LvTextPart::Short));
        Flag(18101, !longText.IsEmpty());
        Field(18102, longText);
        Field(18103, "");
        m_formatLosses.AddInGroup({}, remark);
        if (!PrintLine()) {
            return false;
        }
    }
    // The intro line follows the preliminary remarks and closes the head.
    Select(IntroLine);
    return PrintLine();
}

// An LV without prices gets empty texts here, not zeros.
chain CVunLvLuLExpDriver::Amount(const LvNumber& amount) const {
    return m_priced ? BetragToText(amount) : chain();
}

// Serves the group line, its end line and the summary line alike; the caller selects the kind
// before.
void CVunLvLuLExpDriver::SetGroupValues(const CVunLvGruppe& group) {
    const LvSums sums = GroupSums(group.sums);
    Field(18000, OzToText(group.oz));
    Field(18001, group.oz.raw);
    // The sum lines join the title into a text of their own: a line break at its end would break them.
    const chain title = group.title.GetAsciiWithFields(LvTextPart::Short);
    Field(18002, chain(std::string(WithoutTrailing(title.View(), " \t\r\n"))));
    Field(18003, Amount(sums.summe_nach_nachlass));
    // The discount shows whether it is given as an amount or as a percentage; 18012 and 18013 tell
    // the two apart.
    Flag(18004, IsNonZero(sums.nachlass_abs) || IsNonZero(sums.nachlass_proz));
    Field(18005, Amount(sums.nachlass_abs));
    Field(18006, Amount(sums.summe));
    Field(18011, group.ausfArt.IsBase() ? "Grundgruppe" : group.ausfArt.IsAlternative() ? "Alternativgruppe" : "");
    Flag(18012, IsNonZero(sums.nachlass_proz));
    Flag(18013, sums.nachlass_abs.IsSet());
    Field(18014, NumberToText(sums.nachlass_proz, 2));
    Flag(18007, sums.summe_pauschal.IsSet());
    Variable(18008, Amount(sums.summe_pauschal));
    m_generator->SetNumberValue(TextId{18009}, sums.mwst, 2);
    Variable(18010, Amount(sums.summe_brutto));
    // The summary indents a group by its level.
    Field(18015, chain(std::to_string(group.oz.levels)));
    Flag(18016, false);
}

// Closes the groups from the innermost outwards until one holds the OZ; null closes all of them.
// With 01 and 01.02 open, the position 01.03.0010 ends 01.02 and leaves 01 open.
bool CVunLvLuLExpDriver::EndGroups(const LvOzValue* oz) {
    while (!m_openGroups.empty() && (oz == nullptr || !Holds(*m_openGroups.back(), *oz))) {
        // The group leaves the stack before its line is printed, so a failed print does not bring
        // the same end line again.
        const std::unique_ptr<CVunLvGruppe> group = std::move(m_openGroups.back());
        m_openGroups.pop_back();
        Select(GroupEndLine);
        SetGroupValues(*group);
        if (!PrintLine()) {
            return false;
        }
    }
    return true;
}

bool CVunLvLuLExpDriver::OutGruppe(const CVunLvGruppe& group) {
    if (m_mode != 1 || group.notApplicable) {
        return true;
    }
    // The ends of the groups before it have to be printed first, as they use the same fields that
    // this group is about to fill.
    EndGroups(&group.oz);
    Select(GroupLine);
    SetGroupValues(group);
    m_groupOz = group.oz.GetShownText();
    m_formatLosses.AddTitle(++m_elements, m_groupOz, group.title);
    const bool printed = PrintLine();
    // Two copies are needed: the one on the stack is gone once the end line is printed, while the
    // one for the summary is kept until Close.
    auto copy = std::unique_ptr<CVunLvGruppe>(static_cast<CVunLvGruppe*>(group.Clone().release()));
    m_summary.push_back(std::unique_ptr<CVunLvGruppe>(static_cast<CVunLvGruppe*>(group.Clone().release())));
    m_openGroups.push_back(std::move(copy));
    return printed;
}

bool CVunLvLuLExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    if (m_mode != 1) {
        return true;
    }
    Select(NoteLine);
    SetTexts(18150, 18151, 18152, note.description);
    // The note has no OZ of its own, so a loss of formatting is listed under the last printed
    // group.
    m_formatLosses.AddInGroup(m_groupOz, note.description.text);
    Field(18153, chain(std::to_string(note.level)));
    Field(18154, note.description.Details().stlnr);
    return PrintLine();
}

bool CVunLvLuLExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) {
    if (m_mode != 1) {
        return true;
    }
    Select(AusfLine);
    Field(18204, description.title);
    Field(18205, description.number);
    Field(18206, chain(std::to_string(description.level)));
    // Each partial text gets a line of its own, numbered from 1. The title, number and level are
    // set once and hold for all of them. Without any text no line is printed, which counts as
    // success.
    int part = 0;
    for (const LvDescription& text : description.descriptions) {
        Field(18203, chain(std::to_string(++part)));
        SetTexts(18200, 18201, 18202, text);
        m_formatLosses.AddInGroup(m_groupOz, text.text);
        Field(18207, text.Details().stlnr);
        if (!PrintLine()) {
            return false;
        }
    }
    return true;
}

void CVunLvLuLExpDriver::SetOrderValues(const CVunLvHeader& header) {
    const CVunLvOrderHeader& order = *header.order;
    // Only the phases 93, 94, 96 and 97 lead to mode 2, so the last branch stands for 97.
    const std::string_view kind = header.dp == 93   ? "Preisanfrage"
                                  : header.dp == 94 ? "Preisangebot"
                                  : header.dp == 96 ? "Bestellung"
                                                    : "Auftragsbestätigung"_ansi;
    Variable(18410, chain(std::string(kind)));
    Variable(18411, order.supplier.number);
    Variable(18412, order.inquiryKind == "immediate needs" ? "Sofortanfrage"
                    : order.inquiryKind == "exhibition"    ? "Ausstellung"
                                                           : "Projektanfrage");
    Variable(18413, order.inquiryNo);
    Variable(18414, DateToText(order.tenderDate));
    Variable(18415, order.offerNo);
    Variable(18416, DateToText(order.fixedPriceDate));
    Variable(18417, order.shipping);
}

void CVunLvLuLExpDriver::SetPositionValues(const CVunLvPosition& position) {
    Select(PositionLine);
    Field(18050, OzToText(position.oz));
    Field(18051, position.oz.raw);
    Field(18052, MengeToText(position.quantity));
    Field(18053, MengeToText(position.Details().bidderQuantity));
    Field(18054, position.description.text.GetAsciiWithFields(LvTextPart::Short));
    Field(18055, position.description.text.GetAsciiWithFields(LvTextPart::Long));
    // Has to come before the amounts below, which go through Amount(). Once a priced position has
    // turned the prices on, they stay on for the rest of the report; lines already printed keep
    // their empty amounts.
    m_priced = m_priced || (!m_callForBids && (IsNonZero(position.unitPrice) || IsNonZero(position.total)));
    Field(18056, m_priced ? EpToText(position.unitPrice) : chain());
    Field(18057, position.unit);
    Field(18058, PositionKind(position));
    // The total stands after the position's own discount; before it, it is quantity times unit price.
    const bool discounted = IsNonZero(position.Details().discountPercent);
    LvNumber before;
    LvNumber total = position.total;
    // Ten units at 5 with a discount of 10 percent give 50 before it, a total of 45 and a discount
    // of 5. A total from the file takes precedence over the calculated one. Without a discount, a
    // quantity or a unit price, `before` stays unset and the field for the amount of the discount
    // is empty.
    if (discounted && position.quantity.IsSet() && position.unitPrice.IsSet()) {
        before = RoundAmount(position.quantity.GetValue() * position.unitPrice.GetValue());
        if (!total.IsSet()) {
            total = RoundAmount(before.GetValue() * (100 - position.Details().discountPercent.GetValue()) / 100);
        }
    }
    Field(18059, Amount(total));
    Field(18060, before.IsSet() && total.IsSet() ? Amount(LvNumber(RoundAmount(before.GetValue() - total.GetValue())))
                                                 : chain());
    Field(18061, Amount(before));
    Flag(18062, discounted && m_priced);
    Field(18063, NumberToText(position.Details().discountPercent, 2));
    Field(18064, NumberToText(position.Details().timeShare, 2));
    // Fills the fields 18065 to 18070, one for each share of the unit price.
    for (int i = 0; i < 6; ++i) {
        Field(18065 + i, EpToText(position.Details().upShares[static_cast<std::size_t>(i)]));
    }
    // The surcharge fields start out neutral for each position; OutZuschlagsPosition fills them
    // after this method has run.
    Flag(18071, false);
    Flag(18072, position.toBeSurcharged);
    Field(18073, "");
    Field(18074, "");
    Flag(18075, false);
    Field(18076, position.Details().ausfReference);
    Field(18077, position.description.Details().stlnr);
    Flag(18078, position.Details().referenceDescription);
    Field(18079, OzToText(position.Details().referenceOz));
    Flag(18080, position.leadDescription);
    Field(18081, "");
    // The fields from 18082 on belong to order data and are not touched for an ordinary LV.
    if (m_mode != 2 || !position.order) {
        return;
    }
    const CVunLvOrderPosition& order = *position.order;
    if (!order.ozReferences.empty()) {
        Field(18083, order.ozReferences.front().oz);
    }
    Field(18082, OzToText(position.oz));
    // Written with no decimals, so that the article number comes out as plain digits.
    Field(18084, order.ean.IsSet() ? chain(FixedPointText(order.ean.GetValue(), 0)) : chain());
    Field(18085, order.articleNo);
    Field(18086, order.supplierArticleNo);
    Flag(18087, order.storageGoods);
    std::string comments;
    for (const LvText& comment : position.Details().bidderComments) {
        comments += comment.GetAsciiWithFields(LvTextPart::Short).Str();
    }
    Field(18088, chain(comments));
    Field(18089, BetragToText(order.grossPrice));
    Field(18090, BetragToText(order.netPrice));
    Field(18091, BetragToText(order.priceBasis));
    Field(18092, order.priceUnit);
}

bool CVunLvLuLExpDriver::OutPosition(const CVunLvPosition& position) {
    if (position.notApplicable) {
        return true;
    }
    // In mode 2 no group is ever put on the stack, so there is none to close.
    if (m_mode == 1) {
        EndGroups(&position.oz);
    }
    SetPositionValues(position);
    // The OZ and the count must be up to date before NoteLosses reads them.
    m_positionOz = position.oz;
    ++m_elements;
    NoteLosses(position.description.text);
    return PrintLine();
}

bool CVunLvLuLExpDriver::OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
    if (m_mode != 1 || position.notApplicable) {
        return true;
    }
    EndGroups(&position.oz);
    SetPositionValues(position);
    m_positionOz = position.oz;
    ++m_elements;
    NoteLosses(position.description.text);
    // These three have to follow SetPositionValues, which resets them and also decides whether the
    // surcharged sum is shown.
    Flag(18071, true);
    Field(18073, NumberToText(position.surchargePercent, 2));
    Field(18074, Amount(position.surchargedSum));
    return PrintLine();
}

bool CVunLvLuLExpDriver::OutUB(const CVunLvUB& subDescription) {
    if (m_mode != 1) {
        return true;
    }
    Select(SubLine);
    // A sub-description does not touch the group stack: it belongs to the position printed before
    // it.
    Field(18250, MengeToText(subDescription.quantity));
    Field(18251, subDescription.unit);
    SetTexts(18252, 18253, 18254, subDescription.description);
    NoteLosses(subDescription.description.text);
    Field(18255, subDescription.number);
    Field(18256, "");
    Field(18257, "");
    Field(18258, "");
    return PrintLine();
}

bool CVunLvLuLExpDriver::Close(bool ok) {
    // Without a job there was no report, which is a failure only if the run was meant to succeed.
    if (m_generator == nullptr) {
        return !ok;
    }
    auto* print = static_cast<CVunLlSeitenDruck*>(m_generator);
    // A stopped run or a broken job ends here: the print is aborted and dropped, with neither
    // summary nor notes.
    if (!ok || !m_generator->GetJob().IsOk()) {
        m_generator->Abort(CVunLlJob::kStopped);
        print->Drop();
        return false;
    }
    if (m_mode == 1) {
        EndGroups(nullptr);
        // The summary lists the groups with their sums after discount; its first line carries its title.
        for (const std::unique_ptr<CVunLvGruppe>& group : m_summary) {
            Select(SummaryLine);
            SetGroupValues(*group);
            // The list holds pointers, so this compares identity: only the very first entry gets
            // the flag, even if another group has the same OZ.
            Flag(18313, group == m_summary.front());
            PrintLine();
        }
    }
    // Set once more because positions may have turned the prices on since the head was printed,
    // when the totals were still empty.
    SetTotals();
    Select(FinalLine);
    PrintLine();
    for (const chain& text : m_formatLosses.Texts(PdfMsg::FormattingLost)) {
        AddNote(text);
    }
    // The result of the export is whether the print could be finished, not whether each of the
    // lines above succeeded.
    return print->Finish();
}

// Runs at the head and again in Close. It works on m_totals, the sums from the header, and fills
// in missing ones as for a group; nothing is added up from the positions.
void CVunLvLuLExpDriver::SetTotals() {
    const LvSums sums = GroupSums(m_totals);
    const auto value = [this](int id, const chain& text) { Variable(id, text); };
    value(18403, Amount(sums.summe));
    value(18405, Amount(sums.nachlass_abs));
    value(18406, Amount(sums.summe_nach_nachlass));
    value(18407, Amount(sums.summe_pauschal));
    value(18409, Amount(sums.summe_brutto));
    value(18440, Amount(sums.mwst_betrag));
    m_generator->SetNumberValue(TextId{18441}, sums.nachlass_proz, 2);
    Flag(18442, m_priced);
}

// Returns 1 when the job is no longer in order, else the result of the generator. The count goes
// up before the variables are printed, so the first page shows 1.
int CVunLvLuLExpDriver::OnNewPage() {
    if (!m_generator->GetJob().IsOk()) {
        return 1;
    }
    ++m_pageCounter;
    Variable(18350, chain(std::to_string(m_pageCounter)));
    return m_generator->PrintVariablesPart();
}
