#include "compare/file_compare.h"

#include <array>
#include <new>

#include "base/messages.h"
#include "base/number_text.h"
#include "base/system/debug_output.h"
#include "base/texts/texts.h"
#include "compare/compare_texts.h"
#include "import/drivers/import_drivers.h"
#include "platform/host/progress.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/temporary.h"
#include "printing/print_ui.h"
#include "printing/project_values.h"
#include "printing/value_texts.h"
#include "workbench/document/document_texts.h"

namespace {

using Flags = CScanFileCompareItem::CompareFlags;
using Kind = LvObjectType;

constexpr int kProgramVersion = 740;
constexpr std::string_view kIdentity = "VunKavroLvVergleichDruckvorlage";
constexpr std::array<TextId, 5> kOutputParts{CompareValue::IntroLine, CompareValue::ProtocolLine,
                                             CompareValue::ImportHeadLine, CompareValue::ImportLine,
                                             CompareValue::FinalLine};

// The header that a side without one is compared and printed with.
const CVunLvHeader& EmptyHeader() {
    static const CVunLvHeader empty;
    return empty;
}

// The values of one member on both sides, and their difference where the member is a number.
struct Values {
    chain oldValue;
    chain newValue;
    chain difference;
};

// Every member of a kind in the order of its lines: whether the two differ, and what the line shows.
class Rows {
public:
    using Sink = std::function<void(Flags flag, unsigned description, bool differs, const std::function<Values()>&)>;

    Rows(const CVunLvObject& left, const CVunLvObject& right, Sink sink) : m_sink(std::move(sink)) {
        switch (left.GetType()) {
            case Kind::Header:
                Header(static_cast<const CVunLvHeader&>(left), static_cast<const CVunLvHeader&>(right));
                break;
            case Kind::Gruppe:
                Gruppe(static_cast<const CVunLvGruppe&>(left), static_cast<const CVunLvGruppe&>(right));
                break;
            case Kind::Hinweistext:
                Hinweistext(static_cast<const CVunLvHinweistext&>(left), static_cast<const CVunLvHinweistext&>(right));
                break;
            case Kind::AusfBeschreibung:
                AusfBeschreibung(static_cast<const CVunLvAusfBeschreibung&>(left),
                                 static_cast<const CVunLvAusfBeschreibung&>(right));
                break;
            case Kind::Position:
                Position(static_cast<const CVunLvPosition&>(left), static_cast<const CVunLvPosition&>(right));
                break;
            case Kind::ZuschlagsPosition:
                Zuschlag(static_cast<const CVunLvZuschlagsPosition&>(left),
                         static_cast<const CVunLvZuschlagsPosition&>(right));
                break;
            case Kind::UB: UB(static_cast<const CVunLvUB&>(left), static_cast<const CVunLvUB&>(right)); break;
        }
    }

private:
    using Format = chain (*)(const LvNumber&);

    static chain Int(int value) { return chain(std::to_string(value)); }
    static chain Number2(const LvNumber& number) { return NumberToText(number, 2); }
    static chain DateTimeText(const LvDateTime& date) { return date.IsEmpty() ? chain() : date.FormatDisplay(); }
    static chain ShortText(const LvText& text) { return text.GetAsciiWithFields(LvTextPart::Short); }
    static chain LongText(const LvText& text) { return text.GetAsciiWithFields(LvTextPart::Long); }

    static bool ListsDiffer(const std::vector<LvText>& a, const std::vector<LvText>& b) {
        if (a.size() != b.size()) {
            return true;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (ShortText(a[i]) != ShortText(b[i]) || LongText(a[i]) != LongText(b[i])) {
                return true;
            }
        }
        return false;
    }

