#include "drivers/pdf/pdf_exporter.h"

#include <array>

#include "base/chain.h"
#include "base/number_text.h"
#include "drivers/pdf/pdf_texts.h"
#include "platform/os/code_page.h"
#include "printing/project_values.h"
#include "printing/value_texts.h"

namespace {

using namespace PdfValue;

constexpr std::array<TextId, 9> kLineKinds{IntroLine, RemarkLine,   AusfLine, GroupLine, GroupEndLine,
                                           NoteLine,  PositionLine, SubLine,  FinalLine};

constexpr bool IsOrderPhase(int dataKind) {
    return dataKind == 93 || dataKind == 94 || dataKind == 96 || dataKind == 97;
}

chain PositionKind(const CVunLvPosition& position) {
    using Demand = LvBedarfArt::Kind;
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

bool CVunLvLuLExpDriver::Open(const std::filesystem::path& path, LvExportType /*type*/) {
    m_fileName = chain(PathForDisplay(path));
    m_mode = 0;
    m_generator = nullptr;
    m_pageCounter = 0;
    return true;
}

void CVunLvLuLExpDriver::Field(int id, const chain& text) {
    m_generator->GetJob().DefineField(TextId{static_cast<unsigned>(id)}, text.c_str());
}

void CVunLvLuLExpDriver::Variable(int id, const chain& text) {
    if (m_generator->GetJob().DefineVariable(TextId{static_cast<unsigned>(id)}, text.c_str())) {
        Field(id, text);
    }
}

void CVunLvLuLExpDriver::Select(TextId kind) {
    m_generator->SelectLineKind(kLineKinds, true, kind);
}

bool CVunLvLuLExpDriver::PrintLine() {
    return m_generator->PrintTableLine(this) && m_generator->GetJob().IsOk();
}

void CVunLvLuLExpDriver::SetTexts(int shortId, int flagId, int longId, const LvDescription& description) {
    const chain longText = description.text.GetAsciiWithFields(LvTextPart::Long);
    Field(shortId, description.text.GetAsciiWithFields(LvTextPart::Short));
    Flag(flagId, !longText.IsEmpty());
    Field(longId, longText);
}

bool CVunLvLuLExpDriver::OutHeader(const CVunLvHeader& header) {
    const CVunLvUserKavroFileInfo* info = header.source.FileInfo();
    m_generator = info != nullptr ? info->printJob : nullptr;
    if (m_generator == nullptr) {
        return false;
    }
    static_cast<CVunLlSeitenDruck*>(m_generator)->Run();
    m_mode = GetLink().acceptOrderData && IsOrderPhase(header.dp) && header.order ? 2 : 1;
    Variable(18439, m_mode == 2 ? "1" : "0");
    m_mask = header.ozMask;

    SetProjectValues(*m_generator, header, m_fileName);
    if (m_mode == 2) {
        SetOrderValues(header);
    }

    OnNewPage();
    for (const LvText& remark : header.preliminaryRemarks) {
        Select(RemarkLine);
        const chain longText = remark.GetAsciiWithFields(LvTextPart::Long);
        Field(18100, remark.GetAsciiWithFields(LvTextPart::Short));
        Flag(18101, !longText.IsEmpty());
        Field(18102, longText);
        Field(18103, "");
        if (!PrintLine()) {
            return false;
        }
    }
    Select(IntroLine);
    return PrintLine();
}

bool CVunLvLuLExpDriver::OutGruppe(const CVunLvGruppe& group) {
    if (m_mode != 1 || group.notApplicable) {
        return true;
    }
    const LvSums& sums = group.sums;
    Select(GroupLine);
    Field(18000, OzToText(group.oz));
    Field(18001, group.oz.raw);
    Field(18002, group.title.GetAsciiWithFields(LvTextPart::Short));
    Field(18003, BetragToText(sums.summe_nach_nachlass));
    Flag(18004, sums.nachlass_abs.IsSet() || sums.nachlass_proz.IsSet());
    Field(18005, BetragToText(sums.nachlass_abs));
    Field(18006, BetragToText(sums.summe));
    Field(18011, group.ausfArt.IsBase() ? "Grundgruppe" : group.ausfArt.IsAlternative() ? "Alternativgruppe" : "");
    Flag(18012, sums.nachlass_proz.IsSet());
    Flag(18013, sums.nachlass_abs.IsSet());
    Field(18014, NumberToText(sums.nachlass_proz, 2));
    Flag(18007, sums.summe_pauschal.IsSet());
    Variable(18008, BetragToText(sums.summe_pauschal));
    m_generator->SetNumberValue(TextId{18009}, sums.mwst, 2);
    Variable(18010, BetragToText(sums.summe_brutto));
    Field(18015, "");
    Flag(18016, false);
    return PrintLine();
}

bool CVunLvLuLExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    if (m_mode != 1) {
        return true;
    }
    Select(NoteLine);
    SetTexts(18150, 18151, 18152, note.description);
    Field(18153, chain(std::to_string(note.level)));
    Field(18154, note.description.stlnr);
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
    int part = 0;
    for (const LvDescription& text : description.descriptions) {
        Field(18203, chain(std::to_string(++part)));
        SetTexts(18200, 18201, 18202, text);
        Field(18207, text.stlnr);
        if (!PrintLine()) {
            return false;
        }
    }
    return true;
}

void CVunLvLuLExpDriver::SetOrderValues(const CVunLvHeader& header) {
    const CVunLvOrderHeader& order = *header.order;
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
    Field(18053, MengeToText(position.bidderQuantity));
    Field(18054, position.description.text.GetAsciiWithFields(LvTextPart::Short));
    Field(18055, position.description.text.GetAsciiWithFields(LvTextPart::Long));
    Field(18056, EpToText(position.unitPrice));
    Field(18057, position.unit);
    Field(18058, PositionKind(position));
    Field(18059, BetragToText(position.total));
    Field(18060, "");
    Field(18061, "");
    Flag(18062, false);
    Field(18063, NumberToText(position.discountPercent, 2));
    Field(18064, NumberToText(position.timeShare, 2));
    for (int i = 0; i < 6; ++i) {
        Field(18065 + i, EpToText(position.upShares[static_cast<std::size_t>(i)]));
    }
    Flag(18071, false);
    Flag(18072, position.toBeSurcharged);
    Field(18073, "");
    Field(18074, "");
    Flag(18075, false);
    Field(18076, position.ausfReference);
    Field(18077, position.description.stlnr);
    Flag(18078, position.referenceDescription);
    Field(18079, OzToText(position.referenceOz));
    Flag(18080, position.leadDescription);
    Field(18081, "");
    if (m_mode != 2 || !position.order) {
        return;
    }
    const CVunLvOrderPosition& order = *position.order;
    if (!order.ozReferences.empty()) {
        Field(18083, order.ozReferences.front().oz);
    }
    Field(18082, OzToText(position.oz));
    Field(18084, order.ean.IsSet() ? chain(FixedPointText(order.ean.GetValue(), 0)) : chain());
    Field(18085, order.articleNo);
    Field(18086, order.supplierArticleNo);
    Flag(18087, order.storageGoods);
    std::string comments;
    for (const LvText& comment : position.bidderComments) {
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
    SetPositionValues(position);
    return PrintLine();
}

bool CVunLvLuLExpDriver::OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
    if (m_mode != 1 || position.notApplicable) {
        return true;
    }
    SetPositionValues(position);
    Flag(18071, true);
    Field(18073, NumberToText(position.surchargePercent, 2));
    Field(18074, BetragToText(position.surchargedSum));
    return PrintLine();
}

bool CVunLvLuLExpDriver::OutUB(const CVunLvUB& subDescription) {
    if (m_mode != 1) {
        return true;
    }
    Select(SubLine);
    Field(18250, MengeToText(subDescription.quantity));
    Field(18251, subDescription.unit);
    SetTexts(18252, 18253, 18254, subDescription.description);
    Field(18255, subDescription.number);
    Field(18256, "");
    Field(18257, "");
    Field(18258, "");
    return PrintLine();
}

bool CVunLvLuLExpDriver::Close(bool ok) {
    if (m_generator == nullptr) {
        return !ok;
    }
    auto* print = static_cast<CVunLlSeitenDruck*>(m_generator);
    if (!ok || !m_generator->GetJob().IsOk()) {
        m_generator->Abort(CVunLlJob::kStopped);
        print->Drop();
        return false;
    }
    Select(FinalLine);
    PrintLine();
    return print->Finish();
}

int CVunLvLuLExpDriver::OnNewPage() {
    if (!m_generator->GetJob().IsOk()) {
        return 1;
    }
    ++m_pageCounter;
    Variable(18350, chain(std::to_string(m_pageCounter)));
    return m_generator->PrintVariablesPart();
}
