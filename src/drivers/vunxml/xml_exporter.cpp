#include "drivers/vunxml/xml_exporter.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/base64.h"
#include "base/strings.h"
#include "base/system/version.h"
#include "base/texts/texts.h"
#include "drivers/vunxml/xml_texts.h"
#include "framework/xml/xml_document.h"
#include "framework/xml/xml_dom.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/memory_guard.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/code_page.h"
#include "platform/os/safe_file.h"

namespace {

using Element = xercesc::DOMElement;

constexpr int kFirstLvPhase = 80;
constexpr int kLastLvPhase = 88;
constexpr int kMostShares = 6;
constexpr std::string_view kModuleTag = "VunMfc93";

bool IsTradePhase(int phase) {
    return phase == 93 || phase == 94 || phase == 96 || phase == 97;
}

std::u16string Wide(std::string_view ansi) {
    return AnsiToUtf16(ansi);
}

// An identifier that xs:ID takes: a letter or '_' first, then letters, digits, '.', '-' and '_'.
bool IsXmlId(std::string_view id) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    return !id.empty() && letter(id.front()) &&
           std::ranges::all_of(id, [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

bool IsBase(const LvAusfArt& kind) {
    return kind.kind == LvAusfArt::Kind::Base || kind.kind == LvAusfArt::Kind::BaseDeferred;
}

bool IsAlternative(const LvAusfArt& kind) {
    return kind.kind == LvAusfArt::Kind::Alternative || kind.kind == LvAusfArt::Kind::AlternativeAwarded;
}

std::string_view SourceTypeName(LvSourceDocType type) {
    switch (type) {
        case LvSourceDocType::Gaeb90: return "GAEB90";
        case LvSourceDocType::Gaeb2000: return "GAEB2000";
        case LvSourceDocType::OenormB2063: return "ÖNORM B2063"_ansi;
        case LvSourceDocType::Sia451: return "SIA451";
        case LvSourceDocType::GaebDaXml: return "GAEB_DA_XML";
        case LvSourceDocType::OenormA2063: return "ÖNORM A2063"_ansi;
        default: return "ANDERE";
    }
}

std::string_view SurchargeKindName(CVunLvZuschlagsPosition::Kind kind) {
    switch (kind) {
        case CVunLvZuschlagsPosition::Kind::Kennzeichen: return "Kennzeichen";
        case CVunLvZuschlagsPosition::Kind::LVGruppe: return "LVGruppe";
        case CVunLvZuschlagsPosition::Kind::Liste: return "Liste";
    }
    return "";
}

}  // namespace

CVunLvXmlExpDriver::CVunLvXmlExpDriver(std::string_view name) : CVunLvExpDriver(name) {
    if (name == "hagebau") {
        m_sourceKind = SourceKind::Hagebau;
    } else if (name == "123ERFASST") {
        m_sourceKind = SourceKind::Erfasst;
    }
}

CVunLvXmlExpDriver::~CVunLvXmlExpDriver() {
    m_document.reset();
}

bool CVunLvXmlExpDriver::Open(const std::filesystem::path& /*path*/, LvExportType /*type*/) {
    m_document.reset();
    m_platform = std::make_unique<CVunXmlPlatform>();
    m_document = std::make_unique<CXmlDomDocument>(m_platform->GetImplementation(), vunlv::kNamespace, vunlv::kRoot);
    m_containers.assign(2, nullptr);
    m_containers[0] = m_document->GetRootElement();
    m_lastPosition = nullptr;
    // Each export begins with no group: what the last one wrote must not hold this one's groups back.
    m_lastGroupOz.Clear();
    m_groupLevel = 0;
    m_mode = Mode::None;
    m_ozMask.Reset();
    m_ids.clear();
    m_nextId = 0;
    m_numberedAlternatives.clear();
    m_notApplicable.clear();
    m_currentOz.Empty();
    m_cutTexts.clear();
    return true;
}

void CVunLvXmlExpDriver::NoteLosses(const LvOzValue& oz, const LvAusfArt& ausfArt, bool notApplicable) {
    m_currentOz = oz.formatted;
    if (notApplicable) {
        m_notApplicable.push_back(oz.formatted);
    } else if ((IsBase(ausfArt) || IsAlternative(ausfArt)) && ausfArt.group != 0) {
        m_numberedAlternatives.push_back(oz.formatted);
    }
}

// One note for each kind of loss, as a note for each position would bury all others.
void CVunLvXmlExpDriver::ReportLosses() {
    constexpr std::size_t kNamed = 10;
    const auto list = [&](const std::vector<chain>& ozs) {
        chain text;
        for (std::size_t index = 0; index < std::min(ozs.size(), kNamed); ++index) {
            text << (index > 0 ? ", " : "") << ozs[index];
        }
        if (ozs.size() > kNamed) {
            text << VunResChainArgGet(XmlExportMsg::FurtherPositions, static_cast<int>(ozs.size() - kNamed));
        }
        return text;
    };
    if (!m_numberedAlternatives.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::AlternativeNumbersLost, list(m_numberedAlternatives)));
    }
    if (!m_notApplicable.empty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::NotApplicableLeftOut, list(m_notApplicable)));
    }
    if (!m_cutTexts.empty()) {
        chain fields;
        for (auto& [name, ozs] : m_cutTexts) {
            std::erase(ozs, chain());
            fields << (fields.IsEmpty() ? "" : "; ") << Utf16ToAnsi(name);
            if (!ozs.empty()) {
                fields << ' ' << list(ozs);
            }
        }
        AddNote(VunResChainArgGet(XmlExportMsg::TextsCut, fields));
    }
}

