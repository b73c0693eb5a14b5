// The comparison of two LVs: reading the comparison file and walking both object lists in step to pair their objects.
#include "compare/file_compare.h"

#include "base/messages.h"
#include "base/system/debug_output.h"
#include "base/texts/texts.h"
#include "compare/compare_rows.h"
#include "compare/compare_texts.h"
#include "import/drivers/import_drivers.h"
#include "platform/host/progress.h"
#include "workbench/document/document_texts.h"

namespace {

using namespace compare;

// The header that a side without one is compared and printed with.
const CVunLvHeader& EmptyHeader() {
    // A static object, because the walk lists and the items keep plain pointers to it. Both sides
    // may point to it at the same time.
    static const CVunLvHeader empty;
    return empty;
}

bool IsPosition(Kind kind) {
    return kind == Kind::Position || kind == Kind::ZuschlagsPosition;
}

// One line for developers about each item: "LR" for a pair, "L " or " R" for the side of a one-sided one.
void Trace(const CVunLvObject& object, std::string_view sides) {
    const chain number = OzColumn(object);
    switch (object.GetType()) {
        case Kind::Header:
            // A header is traced only as a pair. The sides are copied into a std::string further
            // down because a string_view need not end with the zero that `%s` relies on.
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

// Gives 0x11 when the left object comes first, 0x21 when the right one does, and 0 for equal ones.
// CompareOrder adds a fourth answer, 1, for "different, order unknown"; Synchronize tests for 0x11
// and 0x21 exactly.
int Order(int comparison) {
    return comparison < 0 ? 0x11 : comparison > 0 ? 0x21 : 0;
}

// Whether the walk, looking for an object of kind `sought`, passes over one of kind `met`.
bool SkipsOtherKind(Kind sought, Kind met) {
    // This limits how far a search may run. A group is looked for across everything, a Hinweistext
    // or AusfBeschreibung up to the next group, and a position only across UBs. A UB or header is
    // not looked for beyond any other kind.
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
    // One place more than there are objects, for the header that may be put in front.
    list.reserve(objects.size() + 1);
    // Only the first object is examined. As a result no walk list is ever empty and each starts
    // with a header, which PrintReportHead relies on when it casts the front element.
    if (objects.empty() || objects.front()->GetType() != Kind::Header) {
        list.push_back(&EmptyHeader());
    }
    for (const auto& object : objects) {
        list.push_back(object.get());
    }
    return list;
}
}  // namespace

CScanFileCompareItem::CScanFileCompareItem(const CVunLvObject* left, const CVunLvObject* right)
    : left(left), right(right) {
    // The types are compared first because Rows casts the right object to the left one's type.
    // One-sided items keep `flags` at 0, so 0 alone does not mean "identical".
    if (left != nullptr && right != nullptr && left->GetType() == right->GetType()) {
        // Only the flags are collected. The function for the values is never called here, so no
        // texts are formatted for members; LinesOf runs Rows again when it needs them.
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
    // Exactly seven names, one for each index that NameIndex can return. If the text resource has
    // fewer, the rest are empty and LinesOf still reads within the vector.
    m_kindNames.resize(7);
}

CScanFileCompare::~CScanFileCompare() {
    // The printer was built on `*m_template`, so it has to go before the template does.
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
        // This handler must stand before the next one, since std::bad_alloc is itself a
        // std::exception and would be caught there.
        VunMsgMemError();
        ok = false;
    } catch (const std::exception&) {
        VunMsgError(DocMsg::ImportDriverFailed, "GENERIC");
        ok = false;
    }
    // Runs after a failure too, so that the list has at least its header. It holds plain pointers
    // into `m_comparisonObjects`, which must therefore stay untouched from here on.
    m_comparison = WalkList(m_comparisonObjects);
    return ok;
}

bool CScanFileCompare::ImportAndWalk() {
    if (!Import()) {
        // Without a walk there are no items and the difference count stays 0, just as for equal
        // files. Callers have to tell the two apart by the return value.
        return false;
    }
    Walk();
    return true;
}

void CScanFileCompare::Walk() {
    // Every object of both lists counts once: a pair advances by 2, a one-sided object by 1. With
    // 5 and 4 objects and 3 pairs that is 6 + 2 + 1 = 9, the full total.
    m_progressTotal = static_cast<int>(m_project.size() + m_comparison.size());
    StartProgress(CompareMsg::Comparing);
    m_projectCursor = m_comparisonCursor = 0;
    try {
        const CVunLvObject* left = nullptr;
        const CVunLvObject* right = nullptr;
        // Synchronize leaves both cursors on the pair it found and has already added the objects
        // it passed over. The cursors must move on here, or the same pair would be found again.
        while (Synchronize(left, right)) {
            AddPair(left, right);
            ++m_projectCursor;
            ++m_comparisonCursor;
            StepProgress(2);
        }
        // Synchronize gave up because one list has run out. Whatever the other one still holds has
        // no partner.
        if (m_projectCursor >= m_project.size()) {
            AddOneSided(m_comparisonCursor, m_comparison.size(), 2);
        } else {
            AddOneSided(m_projectCursor, m_project.size(), 1);
        }
    } catch (const std::bad_alloc&) {
        // The items gathered so far are kept, and the progress display is still closed below.
        VunMsgMemError();
    }
    EndProgress();
}

// Moves the cursors to the next two objects that belong together. Each round looks on the right
// for the left object and, if that search is cut short, on the left for the right one. By OZ, left
// 20 against right 10, 20 passes over the right 10 and pairs the 20s; left 10, 20 against right 20
// passes over the left 10.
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
            // Only objects of the same kind can form a pair, and CompareOrder needs equal types
            // for its casts.
            if (left->GetType() == right->GetType()) {
                const int order = CompareOrder(*left, *right);
                if (order == 0) {
                    found = true;
                    break;
                }
                // The left object sorts before the right one, so it cannot follow further on in a
                // list ordered by OZ. The answers 0x21 and 1 let the search go on.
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
            // The first search moved the right cursor; it returns to its start so that the objects
            // passed there are not reported and can still find a partner.
            m_comparisonCursor = savedRight;
            right = m_comparison[savedRight];
            // The left object itself was just sought in vain, so this search begins with the one
            // after it. The cursor thus moves in every such round, and the outer loop cannot stand
            // still.
            left = at(m_project, ++m_projectCursor);
            while (left != nullptr) {
                if (left->GetType() == right->GetType()) {
                    const int order = CompareOrder(*left, *right);
                    if (order == 0) {
                        found = true;
                        break;
                    }
                    // The left list is already past the right object.
                    if (order == 0x21) {
                        break;
                    }
                } else if (!SkipsOtherKind(right->GetType(), left->GetType())) {
                    break;
                }
                left = at(m_project, ++m_projectCursor);
            }
        }
        // At most one cursor has moved by now, since a search on the left first resets the right
        // one. The object under the cursor is excluded, as it is either the partner found or the
        // start of the next round.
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

// Both objects must have the same type. By OZ the answer is 0, 0x11 or 0x21; by text only 0 or 1,
// because texts in a list follow no order that could end a search early.
int CScanFileCompare::CompareOrder(const CVunLvObject& left, const CVunLvObject& right) const {
    const auto shortText = [](const LvDescription& description) -> const chain& {
        return description.text.Ascii(LvTextPart::Short);
    };
    switch (left.GetType()) {
        // Headers always pair, so differing header data shows up as changed members.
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
            // A Hinweistext has no number to compare, so by OZ any two of them match and they pair
            // in the order in which they occur.
            return m_byOz || shortText(static_cast<const CVunLvHinweistext&>(left).description) ==
                                 shortText(static_cast<const CVunLvHinweistext&>(right).description)
                       ? 0
                       : 1;
        case Kind::AusfBeschreibung: {
            const auto& a = static_cast<const CVunLvAusfBeschreibung&>(left);
            const auto& b = static_cast<const CVunLvAusfBeschreibung&>(right);
            if (m_byOz) {
                // The number is compared as text, not by its numeric value.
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

// At most one of the two may be null. The counters keep two sums: project = removed + identical +
// different, and comparison = added + identical + different. With 7 identical, 1 different, 2
// removed and 1 added there are 10 and 9 positions.
void CScanFileCompare::AddPair(const CVunLvObject* left, const CVunLvObject* right) {
    const CScanFileCompareItem& item = m_items.emplace_back(left, right);
    Trace(left != nullptr ? *left : *right, left == nullptr ? " R" : right == nullptr ? "L " : "LR");
    // `flags` is 0 for one-sided items, so they have to be counted by their missing side.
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

// Takes the objects from `first` up to but not including `end`; an empty range adds nothing. Side
// 1 is the project file, 2 the comparison file.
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
