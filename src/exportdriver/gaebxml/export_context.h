// What all writers of one GAEB DA XML export share: version, dialect, phase, header and ids.
#pragma once

#include <string>
#include <vector>

#include "exportdriver/exporter/exporter.h"
#include "exportdriver/gaeb/losses.h"
#include "exportdriver/gaebxml/element_ids.h"
#include "exportdriver/gaebxml/elements.h"
#include "exportdriver/protocol/field_cuts.h"
#include "platform/gaeb/gaeb_document.h"

namespace gaebxml {

enum class Dialect { Standard, Qvo, Dremona };

// The prefixes of private data.
constexpr std::string_view kOwnPrefix = "VUN";
constexpr std::string_view kQvoPrefix = "qvo";
constexpr std::string_view kDremonaPrefix = "DREMONA";
constexpr std::string_view kBvbsPrefix = "BVBS";

// The state of one export, from its header to the saving of the file.
struct ExportContext {
    ExportContext(CVunLvDriver& exporter, const CVunLvExportDriverLink& settings, LvExportType type,
                  const CVunLvHeader& lvHeader);

    CVunLvDriver& driver;  // takes the messages and converts the texts
    const CVunLvExportDriverLink& link;
    const CVunLvHeader header;
    const GaebXmlVersion version;
    const Dialect dialect;
    const int phase;  // the one that is written; a dialect has its own
    const LvDocumentKind kind;
    LvTextPart textParts;
    LvOzMask mask;  // a level becomes alphanumeric when such an OZ is written
    ElementIds ids;
    Losses losses;
    // Where the markup of a text had to be mended to fit the schema. The writers of texts see the context as const.
    mutable std::vector<chain> mendedTexts;
    // The elements of the head whose texts were cut to the schema's length: where each stands, and its name with
    // that length.
    struct CutText {
        std::vector<std::string> path;  // the names from below the root to the element
        chain label;
    };
    mutable std::vector<CutText> cutTexts;
    // The texts of order items cut to the schema's length, with the items' OZs.
    mutable FieldCuts itemCuts;
    std::size_t orderItems = 0;  // counts the order items written, for `itemCuts`
    // The texts of the rows of quantity determinations cut to the schema's length, with the OZs of their positions.
    mutable FieldCuts rowCuts;
    // The ids, codes and names of catalogs and of assignments to them in the body cut to the schema's length, with the
    // OZs of the groups and positions that hold them.
    mutable FieldCuts bodyCuts;
    std::size_t bodyElements = 0;  // the groups and positions of the body so far, which number those OZs

    bool IsQvo() const { return dialect == Dialect::Qvo; }
    bool IsAtLeast32() const { return version >= GaebXmlVersion::V32; }
    // Tendering platforms check these files against the published schemas.
    bool FollowsSchema() const { return IsAtLeast32() && dialect == Dialect::Standard; }

    // The content of `DP`, such as "83" or "89B".
    chain PhaseText() const { return chain(phase) << header.dpText; }
    int PercentDecimals() const { return IsAtLeast32() ? kShareDecimals : kAmountDecimals; }
    // Version 3.0 has shorter names and numbers.
    std::size_t Length(std::size_t in30, std::size_t later) const {
        return version == GaebXmlVersion::V30 ? in30 : later;
    }
    std::size_t UnitLength() const;

    // An element outside the standard. Null when none was written, or none that could take children.
    GaebNode WritePrivateData(GaebNode parent, std::string_view prefix, std::string_view name,
                              std::string_view text = {}) const;
    void WriteUserAttributes(GaebNode parent, const LvUserAttributes& attributes) const;
    // The element with the text cut to `length`; a cut is noted with the element's name, after that of the party or
    // place that it belongs to where there is one.
    GaebNode AddCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                    std::string_view holder = {}) const;
    // As AddIfAny and AddMandatory, with a cut noted.
    void AddIfAny(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                  std::string_view holder = {}) const;
    void AddMandatory(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                      std::string_view holder = {}) const;
    // As AddCut, for a text of the order item `oz`: a cut is noted with the item.
    GaebNode AddItemCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                        std::string_view oz, std::string_view holder = {}) const;
    // As AddCut, for a text of a row of the quantity determination of the position `oz`, the `number`th of the
    // export: a cut is noted with the position.
    GaebNode AddRowCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                       std::size_t number, std::string_view oz) const;
    // As AddCut, for a text of the body: a cut is noted with `oz`, or where that is empty with the OZ of the group or
    // position that holds `parent`, after `holder`, the element that holds the text where that is not the group or
    // position itself.
    GaebNode AddBodyCut(GaebNode parent, std::string_view name, std::string_view text, std::size_t length,
                        std::string_view holder, std::string_view oz = {}) const;
    // One note for the texts whose markup was mended, and one for the texts of the head that were cut.
    void ReportMendedTexts() const;
    // Of the cut texts, those that the document still holds: the rules of a phase may take an element out.
    void ReportCutTexts(GaebNode root) const;
    // One note for each element of the order items that was cut, one for all that rows of quantity determinations
    // lost, and one for the texts of the body.
    void ReportItemCuts() const;
};

}  // namespace gaebxml