// ---- element writers ----

Element* CVunLvXmlExpDriver::AddElement(Element& parent, std::u16string_view name) {
    return m_document->AppendElement(parent, name);
}

Element* CVunLvXmlExpDriver::AddTextElement(Element& parent, std::u16string_view name, bool mandatory,
                                            std::string_view text, int maximum) {
    const std::string_view cut = maximum >= 0 ? text.substr(0, std::min<std::size_t>(text.size(), maximum)) : text;
    if (cut.size() < text.size()) {
        std::vector<chain>& ozs = m_cutTexts[std::u16string(name)];
        if (ozs.empty() || ozs.back() != m_currentOz) {
            ozs.push_back(m_currentOz);
        }
    }
    if (cut.empty() && !mandatory) {
        return nullptr;
    }
    Element* element = AddElement(parent, name);
    if (!cut.empty()) {
        element->appendChild(m_document->CreateTextNode(Wide(cut)));
    }
    return element;
}

Element* CVunLvXmlExpDriver::AddIntElement(Element& parent, std::u16string_view name, bool mandatory, long long value) {
    return AddTextElement(parent, name, mandatory, std::to_string(value));
}

Element* CVunLvXmlExpDriver::AddNumberElement(Element& parent, std::u16string_view name, bool mandatory,
                                              const LvNumber& number, int decimals) {
    return AddTextElement(parent, name, mandatory, number.IsSet() ? chain(number.GetValue(), decimals) : chain());
}

Element* CVunLvXmlExpDriver::AddDateElement(Element& parent, std::u16string_view name, bool mandatory,
                                            const LvDateTime& date, bool dateOnly) {
    if (date.IsEmpty() && !mandatory) {
        return nullptr;
    }
    const std::string_view t = date.GetText();
    std::string text = fmt::format("{}-{}-{}", t.substr(0, 4), t.substr(4, 2), t.substr(6, 2));
    if (!dateOnly) {
        text += fmt::format("T{}:{}:{}", t.substr(8, 2), t.substr(10, 2), t.substr(12, 2));
    }
    return AddTextElement(parent, name, true, text);
}