    void Text(Flags flag, unsigned description, const chain& a, const chain& b) {
        m_sink(flag, description, a != b, [&] { return Values{a, b, {}}; });
    }
    void Integer(Flags flag, unsigned description, int a, int b) {
        m_sink(flag, description, a != b, [&] { return Values{Int(a), Int(b), {}}; });
    }
    void Without(Flags flag, unsigned description, bool differs) {
        m_sink(flag, description, differs, [] { return Values{}; });
    }
    // `roundTo` rounds the difference first, for unit prices and their shares.
    void Number(Flags flag, unsigned description, const LvNumber& a, const LvNumber& b, Format format,
                int roundTo = -1) {
        m_sink(flag, description, !(a == b), [&] {
            LvNumber difference;
            if (a.IsSet() && b.IsSet()) {
                const double value = b.GetValue() - a.GetValue();
                difference = LvNumber(roundTo >= 0 ? VunRound(value, roundTo) : value);
            }
            return Values{format(a), format(b), format(difference)};
        });
    }
    void Ep(Flags flag, unsigned description, const LvNumber& a, const LvNumber& b) {
        Number(flag, description, a, b, EpToText, 5);
    }
    void Oz(const LvOzValue& a, const LvOzValue& b) {
        m_sink(0x1, 21131, a.Compare(b) != 0, [&] { return Values{OzToText(a), OzToText(b), {}}; });
    }
    void Alternative(const LvAusfArt& a, const LvAusfArt& b) {
        m_sink(0x2, 21132, !(a == b), [&] { return Values{a.GetText(true), b.GetText(true), {}}; });
    }
    void Sums(const LvSums& a, const LvSums& b) {
        Number(0x10000000, 21159, a.summe, b.summe, BetragToText);
        Number(0x20000000, 21160, a.summe_nach_nachlass, b.summe_nach_nachlass, BetragToText);
        Number(0x40000000, 21161, a.summe_pauschal, b.summe_pauschal, BetragToText);
        Number(0x80000000, 21162, a.summe_brutto, b.summe_brutto, BetragToText);
    }
    void Shares(const LvUnitPriceShares& a, const LvUnitPriceShares& b) {
        for (unsigned i = 0; i < 6; ++i) {
            Ep(Flags{0x4000} << i, 21145 + i, a[i], b[i]);
        }
    }

    void Header(const CVunLvHeader& a, const CVunLvHeader& b) {
        Integer(0x1, 21101, a.dp, b.dp);
        const chain maskA = a.ozMask.ToMaskText();
        const chain maskB = b.ozMask.ToMaskText();
        m_sink(0x2, 21102, maskA != maskB, [&] {
            const chain simpleA = a.ozMask.ToSimpleMaskText();
            const chain simpleB = b.ozMask.ToSimpleMaskText();
            return simpleA != simpleB ? Values{simpleA, simpleB, {}} : Values{maskA, maskB, {}};
        });
        Text(0x4, 21103, a.projectName, b.projectName);
        Text(0x8, 21104, a.projectLabel, b.projectLabel);
        Text(0x10, 21105, a.lvName, b.lvName);
        Text(0x20, 21106, a.lvLabel, b.lvLabel);
        Text(0x40, 21107, a.currency, b.currency);
        m_sink(0x80, 21108, a.openingDate != b.openingDate, [&] {
            return Values{DateTimeText(a.openingDate), DateTimeText(b.openingDate), {}};
        });
        m_sink(0x100, 21109, a.awardPeriodEnd != b.awardPeriodEnd, [&] {
            return Values{DateTimeText(a.awardPeriodEnd), DateTimeText(b.awardPeriodEnd), {}};
        });
        m_sink(0x200, 21110, a.constructionStart != b.constructionStart, [&] {
            return Values{DateToText(a.constructionStart), DateToText(b.constructionStart), {}};
        });
        m_sink(0x400, 21111, a.constructionEnd != b.constructionEnd, [&] {
            return Values{DateToText(a.constructionEnd), DateToText(b.constructionEnd), {}};
        });
        Text(0x800, 21112, a.changeOrderNo, b.changeOrderNo);
        Integer(0x1000, 21113, static_cast<int>(a.changeOrderStatus), static_cast<int>(b.changeOrderStatus));
        Integer(0x2000, 21114, a.upShareCount, b.upShareCount);
        Text(0x4000, 21115, a.timeUnit, b.timeUnit);
        Text(0x8000, 21116, a.upShareNames, b.upShareNames);
        Without(0x10000, 21117, ListsDiffer(a.preliminaryRemarks, b.preliminaryRemarks));
        Sums(a.sums, b.sums);
    }

