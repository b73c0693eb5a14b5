/*
 * Writes into a document its GAEB version, the time of saving and the program that wrote it. Both
 * entry points work on the GAEBInfo block, which InfoOf finds or else creates as the first child
 * of the root. StampXml takes number and date from kVersions, replaces the time of an earlier save
 * and then declares the namespaces, which depend on version and exchange phase. StampGaeb2000
 * writes a fixed version and keeps a date that is already there, along with its time.
 */
#include "platform/gaeb/gaeb_stamp.h"

#include <algorithm>
#include <ctime>

#include <fmt/chrono.h>

#include "platform/gaeb/private_namespaces.h"

namespace gaeb {
namespace {

struct VersionMarks {
    GaebXmlVersion version;
    std::string_view number;
    std::string_view date;
};

constexpr VersionMarks kVersions[] = {
    {GaebXmlVersion::V30, "3.0", "2004-08"},
    {GaebXmlVersion::V31, "3.1", "2009-12"},
    {GaebXmlVersion::V32, "3.2", "2013-10"},
    {GaebXmlVersion::V33, "3.3", "2021-05"},
};

// The 3.3 schema of the quantity determination came out later than the others, and accepts its own date only.
constexpr std::string_view kQuantityDeterminationDate = "2023-01";

// Takes the first DP that lies directly in a child of the root; without one the phase is empty.
std::string ExchangePhase(GaebNode root) {
    for (const GaebNode data : root.Children()) {
        if (const GaebNode phase = data.Child("DP")) {
            return phase.Utf8Text();
        }
    }
    return {};
}

std::string NamespaceOf(const VersionMarks& marks, std::string_view phase) {
    // The order of the enumerators counts here: versions before 3.2 share one namespace, while
    // from 3.2 on the phase is part of it, so phase 83 in 3.3 ends in DA83/3.3.
    if (marks.version < GaebXmlVersion::V32) {
        return "http://www.gaeb.de/GAEB_DA_XML/200407";
    }
    return fmt::format("http://www.gaeb.de/GAEB_DA_XML/DA{}/{}", phase, marks.number);
}

// We read undeclared prefixes, but other programs refuse them.
void DeclareNamespaces(GaebNode root, std::string_view gaebNamespace) {
    root.SetAttribute("xmlns", gaebNamespace);
    for (const std::string_view prefix : root.PrefixesBelow()) {
        const std::string declaration = fmt::format("xmlns:{}", prefix);
        // The XML standard itself binds the prefix xml, and a declaration that the document
        // brought along stays as it is.
        if (prefix != "xml" && !root.HasAttribute(declaration)) {
            root.SetAttribute(declaration, prefix == root.Prefix()
                                               ? std::string(gaebNamespace)
                                               : fmt::format("{}{}", kPrivateNamespaceStem, prefix));
        }
    }
}

// By custom `ProgSystem` names the application, and behind a slash the module that wrote the file.
void StampProgramSystem(GaebNode element) {
    constexpr std::size_t kApplicationLength = 31;
    const chain text = element.Text();
    const std::string_view application = text;
    // Without a slash find gives npos, and the length limit decides. "ABC/ Old" keeps "ABC" and
    // gets the new mark, so stamping twice gives the same text as stamping once.
    element.SetText(
        fmt::format("{}/ {}", application.substr(0, std::min(application.find('/'), kApplicationLength)), kWriterMark));
}

GaebNode InfoOf(GaebNode root) {
    if (const GaebNode info = root.Child("GAEBInfo")) {
        return info;
    }
    const GaebNode info = root.AddChild("GAEBInfo");
    info.MoveBefore(root.FirstChild());
    return info;
}

}  // namespace

void StampXml(GaebNode root, GaebXmlVersion version) {
    // The version must have a row in kVersions, as the result of the search is dereferenced at
    // once.
    const VersionMarks& marks = *std::ranges::find(kVersions, version, &VersionMarks::version);
    const std::string phase = ExchangePhase(root);
    const bool hasOwnDate = version == GaebXmlVersion::V33 && phase == "31";
    const std::tm now = fmt::localtime(std::time(nullptr));

    const GaebNode info = InfoOf(root);
    info.EnsureChild("Version").SetText(marks.number);
    info.EnsureChild("VersDate").SetText(hasOwnDate ? kQuantityDeterminationDate : marks.date);
    info.EnsureChild("Date").SetText(fmt::format("{:%Y-%m-%d}", now));
    info.EnsureChild("Time").SetText(fmt::format("{:%H:%M:%S}", now));
    StampProgramSystem(info.EnsureChild("ProgSystem"));
    DeclareNamespaces(root, NamespaceOf(marks, phase));
}

void StampGaeb2000(GaebNode root) {
    const GaebNode info = InfoOf(root);
    info.EnsureChild("Version").SetText("1.2");
    info.EnsureChild("VersMon").SetText("3");
    info.EnsureChild("VersJahr").SetText("2002");
    if (!info.Child("Datum").HasText()) {
        const std::tm now = fmt::localtime(std::time(nullptr));
        info.EnsureChild("Datum").SetText(fmt::format("{:%d.%m.%Y}", now));
        info.EnsureChild("Uhrzeit").SetText(fmt::format("{:%H:%M}", now));
    }
    info.EnsureChild("Zeichensatz").SetText("ANSI");
}

}  // namespace gaeb