Element* CVunLvXmlExpDriver::AddAddress(Element& parent, std::u16string_view name, bool mandatory,
                                        const LvAddress& address) {
    if (address.Name1.IsEmpty() && !mandatory) {
        return nullptr;
    }
    Element* element = AddElement(parent, name);
    AddTextElement(*element, u"name", true, address.Name1, 40);
    AddTextElement(*element, u"strasse", true, address.Strasse, 40);
    AddTextElement(*element, u"plz", true, address.PLZ, 20);
    AddTextElement(*element, u"ort", true, address.Ort, 40);
    AddTextElement(*element, u"land", false, address.LandBezeichnung, 40);
    return element;
}

void CVunLvXmlExpDriver::AddFlag(Element& parent, std::u16string_view name, bool flag) {
    if (flag) {
        AddTextElement(parent, name, true, "Yes");
    }
}

void CVunLvXmlExpDriver::SetAttribute(Element& element, std::u16string_view name, std::string_view text) {
    m_document->SetAttribute(element, name, Wide(text));
}

void CVunLvXmlExpDriver::WriteFormattedText(Element& parent, std::u16string_view name, const LvText& text,
                                            LvTextContext context, LvTextPart part) {
    Element* element = AddElement(parent, name);
    LvText forms;
    MakeAsciiText(text, context, part, forms.Ascii(part), forms.Fields(part));
    chain rtf;
    MakeRtfText(text, context, part, rtf);
    if (!rtf.IsEmpty()) {
        AddTextElement(*element, u"rtf", true, VunStrBase64Encode(rtf));
    }
    const chain plain = forms.GetAsciiWithFields(part);
    if (plain.IsEmpty()) {
        return;
    }
    Element* lines = AddElement(*AddElement(*element, u"ascii"), u"text");
    std::vector<std::string_view> split = Split(plain, '\n');
    if (split.size() > 1 && split.back().empty()) {
        split.pop_back();
    }
    for (std::size_t i = 0; i < split.size(); ++i) {
        std::string_view line = split[i];
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines->appendChild(m_document->CreateTextNode(Wide(line)));
        if (i + 1 < split.size()) {
            AddElement(*lines, u"br");
        }
    }
}

void CVunLvXmlExpDriver::WriteSums(Element& parent, const LvSums& sums, bool withVat) {
    if (sums.summe.IsNull()) {
        return;
    }
    Element* element = AddElement(parent, u"summen");
    AddNumberElement(*element, u"summe", true, sums.summe, 2);
    if (sums.summe_pauschal.IsSet()) {
        AddNumberElement(*element, u"summe_pauschal", true, sums.summe_pauschal, 2);
    } else if (sums.summe_nach_nachlass.IsSet()) {
        if (sums.nachlass_proz.IsSet()) {
            AddNumberElement(*element, u"nachlass_proz", true, sums.nachlass_proz, 2);
        } else {
            AddNumberElement(*element, u"nachlass_abs", true, sums.nachlass_abs, 2);
        }
        AddNumberElement(*element, u"summe_nach_nachlass", true, sums.summe_nach_nachlass, 2);
    }
    if (withVat) {
        AddNumberElement(*element, u"mwst", false, sums.mwst, 2);
        AddNumberElement(*element, u"mwst_betrag", false, sums.mwst_betrag, 2);
        AddNumberElement(*element, u"summe_brutto", false, sums.summe_brutto, 2);
    }
}

void CVunLvXmlExpDriver::WriteOz(Element& parent, const LvOzValue& oz) {
    AddTextElement(*AddElement(parent, u"oz"), u"formatiert", true, oz.formatted);
}

void CVunLvXmlExpDriver::WriteDescription(Element& parent, std::u16string_view name, const LvDescription& description) {
    Element* element = AddElement(parent, name);
    AddTextElement(*element, u"stlnr", false, description.stlnr);
    WriteFormattedText(*element, u"kurztext", description.text, LvTextContext::Description, LvTextPart::Short);
    WriteFormattedText(*element, u"langtext", description.text, LvTextContext::Description, LvTextPart::Long);
}