    void Gruppe(const CVunLvGruppe& a, const CVunLvGruppe& b) {
        Oz(a.oz, b.oz);
        Alternative(a.ausfArt, b.ausfArt);
        Integer(0x8, 21134, a.notApplicable, b.notApplicable);
        Text(0x10, 21135, a.changeOrderNo, b.changeOrderNo);
        Integer(0x20, 21136, static_cast<int>(a.changeOrderStatus), static_cast<int>(b.changeOrderStatus));
        Without(0x400000, 21153, ShortText(a.title) != ShortText(b.title) || LongText(a.title) != LongText(b.title));
        Sums(a.sums, b.sums);
    }

    void Hinweistext(const CVunLvHinweistext& a, const CVunLvHinweistext& b) {
        Text(0x10, 21135, a.changeOrderNo, b.changeOrderNo);
        Without(0x100000, 21151, ShortText(a.description.text) != ShortText(b.description.text));
        Without(0x200000, 21152, LongText(a.description.text) != LongText(b.description.text));
    }

    void AusfBeschreibung(const CVunLvAusfBeschreibung& a, const CVunLvAusfBeschreibung& b) {
        Text(0x1000000, 21155, a.number, b.number);
        Text(0x400000, 21153, a.title, b.title);
        Text(0x10, 21135, a.changeOrderNo, b.changeOrderNo);
        std::vector<LvText> textsA;
        std::vector<LvText> textsB;
        for (const LvDescription& description : a.descriptions) {
            textsA.push_back(description.text);
        }
        for (const LvDescription& description : b.descriptions) {
            textsB.push_back(description.text);
        }
        Without(0x800000, 21154, ListsDiffer(textsA, textsB));
    }

    // The members that a surcharge position shares with a position, up to its supplement status.
    void PositionStart(const CVunLvPosition& a, const CVunLvPosition& b) {
        Oz(a.oz, b.oz);
        Alternative(a.ausfArt, b.ausfArt);
        m_sink(0x4, 21133, !(a.bedarfArt == b.bedarfArt), [&] {
            return Values{a.bedarfArt.GetText(), b.bedarfArt.GetText(), {}};
        });
        Integer(0x8, 21134, a.notApplicable, b.notApplicable);
        Text(0x10, 21135, a.changeOrderNo, b.changeOrderNo);
        Integer(0x20, 21136, static_cast<int>(a.changeOrderStatus), static_cast<int>(b.changeOrderStatus));
    }
    void Descriptions(const LvDescription& a, const LvDescription& b) {
        Without(0x100000, 21151, ShortText(a.text) != ShortText(b.text));
        Without(0x200000, 21152, LongText(a.text) != LongText(b.text));
    }

    void Position(const CVunLvPosition& a, const CVunLvPosition& b) {
        PositionStart(a, b);
        Integer(0x40, 21137, a.freeQuantity, b.freeQuantity);
        Number(0x80, 21138, a.quantity, b.quantity, MengeToText);
        Number(0x100, 21139, a.bidderQuantity, b.bidderQuantity, MengeToText);
        Text(0x200, 21140, a.unit, b.unit);
        Ep(0x400, 21141, a.unitPrice, b.unitPrice);
        Number(0x800, 21142, a.discountPercent, b.discountPercent, Number2);
        Number(0x1000, 21143, a.total, b.total, BetragToText);
        Number(0x2000, 21144, a.timeShare, b.timeShare, Number2);
        Shares(a.upShares, b.upShares);
        Descriptions(a.description, b.description);
    }

    void Zuschlag(const CVunLvZuschlagsPosition& a, const CVunLvZuschlagsPosition& b) {
        PositionStart(a, b);
        Number(0x800, 21142, a.discountPercent, b.discountPercent, Number2);
        Number(0x1000, 21143, a.total, b.total, BetragToText);
        Descriptions(a.description, b.description);
        Integer(0x2000000, 21156, static_cast<int>(a.surchargeKind), static_cast<int>(b.surchargeKind));
        Number(0x4000000, 21157, a.surchargePercent, b.surchargePercent, Number2);
        Number(0x8000000, 21158, a.surchargedSum, b.surchargedSum, BetragToText);
    }

