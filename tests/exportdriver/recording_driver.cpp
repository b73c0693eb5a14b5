/*
 * Runs the scan export against an exporter that keeps copies of the LV objects in memory, so that
 * tests can look at what would have been written. The fixture turns short item descriptions into
 * the records that a scan would deliver and sends them through start, mask check, output and end,
 * in that order. The objects arrive in the driver's list, header first, from where the tests read
 * them singly or as an outline. The list and the options belong to the driver, so a test sets its
 * options before it begins an export.
 */
#include "recording_driver.h"

#include <algorithm>

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "platform/os/safe_file.h"

// Every key gets the recording driver, so the export interface runs unchanged on top of it.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey) {
    return std::make_unique<test::RecordingDriver>(driverKey);
}

std::string_view ScanExpModuleName() {
    return "Recording";
}

namespace test {
namespace {

class RecordingExporter : public CVunLvExpDriver {
public:
    // The list is the driver's own and is held by reference. The driver's registry owns this
    // exporter, and the objects stay readable after Close.
    explicit RecordingExporter(RecordingDriver& driver) : CVunLvExpDriver("LISTE"), m_objects(driver.objects) {}

private:
    bool Open(const std::filesystem::path&, LvExportType) override {
        // Makes each export start from an empty list, so a test may export several times and still
        // count from 0.
        m_objects.clear();
        return true;
    }
    bool OutHeader(const CVunLvHeader& object) override { return Keep(object); }
    bool OutGruppe(const CVunLvGruppe& object) override { return Keep(object); }
    bool OutHinweistext(const CVunLvHinweistext& object) override { return Keep(object); }
    bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& object) override { return Keep(object); }
    bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& object) override { return Keep(object); }
    bool OutUB(const CVunLvUB& object) override { return Keep(object); }
    bool OutPosition(const CVunLvPosition& object) override {
        // Lets a test provoke an exception in the middle of an export by an ordinary item.
        if (object.unit == "throw") {
            throw std::logic_error("unit");
        }
        return Keep(object);
    }
    bool Close(bool ok) override {
        // An aborted export writes nothing and reports no error of its own; a failed write does
        // both fail and report.
        const bool written = ok && os::WriteFileSafely(GetExportPath(), "new");
        if (ok && !written) {
            AddError("Kein Platz");
        }
        return written;
    }

    bool Keep(const CVunLvObject& object) {
        // The object is lent for the call, so a copy is kept. Clone preserves the actual type,
        // which Describe needs for its casts.
        m_objects.push_back(object.Clone());
        return true;
    }

    std::vector<std::unique_ptr<CVunLvObject>>& m_objects;
};

// Refers to the item without copying it, so the item must outlive the source.
class ItemText final : public ScanExpTextSource {
public:
    explicit ItemText(const Item& item) : m_item(item) {}

    bool ReadLine(const ScanExpTextRequest& request, bool first, chain& line) override {
        // The line break between the two texts is there even if one of them is not asked for.
        const std::string text = (request.kind != ScanExpTextKind::Long ? m_item.shortText : "") + '\n' +
                                 (request.kind != ScanExpTextKind::Short ? m_item.longText : "");
        const std::vector<std::string_view> lines = Split(text, '\n');
        // The first call of a reading resets the position, so the same source can be read again
        // for another kind of text.
        m_next = first ? 0 : m_next + 1;
        line = m_next < lines.size() ? Utf8ToAnsi(lines[m_next]) : "";
        return m_next < lines.size();
    }

private:
    const Item& m_item;
    std::size_t m_next = 0;
};

std::string Describe(const CVunLvObject& object) {
    if (const auto* group = dynamic_cast<const CVunLvGruppe*>(&object)) {
        return "G " + group->oz.formatted.Str();
    }
    if (const auto* position = dynamic_cast<const CVunLvPosition*>(&object)) {
        // Surcharge positions pass this cast too; their type tells them apart as "Z".
        return (object.GetType() == LvObjectType::Position ? "P " : "Z ") + position->oz.formatted.Str();
    }
    if (const auto* note = dynamic_cast<const CVunLvHinweistext*>(&object)) {
        return "H" + std::to_string(note->level);
    }
    if (const auto* sub = dynamic_cast<const CVunLvUB*>(&object)) {
        return "U" + sub->number.Str();
    }
    // A cast by reference: an object of any other type, such as the header, ends in std::bad_cast
    // instead of a wrong letter.
    return "A" + dynamic_cast<const CVunLvAusfBeschreibung&>(object).number.Str();
}

}  // namespace