void CVunLvXmlExpDriver::WriteKinds(Element& parent, const LvAusfArt& ausfArt, const LvBedarfArt* bedarfArt) {
    const bool need = bedarfArt && bedarfArt->kind != LvBedarfArt::Kind::Normal;
    if (ausfArt.kind == LvAusfArt::Kind::Normal && !need) {
        return;
    }
    Element* art = AddElement(parent, u"art");
    if (IsBase(ausfArt)) {
        AddElement(*art, u"grund");
    } else if (IsAlternative(ausfArt)) {
        AddElement(*art, u"alternativ");
    }
    if (need) {
        const bool withTotal =
            bedarfArt->kind == LvBedarfArt::Kind::WithTotal || bedarfArt->kind == LvBedarfArt::Kind::WithTotalAwarded;
        AddElement(*art, withTotal ? u"bedarf_mit_gb" : u"bedarf_ohne_gb");
    }
}

chain CVunLvXmlExpDriver::IdForm(const chain& id) {
    if (IsXmlId(id) && m_ids.insert(id.Str()).second) {
        return id;
    }
    // The element's own identifier is missing, taken or no xs:ID: a number of the document's own stands in.
    for (;;) {
        std::string made = fmt::format("ID{:08X}", ++m_nextId);
        if (m_ids.insert(made).second) {
            return chain(std::move(made));
        }
    }
}

// ---- the parts of the tree ----

bool CVunLvXmlExpDriver::OutHeader(const CVunLvHeader& header) {
    return UnlessOutOfMemory([&] {
        const bool trade = GetLink().acceptOrderData && IsTradePhase(header.dp) && header.order;
        m_mode = trade ? Mode::Ww : Mode::Lv;
        if (!trade && (header.dp < kFirstLvPhase || header.dp > kLastLvPhase)) {
            AddError(VunResChainArgGet(XmlExportMsg::NoLvDataKind, header.dp));
        }
        m_ozMask = header.ozMask;

        Element& root = *m_containers[0];
        static constexpr std::string_view kTags[] = {"VUN-Kavro XML", "HAGEBAU", "123erfasst"};
        AddTextElement(root, u"kennung", true, kTags[static_cast<int>(m_sourceKind)]);
        WriteProgramInfo(root, header);
        WriteSource(root, header);
        WriteProject(root, header);
        for (const LvText& remark : header.preliminaryRemarks) {
            if (!remark.IsEmpty()) {
                Element* element = AddElement(root, u"vorbemerkung");
                WriteFormattedText(*element, u"kurztext", remark, LvTextContext::AddText, LvTextPart::Short);
                WriteFormattedText(*element, u"langtext", remark, LvTextContext::AddText, LvTextPart::Long);
            }
        }
        m_containers[1] = trade ? WriteWw(root, header) : WriteLv(root, header);
    });
}

void CVunLvXmlExpDriver::WriteProgramInfo(Element& root, const CVunLvHeader& header) {
    const chain& program = header.source.program;
    AddTextElement(root, u"progsystem", true,
                   program.IsEmpty() ? "VUN-Kavro " + CVunProductVersion().GetExtern() + ' ' : program);
    const chain& history = header.source.programName;
    AddTextElement(root, u"progmodul", false,
                   history.IsEmpty() ? chain(kModuleTag) : history + " (" + chain(kModuleTag) + ")");
}

void CVunLvXmlExpDriver::WriteSource(Element& root, const CVunLvHeader& header) {
    Element* source = AddElement(root, u"quelle");
    const CVunLvUserKavroFileInfo* info = header.source.FileInfo();
    if (info) {
        AddTextElement(*source, u"datei", false, info->sourcePath);
    }
    AddDateElement(*source, u"erstellt_am", false, header.source.created, false);
    if (info) {
        AddTextElement(*source, u"typ", false, SourceTypeName(info->docType));
    }
    const chain& program = header.source.program;
    const chain& history = header.source.programName;
    AddTextElement(*source, u"progsystem", false,
                   !program.IsEmpty() && !history.IsEmpty() ? program + " / " + history : program);
}

