/*
 * Turns texts, STLB references and user attributes into lines that fit the fixed widths of GAEB 90
 * records. A text is first brought into its ASCII form if it has none, then each of its segments
 * is wrapped on its own, so that the lines of a completion keep their number and mark. The other
 * two paths build a record start and a value, and SpreadOverRecords repeats that start on each
 * record the value needs.
 */
#include "exportdriver/gaeb90/lines.h"

#include <algorithm>

#include "base/strings.h"
#include "framework/line_iterator.h"

namespace {

constexpr int kRecordWidth = 74;  // without the running number
constexpr int kCatalogNameWidth = 10;

Gaeb90TextLines CutIntoLines(LvTextSegmentIter segments, std::size_t width) {
    Gaeb90TextLines lines;
    bool endedInLine = false;
    while (segments.Next()) {
        std::string_view text = segments.GetText();
        // Carried over to the next segment: "abc" followed by "\ndef" gives the lines abc and def
        // with no empty one between them.
        const bool endsInLine = !text.ends_with('\n');
        // Every segment begins a line anyway, so the line feed that ends the one before makes no empty line.
        if (std::exchange(endedInLine, endsInLine) && text.starts_with('\n')) {
            text.remove_prefix(1);
        }
        VunLvGaebTextLine line;
        if (segments.IsField()) {
            line.completion = VunStrAdjustRightPad(segments.GetToken().name, 2, '0');
            line.mark = segments.GetToken().KindLetter();
        }
        // Room for lines of half the width, growing as a vector does.
        const std::size_t needed = lines.size() + 2 * text.size() / std::max<std::size_t>(width, 1) + 1;
        // Reserving just the bare need for each segment could move all lines again each time,
        // hence the doubling. 550 characters at width 55 ask for room for 21 more lines.
        if (needed > lines.capacity()) {
            lines.reserve(std::max(needed, 2 * lines.capacity()));
        }
        for (IterLinesOfChain pieces(text, width); !pieces.IsEnd(); pieces.Next()) {
            lines.emplace_back(line).text = pieces.Line();
        }
    }
    return lines;
}

// Each record begins with `start` and goes on with as much of the text as fits.
std::vector<chain> SpreadOverRecords(const chain& start, std::string_view text) {
    std::vector<chain> records;
    for (IterLinesOfChain pieces(text, kRecordWidth - start.Len()); !pieces.IsEnd(); pieces.Next()) {
        records.push_back(start + pieces.Line());
    }
    // An empty value still gives one record, so that the attribute or reference itself shows up in
    // the file.
    if (records.empty()) {
        records.push_back(start);
    }
    return records;
}

chain RecordStart(const LvUserAttribute& attribute) {
    const chain& name = attribute.name;
    // The digit test is needed beside the comparison, since "ZA7X" also sorts between the two
    // bounds. "ZA75" gives a record of type 75, and the name itself is then not written.
    if (attribute.group.IsEmpty() && name.Left(4) >= "ZA70" && name.Left(4) <= "ZA89" && name.Len() >= 4 &&
        name.Mid(2, 2).AllAreDigits()) {
        return name.Mid(2, 2);
    }
    // The start is at most 72 characters and the colon, which leaves at least one of the 74
    // columns for the value.
    const chain label = attribute.group + (attribute.group.IsEmpty() || name.IsEmpty() ? "" : "-") + name;
    // However long the label is, some room is left for the value.
    return label.IsEmpty() ? chain("71") : ("71" + label).Left(kRecordWidth - 2) + ':';
}

}  // namespace

Gaeb90TextLines BuildGaeb90TextLines(CVunLvDriver& driver, const LvText& text, LvTextContext context, LvTextPart part,
                                     std::size_t width, richtext::Formatting* formatting) {
    if (text.Has(LvTextForm::Ascii)) {
        if (formatting) {
            *formatting |= text.formatting;
        }
        return CutIntoLines(text.Segments(part), width);
    }
    chain plain;
    LvTextTokens fields;
    richtext::Formatting found = richtext::Formatting::None;
    driver.MakeAsciiText(text, context, part, plain, fields, &found);
    if (formatting) {
        *formatting |= found;
    }
    return CutIntoLines({plain, fields}, width);
}

std::vector<chain> BuildGaeb90StlbLines(const LvDescriptionStamp& stamp) {
    chain key;
    key << "VJ " << stamp.versionDate.GetDisplayYear() << " VM " << stamp.versionDate.GetDisplayDate().Mid(3, 2)
        << " LB " << stamp.workCategory << " TLG " << stamp.group;
    for (const LvStlbIdentifier& identifier : stamp.identifiers) {
        if (!identifier.outlineTextPart && !identifier.noIndex) {
            key << " BM " << identifier.characteristicIdent << " BMI " << identifier.characteristicIndex << " AP "
                << identifier.valueIdent;
        }
    }
    // With a catalogue name of up to ten characters the start takes 12 columns, which leaves 62 in
    // each record for the key.
    return SpreadOverRecords("79" + VunStrAdjustLeft(stamp.catalogName, kCatalogNameWidth), key);
}

std::vector<chain> BuildGaeb90PrivateLines(const LvUserAttribute& attribute) {
    return SpreadOverRecords(RecordStart(attribute), attribute.value);
}