    void UB(const CVunLvUB& a, const CVunLvUB& b) {
        Text(0x1000000, 21155, a.number, b.number);
        Integer(0x40, 21137, a.freeQuantity, b.freeQuantity);
        Number(0x80, 21138, a.quantity, b.quantity, MengeToText);
        Text(0x200, 21140, a.unit, b.unit);
        Ep(0x400, 21141, a.unitPrice, b.unitPrice);
        Number(0x1000, 21143, a.total, b.total, BetragToText);
        Number(0x2000, 21144, a.timeShare, b.timeShare, Number2);
        Shares(a.upShares, b.upShares);
        Descriptions(a.description, b.description);
    }

    Sink m_sink;
};

bool IsPosition(Kind kind) {
    return kind == Kind::Position || kind == Kind::ZuschlagsPosition;
}

// The place of a kind in the list of kind names.
std::size_t NameIndex(Kind kind) {
    constexpr std::array<std::size_t, 7> kIndex{0, 3, 2, 1, 4, 5, 6};
    return kIndex[static_cast<std::size_t>(kind)];
}

// The OZ column: the OZ of groups and positions, the number of descriptions, nothing for the others.
chain OzColumn(const CVunLvObject& object) {
    switch (object.GetType()) {
        case Kind::Gruppe: return OzToText(static_cast<const CVunLvGruppe&>(object).oz);
        case Kind::Position:
        case Kind::ZuschlagsPosition: return OzToText(static_cast<const CVunLvPosition&>(object).oz);
        case Kind::AusfBeschreibung: return static_cast<const CVunLvAusfBeschreibung&>(object).number;
        case Kind::UB: return static_cast<const CVunLvUB&>(object).number;
        default: return {};
    }
}

// One line for developers about each item: "LR" for a pair, "L " or " R" for the side of a one-sided one.
void Trace(const CVunLvObject& object, std::string_view sides) {
    const chain number = OzColumn(object);
    switch (object.GetType()) {
        case Kind::Header:
            if (sides == "LR") {
                VunDebugOutString("LR Header");
            }
            break;
        case Kind::Gruppe: VunDebugOutFormat("%s Gruppe OZ: %s", std::string(sides).c_str(), number.c_str()); break;
        case Kind::Hinweistext: VunDebugOutFormat("%s Hinweistext", std::string(sides).c_str()); break;
        case Kind::AusfBeschreibung:
            VunDebugOutFormat("%s Ausführungsbeschreibung Nr: %s", std::string(sides).c_str(), number.c_str());
            break;
        case Kind::Position: VunDebugOutFormat("%s Position OZ: %s", std::string(sides).c_str(), number.c_str()); break;
        case Kind::ZuschlagsPosition:
            VunDebugOutFormat("%s Zuschlagposition OZ: %s", std::string(sides).c_str(), number.c_str());
            break;
        case Kind::UB:
            VunDebugOutFormat("%s Unterbeschreibung Nr: %s", std::string(sides).c_str(), number.c_str());
            break;
    }
}

int Order(int comparison) {
    return comparison < 0 ? 0x11 : comparison > 0 ? 0x21 : 0;
}

// Whether the walk, looking for an object of kind `sought`, passes over one of kind `met`.
bool SkipsOtherKind(Kind sought, Kind met) {
    switch (sought) {
        case Kind::Gruppe: return true;
        case Kind::Hinweistext:
        case Kind::AusfBeschreibung: return met != Kind::Gruppe;
        case Kind::Position:
        case Kind::ZuschlagsPosition: return met == Kind::UB;
        default: return false;
    }
}

// The list as the walk sees it: a side without a header compares with an empty one.
std::vector<const CVunLvObject*> WalkList(std::span<const std::unique_ptr<CVunLvObject>> objects) {
    std::vector<const CVunLvObject*> list;
    list.reserve(objects.size() + 1);
    if (objects.empty() || objects.front()->GetType() != Kind::Header) {
        list.push_back(&EmptyHeader());
    }
    for (const auto& object : objects) {
        list.push_back(object.get());
    }
    return list;
}

class CScanFileCompareDvlFile final : public CVunDruckvorlageFile {
public:
    explicit CScanFileCompareDvlFile(const CVunFilePath& path) : CVunDruckvorlageFile(path, kIdentity) {
        m_kind = "DVL";
        m_program = "VUN-Kavro";
        m_area = "LV-Vergleich";
    }