void CVunLvXmlExpDriver::WriteProject(Element& root, const CVunLvHeader& header) {
    Element& project = *AddElement(root, u"projekt");
    AddTextElement(project, u"name", false, header.projectName, 60);
    AddTextElement(project, u"bezeichnung", false, header.projectLabel, 100);
    WriteFormattedText(project, u"beschreibung", header.projectDescription, LvTextContext::ProjectDescription,
                       LvTextPart::Long);
    AddTextElement(project, u"waehrung", false, header.currency, 4);
    AddDateElement(project, u"eroeffnungstermin", false, header.openingDate, false);
    AddAddress(project, u"auftraggeber", false, header.client);
    AddTextElement(project, u"auftraggeber_dvnr", false, header.clientDpNo, 60);
    AddTextElement(project, u"auftraggeber_vergabenr", false, header.clientAwardNo, 60);
    AddTextElement(project, u"auftragsnr", false, header.contractNo, 20);
    AddDateElement(project, u"baubeginn", false, header.constructionStart, true);
    AddDateElement(project, u"bauende", false, header.constructionEnd, true);
    AddAddress(project, u"baustelle", false, header.site);
}

Element* CVunLvXmlExpDriver::WriteLv(Element& root, const CVunLvHeader& header) {
    Element* lv = AddElement(root, u"lv");
    AddIntElement(*lv, u"dp", true, header.dp);
    Element& info = *AddElement(*lv, u"lvinfo");
    AddTextElement(info, u"lvname", true, header.lvName, 20);
    AddTextElement(info, u"lvbezeichnung", true, header.lvLabel, 60);
    AddDateElement(info, u"lvdatum", false, header.lvDate, true);
    AddTextElement(*AddElement(info, u"ozmaske"), u"gaeb90", true, header.ozMask.ToSimpleMaskText());
    if (header.upShareCount > 0) {
        AddIntElement(info, u"anz_epanteile", true, header.upShareCount);
        const std::vector<std::string_view> names = Split(header.upShareNames, '\n');
        for (int n = 1; n <= std::min<int>(kMostShares, std::ssize(names)); ++n) {
            if (Element* name =
                    AddTextElement(info, u"bez_epanteil" + Wide(std::to_string(n)), false, names[n - 1], 20)) {
                SetAttribute(*name, u"typ", "Unknown");
            }
        }
    }
    AddTextElement(info, u"zeiteinheit", false, header.timeUnit, 20);
    WriteSums(info, header.sums, true);
    return lv;
}

Element* CVunLvXmlExpDriver::WriteWw(Element& root, const CVunLvHeader& header) {
    Element* ww = AddElement(root, u"ww");
    AddIntElement(*ww, u"dp", true, header.dp);
    Element& info = *AddElement(*ww, u"wwinfo");
    const CVunLvOrderHeader& order = *header.order;
    AddTextElement(info, u"anfrageart", false, order.inquiryKind);
    AddTextElement(info, u"anfrage_nr", false, order.inquiryNo, 15);
    AddTextElement(info, u"angebots_nr", false, order.offerNo, 15);
    AddDateElement(info, u"submissionstermin", false, order.tenderDate, true);
    AddTextElement(info, u"lieferart", false, order.deliveryKind);
    if (!order.deliveryDate.IsEmpty()) {
        AddDateElement(info, u"liefertermin", true, order.deliveryDate, false);
    } else if (order.deliveryWeek != 0) {
        AddIntElement(info, u"lieferwoche", true, order.deliveryWeek);
    }
    AddDateElement(info, u"preisbindung", false, order.fixedPriceDate, true);
    AddTextElement(info, u"versandart", false, order.shipping);
    AddNumberElement(info, u"mwst", false, header.sums.mwst, 2);
    AddAddress(info, u"kunde", false, order.customer.address);
    AddTextElement(info, u"kunden_nr", false, order.customer.number, 20);
    AddAddress(info, u"lieferant", false, order.supplier.address);
    AddTextElement(info, u"lieferanten_nr", false, order.supplier.number, 20);
    AddAddress(info, u"lieferort", false, order.deliveryPlace.address);
    return ww;
}