RecordingDriver::RecordingDriver(std::string_view key) : CGenericExportDriver(key) {
    // The registry assigns the type under which the exporter is found, and takes ownership of it.
    type = m_registry.AddExporter(std::make_unique<RecordingExporter>(*this), "LISTE");
    m_options.dataKind = GaebPhase::kAward;
    m_options.confirmMask = false;
}

ExportTest::ExportTest() {
    const ScanExpInitRec init{.driverKey = "LISTE", .applicationName = "VUN-Kavro", .versionText = "7.5"};
    ScanExpInit520(&handle, &init, ScanExpInitMode::Create);
    start.lvPath = WriteFile(folder / "lv.txt", "lv");
    // The protocol is read from out.prt beside this file.
    start.exportPath = folder / "out.lst";
    start.textWidth = 40;
}

ExportTest::~ExportTest() {
    ScanExpInit520(&handle, nullptr, ScanExpInitMode::Release);
}

bool ExportTest::Begin(const std::vector<int>& widths, bool hasIndex) {
    found = {.ozCount = 1, .levels = static_cast<int>(widths.size()), .hasIndex = hasIndex};
    // Copies without a length check: there must be no more widths than the record has places.
    std::ranges::copy(widths, found.widths.begin());
    return ScanExpStart(handle, &start) && ScanExpCheckOzDim(handle, &found) == ScanExpOzDimResult::Settled;
}

bool ExportTest::Send(std::vector<Item> items, Item head) {
    // The caller describes the head by its elements and import; its kind is set here.
    head.kind = ScanExpRecKind::LvHead;
    items.insert(items.begin(), head);
    items.push_back({.kind = ScanExpRecKind::LvEnd});
    const int groupLevels = OzLayout::GroupLevelsOf(found.levels, found.hasIndex);

    OzParts previous;
    for (auto item = items.begin(); item != items.end(); ++item) {
        std::vector<CScanLvElement> elements;
        for (const std::string& line : item->elements) {
            // A line that is no element throws here, so a mistyped test does not go unnoticed.
            elements.push_back(ScanLvElementFromText(Utf8ToAnsi(line)).value());
        }
        // Notes and other lines without an OZ are passed over, so they learn which OZ follows
        // them.
        const auto next = std::find_if(item + 1, items.end(), [](const Item& later) { return !later.oz.empty(); });
        // A line without an OZ stands under the previous one and thus changes no level.
        const OzParts parts = item->oz.empty() ? previous : SplitOz(item->oz, '.');
        // The number of parts decides, whatever kind the item has: with {1, 1} "2" is a group and
        // "2.1" a position.
        const bool isGroup = !item->oz.empty() && std::ssize(parts) <= groupLevels;
        ItemText text(*item);
        // The record points to the text, elements and parts of this round, which live until the
        // call below has returned. The sign of CompareOz gives the direction and its amount the
        // level, so going from 1.1.1 to 1.2.1 with two group levels gives 2.
        const ScanExpPosRec record{
            .kind = isGroup ? ScanExpRecKind::Group : item->kind,
            .type = item->type,
            .oz = item->oz,
            .parts = parts,
            .previousParts = previous,
            .nextParts = next != items.end() ? SplitOz(next->oz, '.') : OzParts(),
            .firstChangedLevel = groupLevels > 0 ? std::abs(CompareOz(previous, parts, 1, groupLevels)) : 0,
            .hasQuantity = item->quantity.IsSet(),
            .quantity = item->quantity.GetValue(),
            .unit = item->unit,
            .hasUnitPrice = item->unitPrice.IsSet(),
            .unitPrice = item->unitPrice.GetValue(),
            .hasTotal = item->total.IsSet(),
            .total = item->total.GetValue(),
            .pricesAmidText = item->pricesAmidText,
            .text = &text,
            .elements = elements,
            .lvObject = item->imported};
        if (!ScanExpPosOut(handle, &record)) {
            return false;
        }
        previous = parts;
    }
    return true;
}

bool ExportTest::Export(const std::vector<int>& widths, std::vector<Item> items, Item head) {
    // ScanExpEnd is told whether to abort. It is also called after a refused record, so a started
    // export gets closed, but not when Begin fails.
    return Begin(widths) && ScanExpEnd(handle, !Send(std::move(items), std::move(head)));
}

std::string ExportTest::Outline() const {
    std::string outline;
    // Leaves out the header, which Describe cannot name.
    for (std::size_t index = 1; index < Driver().objects.size(); ++index) {
        outline += (index > 1 ? "|" : "") + Describe(*Driver().objects[index]);
    }
    return outline;
}

std::string ExportTest::Protocol() const {
    // The protocol is in the OEM code page and takes two steps to UTF-8, in which the tests'
    // expected texts are written.
    return AnsiToUtf8(OemToAnsi(ReadFile(folder / "out.prt")));
}

}  // namespace test