    void DefineFields(CVunLlJob& job) override {
        job.DefineFieldList(HeadValues());
        job.DefineField(CompareValue::PageNumber);
        CVunDruckvorlageFile::DefineFields(job);
    }

    void DefineVariables(CVunLlJob& job) override {
        job.DefineVariableList(HeadValues());
        job.DefineVariableList(kOutputParts);
        std::vector<TextId> line;
        for (unsigned id = 18570; id <= 18576; ++id) {
            line.push_back(TextId{id});
        }
        job.DefineVariableList(line);
        job.DefineVariable(CompareValue::PageNumber);
        CVunDruckvorlageFile::DefineVariables(job);
    }

    std::unique_ptr<CVunDruckvorlageFile> Clone() const override {
        return std::make_unique<CScanFileCompareDvlFile>(*this);
    }

private:
    static std::vector<TextId> HeadValues() {
        std::vector<TextId> ids;
        const auto range = [&](unsigned first, unsigned last) {
            for (unsigned id = first; id <= last; ++id) {
                if (id != 18404) {
                    ids.push_back(TextId{id});
                }
            }
        };
        range(18400, 18439);
        range(18451, 18464);
        range(18501, 18514);
        range(18550, 18556);
        return ids;
    }
};

}  // namespace

CScanFileCompareItem::CScanFileCompareItem(const CVunLvObject* left, const CVunLvObject* right)
    : left(left), right(right) {
    if (left != nullptr && right != nullptr && left->GetType() == right->GetType()) {
        Rows(*left, *right, [this](Flags flag, unsigned, bool differs, const std::function<Values()>&) {
            if (differs) {
                flags |= flag;
            }
        });
    }
}

CScanFileCompare::CScanFileCompare(CompareSetting setting, Objects project, std::filesystem::path file, bool byOz)
    : m_setting(std::move(setting)), m_file(std::move(file)), m_byOz(byOz), m_project(WalkList(project)) {
    for (const chain& name : VunResStringListGet(CompareMsg::KindNames)) {
        m_kindNames.push_back(name);
    }
    m_kindNames.resize(7);
}

CScanFileCompare::~CScanFileCompare() {
    m_printer.reset();
    m_template.reset();
}

bool CScanFileCompare::Import() {
    bool ok = false;
    try {
        CGenericImportDriver driver("GENERIC", AllLvImportDrivers());
        if (driver.Init()) {
            driver.LoadSettings(m_setting.programProfile, "GENERIC");
            ok = driver.ImportObjects(m_file, DocTypeCode::Auto, m_comparisonObjects, m_messages);
        }
    } catch (const std::bad_alloc&) {
        VunMsgMemError();
        ok = false;
    } catch (const std::exception&) {
        VunMsgError(DocMsg::ImportDriverFailed, "GENERIC");
        ok = false;
    }
    m_comparison = WalkList(m_comparisonObjects);
    return ok;
}

bool CScanFileCompare::ImportAndWalk() {
    if (!Import()) {
        return false;
    }
    Walk();
    return true;
}