// ---- placement ----

Element* CVunLvXmlExpDriver::ParentOfLevel(int level) {
    if (level >= PositionLevel()) {
        if (!WriteAutoGroups(PositionLevel())) {
            return nullptr;
        }
        return GetPositionList();
    }
    if (level > m_groupLevel + 1 && !WriteAutoGroups(level)) {
        return nullptr;
    }
    return level >= 1 && level < std::ssize(m_containers) ? m_containers[level] : m_containers[1];
}

bool CVunLvXmlExpDriver::WriteAutoGroups(int level) {
    while (m_groupLevel + 1 < level) {
        // The first level without a group of its own is "_"; each further one adds "._".
        const chain text = m_lastGroupOz.IsEmpty() ? chain("_") : m_lastGroupOz.formatted + "._";
        LvOzValue oz = LvOzValue::FromTextAndMask(text, m_ozMask);
        oz.kind = LvOzValue::Kind::Group;
        if (oz.levels != m_groupLevel + 1) {
            oz = LvOzValue::FromText(text, LvOzValue::Kind::Group, false);
        }
        CVunLvGruppe group;
        group.oz = oz;
        group.inferred = true;
        if (!WriteGroup(oz, &group)) {
            return false;
        }
    }
    return true;
}

Element* CVunLvXmlExpDriver::GetPositionList() {
    Element* owner = m_containers[std::min<std::size_t>(m_groupLevel + 1, m_containers.size() - 1)];
    if (!owner) {
        return nullptr;
    }
    for (Element* child = owner->getFirstElementChild(); child; child = child->getNextElementSibling()) {
        if (std::u16string_view(child->getLocalName()) == u"positionsliste") {
            return child;
        }
    }
    return AddElement(*owner, u"positionsliste");
}

bool CVunLvXmlExpDriver::OutGruppe(const CVunLvGruppe& group) {
    if (m_mode != Mode::Lv) {
        return true;
    }
    return UnlessOutOfMemory([&] {
        // A group that was just written, as one made up for the position before, is not written twice.
        if (!m_lastGroupOz.IsEmpty() && group.oz.formatted == m_lastGroupOz.formatted) {
            return;
        }
        NoteLosses(group.oz, group.ausfArt, false);
        WriteGroup(group.oz, &group);
    });
}

bool CVunLvXmlExpDriver::WriteGroup(const LvOzValue& oz, const CVunLvGruppe* group) {
    const int level = std::max(oz.levels, 1);
    // A group that skips levels gets groups of its own above it.
    if (level > m_groupLevel + 1 && !WriteAutoGroups(level)) {
        return false;
    }
    Element* parent = m_containers[level];
    if (!parent) {
        return false;
    }
    Element& element = *AddElement(*parent, u"gruppe");
    // The new group ends every deeper one.
    m_containers.resize(level + 1);
    m_containers.push_back(&element);
    m_groupLevel = level;
    m_lastGroupOz = oz;

    WriteOz(element, oz);
    WriteFormattedText(element, u"bezeichnung", group->title, LvTextContext::GroupLabel, LvTextPart::Short);
    WriteKinds(element, group->ausfArt, nullptr);
    WriteSums(element, group->sums, m_ozMask.GetLevelName(level) == "Los");
    return true;
}

bool CVunLvXmlExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    if (m_mode != Mode::Lv) {
        return true;
    }
    return UnlessOutOfMemory([&] {
        Element* parent = ParentOfLevel(note.level != 0 ? note.level : m_groupLevel + 1);
        if (!parent) {
            return;
        }
        Element& element = *AddElement(*parent, u"hinweistext");
        WriteDescription(element, u"beschreibung", note.description);
        SetAttribute(element, u"id", IdForm(note.id));
    });
}