void CScanFileCompare::Walk() {
    m_progressTotal = static_cast<int>(m_project.size() + m_comparison.size());
    StartProgress(CompareMsg::Comparing);
    m_projectCursor = m_comparisonCursor = 0;
    try {
        const CVunLvObject* left = nullptr;
        const CVunLvObject* right = nullptr;
        while (Synchronize(left, right)) {
            AddPair(left, right);
            ++m_projectCursor;
            ++m_comparisonCursor;
            StepProgress(2);
        }
        if (m_projectCursor >= m_project.size()) {
            AddOneSided(m_comparisonCursor, m_comparison.size(), 2);
        } else {
            AddOneSided(m_projectCursor, m_project.size(), 1);
        }
    } catch (const std::bad_alloc&) {
        VunMsgMemError();
    }
    EndProgress();
}

bool CScanFileCompare::Synchronize(const CVunLvObject*& left, const CVunLvObject*& right) {
    const auto at = [](const std::vector<const CVunLvObject*>& list, std::size_t cursor) {
        return cursor < list.size() ? list[cursor] : nullptr;
    };
    left = at(m_project, m_projectCursor);
    right = at(m_comparison, m_comparisonCursor);
    bool found = false;
    while (left != nullptr && right != nullptr) {
        const std::size_t savedLeft = m_projectCursor;
        const std::size_t savedRight = m_comparisonCursor;
        // Look on the right for the left object.
        bool lookLeft = false;
        for (;;) {
            if (left->GetType() == right->GetType()) {
                const int order = CompareOrder(*left, *right);
                if (order == 0) {
                    found = true;
                    break;
                }
                if (order == 0x11) {
                    lookLeft = true;
                    break;
                }
            } else if (!SkipsOtherKind(left->GetType(), right->GetType())) {
                lookLeft = true;
                break;
            }
            right = at(m_comparison, ++m_comparisonCursor);
            if (right == nullptr) {
                break;
            }
        }
        // Look on the left for the right object that the search began with.
        if (lookLeft) {
            m_comparisonCursor = savedRight;
            right = m_comparison[savedRight];
            left = at(m_project, ++m_projectCursor);
            while (left != nullptr) {
                if (left->GetType() == right->GetType()) {
                    const int order = CompareOrder(*left, *right);
                    if (order == 0) {
                        found = true;
                        break;
                    }
                    if (order == 0x21) {
                        break;
                    }
                } else if (!SkipsOtherKind(right->GetType(), left->GetType())) {
                    break;
                }
                left = at(m_project, ++m_projectCursor);
            }
        }
        if (m_projectCursor != savedLeft) {
            AddOneSided(savedLeft, m_projectCursor, 1);
        } else if (m_comparisonCursor != savedRight) {
            AddOneSided(savedRight, m_comparisonCursor, 2);
        }
        if (found) {
            break;
        }
    }
    return found;
}

int CScanFileCompare::CompareOrder(const CVunLvObject& left, const CVunLvObject& right) const {
    const auto shortText = [](const LvDescription& description) -> const chain& {
        return description.text.Ascii(LvTextPart::Short);
    };
    switch (left.GetType()) {
        case Kind::Header: return 0;
        case Kind::Gruppe: {
            const auto& a = static_cast<const CVunLvGruppe&>(left);
            const auto& b = static_cast<const CVunLvGruppe&>(right);
            if (m_byOz) {
                return Order(a.oz.Compare(b.oz));
            }
            return a.title.Ascii(LvTextPart::Short) == b.title.Ascii(LvTextPart::Short) ? 0 : 1;
        }
        case Kind::Hinweistext:
            return m_byOz || shortText(static_cast<const CVunLvHinweistext&>(left).description) ==
                                 shortText(static_cast<const CVunLvHinweistext&>(right).description)
                       ? 0
                       : 1;
        case Kind::AusfBeschreibung: {
            const auto& a = static_cast<const CVunLvAusfBeschreibung&>(left);
            const auto& b = static_cast<const CVunLvAusfBeschreibung&>(right);
            if (m_byOz) {
                return Order(a.number.View().compare(b.number.View()));
            }
            return a.title == b.title ? 0 : 1;
        }
        case Kind::Position:
        case Kind::ZuschlagsPosition: {
            const auto& a = static_cast<const CVunLvPosition&>(left);
            const auto& b = static_cast<const CVunLvPosition&>(right);
            if (m_byOz) {
                return Order(a.oz.Compare(b.oz));
            }
            return shortText(a.description) == shortText(b.description) ? 0 : 1;
        }
        case Kind::UB: {
            const auto& a = static_cast<const CVunLvUB&>(left);
            const auto& b = static_cast<const CVunLvUB&>(right);
            if (m_byOz) {
                return Order(a.number.View().compare(b.number.View()));
            }
            return shortText(a.description) == shortText(b.description) ? 0 : 1;
        }
    }
    return 1;
}

void CScanFileCompare::AddPair(const CVunLvObject* left, const CVunLvObject* right) {
    const CScanFileCompareItem& item = m_items.emplace_back(left, right);
    Trace(left != nullptr ? *left : *right, left == nullptr ? " R" : right == nullptr ? "L " : "LR");
    if (left == nullptr || right == nullptr || item.flags != 0) {
        ++m_differences;
    }
    if (IsPosition((left != nullptr ? left : right)->GetType())) {
        if (right != nullptr) {
            ++m_counts.comparison;
            if (left != nullptr) {
                ++m_counts.project;
                ++(item.flags != 0 ? m_counts.different : m_counts.identical);
            } else {
                ++m_counts.added;
            }
        } else {
            ++m_counts.project;
            ++m_counts.removed;
        }
    }
}

void CScanFileCompare::AddOneSided(std::size_t first, std::size_t end, int side) {
    for (std::size_t i = first; i < end; ++i) {
        if (side == 1) {
            AddPair(m_project[i], nullptr);
        } else {
            AddPair(nullptr, m_comparison[i]);
        }
        StepProgress(1);
    }
}

void CScanFileCompare::LinesOf(const CScanFileCompareItem& item,
                               const std::function<void(const CompareLine&)>& line) const {
    if (item.left != nullptr && item.right != nullptr && item.flags == 0) {
        return;
    }
    const CVunLvObject& shown = item.left != nullptr ? *item.left : *item.right;
    const chain& element = m_kindNames[NameIndex(shown.GetType())];
    if (item.left == nullptr || item.right == nullptr) {
        line({element,
              OzColumn(shown),
              item.left != nullptr ? CompareMsg::OnlyInProject : CompareMsg::OnlyInComparison,
              {},
              {},
              {}});
        return;
    }
    Rows(*item.left, *item.right, [&](Flags flag, unsigned description, bool, const std::function<Values()>& values) {
        if ((item.flags & flag) != 0) {
            const Values shownValues = values();
            line({element, OzColumn(shown), TextId{description}, shownValues.oldValue, shownValues.newValue,
                  shownValues.difference});
        }
    });
}

void CScanFileCompare::Compare() {
    const bool imported = ImportAndWalk();
    if (!imported) {
        // Nothing was compared: say so rather than that the files do not differ.
        const chain path(PathForDisplay(m_file));
        if (m_messages.empty()) {
            VunMsgError(CompareMsg::NotReadNoMessages, path.c_str());
            return;
        }
        if (!VunMsgYesNo(CompareMsg::NotRead, path.c_str())) {
            return;
        }
    } else if (m_differences == 0 && !VunMsgYesNo(CompareMsg::NoDifferences)) {
        return;
    }
    Report();
}

void CScanFileCompare::Report() {
    m_progressTotal = static_cast<int>(m_items.size());
    StartProgress(CompareMsg::MakingReport);
    if (PrepareReport()) {
        PrintReportHead();
        for (const CScanFileCompareItem& item : m_items) {
            LinesOf(item, [this](const CompareLine& line) { PrintLine(line); });
            StepProgress(1);
        }
        PrintReportEnd();
        m_printer->Finish();
    }
    EndProgress();
}