bool CVunLvXmlExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) {
    if (m_mode != Mode::Lv) {
        return true;
    }
    return UnlessOutOfMemory([&] {
        Element* parent = ParentOfLevel(description.level != 0 ? description.level : m_groupLevel + 1);
        if (!parent) {
            return;
        }
        Element& element = *AddElement(*parent, u"ausfbeschreibung");
        AddIntElement(element, u"nr", true, description.number.ToInt());
        AddTextElement(element, u"bezeichnung", true, description.title, 55);
        for (const LvDescription& part : description.descriptions) {
            WriteDescription(element, u"beschreibung", part);
        }
        SetAttribute(element, u"id", IdForm(description.id));
    });
}

bool CVunLvXmlExpDriver::OutPosition(const CVunLvPosition& position) {
    if (m_mode == Mode::Ww) {
        return WriteMaterialPosition(position);
    }
    NoteLosses(position.oz, position.ausfArt, position.notApplicable);
    if (position.notApplicable) {
        m_lastPosition = nullptr;
        return true;
    }
    return UnlessOutOfMemory([&] {
        Element* list = ParentOfLevel(PositionLevel());
        if (!list) {
            return;
        }
        Element& element = *AddElement(*list, u"position");
        m_lastPosition = &element;
        WriteOz(element, position.oz);
        WriteKinds(element, position.ausfArt, &position.bedarfArt);
        WriteDescription(element, u"beschreibung", position.description);
        const bool bidders = position.freeQuantity && position.bidderQuantity.IsSet();
        AddNumberElement(element, u"menge", false, bidders ? position.bidderQuantity : position.quantity, 3);
        AddTextElement(element, u"einheit", false, position.unit, 4);
        AddFlag(element, u"freie_menge", position.freeQuantity);
        AddFlag(element, u"ep_aufgliederung", position.upBreakdownRequest);
        if (position.unitPrice.IsSet()) {
            AddNumberElement(element, u"ep", true, position.unitPrice, 3);
            for (int n = 1; n <= kMostShares; ++n) {
                AddNumberElement(element, u"ep_anteil" + Wide(std::to_string(n)), false, position.upShares[n - 1], 3);
            }
            AddNumberElement(element, u"nachlass_proz", false, position.discountPercent, 6);
        }
        AddNumberElement(element, u"gb", false, position.total, 2);
        AddNumberElement(element, u"zeitansatz", false, position.timeShare, 2);
        AddFlag(element, u"zubezuschlagen", position.toBeSurcharged);
        // Beyond the elements of old: without it a reader would have to guess the mark from the unit.
        if (position.lumpSum) {
            AddTextElement(element, u"pauschal", true, *position.lumpSum ? "Yes" : "No");
        }
    });
}

bool CVunLvXmlExpDriver::OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
    if (m_mode != Mode::Lv) {
        return true;
    }
    NoteLosses(position.oz, position.ausfArt, position.notApplicable);
    if (position.notApplicable) {
        return true;
    }
    return UnlessOutOfMemory([&] {
        Element* list = ParentOfLevel(PositionLevel());
        if (!list) {
            return;
        }
        Element& element = *AddElement(*list, u"zuschlagsposition");
        WriteOz(element, position.oz);
        WriteKinds(element, position.ausfArt, &position.bedarfArt);
        WriteDescription(element, u"beschreibung", position.description);
        AddTextElement(element, u"zuschlagsart", true, SurchargeKindName(position.surchargeKind));
        AddNumberElement(element, u"zuschlag_summe", false, position.surchargedSum, 2);
        AddNumberElement(element, u"zuschlag_proz", false, position.surchargePercent, 6);
        AddNumberElement(element, u"nachlass_proz", false, position.discountPercent, 6);
        AddNumberElement(element, u"gb", false, position.total, 2);
    });
}

bool CVunLvXmlExpDriver::OutUB(const CVunLvUB& subDescription) {
    if (m_mode != Mode::Lv || !m_lastPosition) {
        return true;
    }
    return UnlessOutOfMemory([&] {
        Element& element = *AddElement(*m_lastPosition, u"unterbeschreibung");
        AddIntElement(element, u"nr", true, subDescription.number.ToInt());
        WriteDescription(element, u"beschreibung", subDescription.description);
        AddNumberElement(element, u"menge", false, subDescription.quantity, 3);
        AddTextElement(element, u"einheit", false, subDescription.unit, 4);
        AddFlag(element, u"freie_menge", subDescription.freeQuantity);
        AddFlag(element, u"ep_aufgliederung", subDescription.upBreakdownRequest);
        if (subDescription.unitPrice.IsSet()) {
            AddNumberElement(element, u"ep", true, subDescription.unitPrice, 3);
            for (int n = 1; n <= kMostShares; ++n) {
                AddNumberElement(element, u"ep_anteil" + Wide(std::to_string(n)), false, subDescription.upShares[n - 1],
                                 3);
            }
        }
    });
}

bool CVunLvXmlExpDriver::WriteMaterialPosition(const CVunLvPosition& position) {
    if (!position.order) {
        return true;
    }
    m_currentOz = position.oz.formatted;
    return UnlessOutOfMemory([&] {
        const CVunLvOrderPosition& order = *position.order;
        Element& element = *AddElement(*m_containers[1], u"material_position");
        AddTextElement(element, u"id", true, IdForm(order.id));
        if (order.itemKind == "alternate") {
            AddTextElement(element, u"art", true, "alternativ");
        } else if (order.itemKind == "provis") {
            AddTextElement(element, u"art", true, "bedarf");
        }
        AddTextElement(element, u"typ", false, order.itemType);
        WriteDescription(element, u"beschreibung", position.description);
        AddNumberElement(element, u"menge", false, position.quantity, 3);
        AddTextElement(element, u"einheit", false, position.unit, 4);
        AddNumberElement(element, u"brutto_einzelpreis", false, order.grossPrice, 2);
        AddNumberElement(element, u"netto_preis", false, order.netPrice, 2);
        AddNumberElement(element, u"preisbasis", false, order.priceBasis, 2);
        AddTextElement(element, u"ame", false, order.priceUnit);
        AddNumberElement(element, u"mwst", false, order.vat, 2);
        AddTextElement(element, u"preiskz", false, order.priceMark);
        for (const LvOrderItem& item : order.ozReferences) {
            AddTextElement(element, u"lvoz", false, item.oz);
        }
        AddTextElement(element, u"lieferkz", false, order.deliveryMark);
        AddNumberElement(element, u"ean", false, order.ean, 0);
        // The format has one article number, the supplier's; an item without one keeps the number it has.
        AddTextElement(element, u"artikelnr", false,
                       order.supplierArticleNo.IsEmpty() ? order.articleNo : order.supplierArticleNo, 15);
        AddTextElement(element, u"artikelnr_kunde", false, order.customerArticleNo, 15);
        AddAddress(element, u"lieferort", false, order.deliveryPlace);
        AddTextElement(element, u"versandart", false, order.shipping);
        AddTextElement(element, u"terminart", false, order.dateKind);
        if (!order.deliveryDate.IsEmpty()) {
            AddDateElement(element, u"liefertermin", true, order.deliveryDate, false);
        } else if (order.deliveryWeek != 0) {
            AddIntElement(element, u"lieferwoche", true, order.deliveryWeek);
        }
    });
}

bool CVunLvXmlExpDriver::Close(bool ok) {
    bool saved = false;
    if (ok && m_document && m_containers[1]) {
        ReportLosses();
        const std::optional<std::string> bytes = m_document->SaveToMemory({u"text"});
        saved = bytes && os::WriteFileSafely(GetExportPath(), *bytes);
        if (!saved) {
            AddError(chain("Die Datei kann nicht geschrieben werden. ") + os::ErrorText(errno));
        }
    }
    m_document.reset();
    m_platform.reset();
    m_containers.clear();
    m_lastPosition = nullptr;
    m_mode = Mode::None;
    return saved;
}