bool CScanFileCompare::PrepareReport() {
    m_reportPath = os::CreateTemporary(os::TempFolder(), "LV-Vergleich-", ".pdf");
    if (m_reportPath.empty()) {
        VunMsgError(CompareMsg::CannotCreateTemporary);
        return false;
    }
    m_printer.reset();
    m_template = std::make_unique<CScanFileCompareDvlFile>(
        CVunFilePath(m_setting.supplementDir / "Druckvorlagen" / std::string(VunResText(CompareMsg::TemplateName))));
    m_printer = std::make_unique<CVunLlSeitenDruck>(*m_template, StorageMode::Read, kProgramVersion);
    m_generator = m_printer.get();
    if (!m_printer->GetJob().IsOk()) {
        return false;
    }
    // In the window the user may send the report to a printer instead, or keep the file elsewhere.
    m_printer->SetPrintOptions({.output = PdfOutput(), .path = m_reportPath, .showResult = true, .copies = 1},
                               PrintUi::Current() != nullptr);
    if (!m_printer->OptionsDialog()) {
        m_printer->Abort(-99);
        return false;
    }
    return true;
}

void CScanFileCompare::PrintReportHead() {
    m_printer->Run();
    const auto* header = static_cast<const CVunLvHeader*>(m_project.front());
    m_mask = header->ozMask;
    m_fileName = chain(PathForDisplay(m_setting.projectFile));
    SetProjectValues(*m_printer, *header, m_fileName);
    const auto value = [this](unsigned id, const chain& text) {
        if (m_printer->GetJob().DefineField(TextId{id}, text.c_str())) {
            m_printer->GetJob().DefineVariable(TextId{id}, text.c_str());
        }
    };
    value(18550, chain(PathForDisplay(m_file)));
    const int counts[] = {m_counts.project, m_counts.comparison, m_counts.added,
                          m_counts.removed, m_counts.different,  m_counts.identical};
    for (unsigned i = 0; i < 6; ++i) {
        value(18551 + i, chain(std::to_string(counts[i])));
    }
    OnNewPage();
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::IntroLine);
    m_printer->PrintTableLine(this);
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::ProtocolLine);
}

void CScanFileCompare::PrintLine(const CompareLine& line) {
    CVunLlJob& job = m_printer->GetJob();
    job.DefineVariable(CompareValue::Element, line.element.c_str());
    job.DefineVariable(TextId{18571}, line.oz.c_str());
    job.DefineVariable(TextId{18572}, std::string(VunResText(line.description)).c_str());
    job.DefineVariable(TextId{18573}, line.oldValue.c_str());
    job.DefineVariable(TextId{18574}, line.newValue.c_str());
    job.DefineVariable(TextId{18575}, line.difference.c_str());
    m_printer->PrintTableLine(this);
}

void CScanFileCompare::PrintReportEnd() {
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::FinalLine);
    m_printer->PrintTableLine(this);
    if (m_messages.empty()) {
        return;
    }
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::ImportHeadLine);
    m_printer->PrintTableLine(this);
    m_printer->SetBoolVariables(kOutputParts, true, CompareValue::ImportLine);
    for (const LvMessage& message : m_messages) {
        m_printer->GetJob().DefineVariable(CompareValue::ImportMessage, message.Format().c_str());
        m_printer->PrintTableLine(this);
    }
}

int CScanFileCompare::OnNewPage() {
    if (m_printer->IsFailed()) {
        return 1;
    }
    int answer = 0;
    do {
        ++m_pageCounter;
        const std::string page = std::to_string(m_pageCounter);
        m_printer->GetJob().DefineField(CompareValue::PageNumber, page.c_str());
        m_printer->GetJob().DefineVariable(CompareValue::PageNumber, page.c_str());
        answer = m_printer->PrintVariablesPart();
    } while (answer == -998 && !m_printer->IsFailed());
    return answer;
}

void CScanFileCompare::StartProgress(TextId message) {
    m_progressCount = 0;
    m_progress.reset();  // displays nest: the earlier one ends before the next begins
    m_progress = std::make_unique<Progress>(VunResText(message));
    m_progress->SetStep(1);
    m_progress->SetRange(0, 100);
}

void CScanFileCompare::StepProgress(int count) {
    m_progressCount += count;
    if (m_progress) {
        m_progress->SetPos(m_progressTotal < 1 ? 0 : m_progressCount * 100 / m_progressTotal);
    }
}

void CScanFileCompare::EndProgress() {
    m_progress.reset();
}
