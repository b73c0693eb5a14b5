// Testing, loading and validating a file.
#include "onorm/a2063/read/import_context.h"

#include <fcntl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/xml/tree/xml_root.h"
#include "onorm/a2063/read/import_dom.h"
#include "onorm/a2063/read/plain_xml.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/library.h"
#include "platform/os/paths.h"

using namespace std::string_view_literals;

using onorm_xml::LocalName;
using onorm_xml::U16;

namespace {

// Any value other than the 2009 constant yields the 2015 name. Open uses the result both as the
// name of the schema subfolder and as an argument to the Xerces load.
std::u16string_view EditionName(std::uint16_t edition) {
    return edition == kOnrmXmlEdition2009 ? u"2009-06-01" : u"2015-07-15";
}

}  // namespace

// Close drops the trees and the pointers into them while all members still exist; the Xerces side
// goes afterwards with the members.
COnrmXmlImp::~COnrmXmlImp() {
    Close();
}

// The message carries the position number held in m_oz at the time of the call. A null element
// gives an empty element name.
void COnrmXmlImp::AddError(const Element* element, std::u16string text, int line, int column) {
    errors.Add({.code = kCodeNotice,
                .text = std::move(text),
                .oz = m_oz,
                .element = element ? std::u16string(LocalName(element)) : std::u16string(),
                .line = line,
                .column = column});
}

void COnrmXmlImp::AddErrorIn(std::u16string_view element, std::u16string text) {
    errors.Add({.code = kCodeNotice, .text = std::move(text), .oz = m_oz, .element = std::u16string(element)});
}

void COnrmXmlImp::AddWarning(std::u16string text) {
    errors.Add({.code = kCodeWarning, .text = std::move(text), .oz = m_oz});
}

// The result is false in every case, so that a caller can report and fail in one statement, as
// Open does.
bool COnrmXmlImp::AddFailure(std::u16string text) {
    errors.Add({.code = kCodeError, .text = std::move(text), .oz = m_oz});
    return false;
}

// Packs the edition into the high byte (1 for the 2009 namespace, 2 for 2015) and the root kind
// into the low byte (1 for onlv, 2 for onlb). An onlb root in the 2015 namespace gives 2 << 8 | 2
// = 0x0202. Either half is 0 when its string is not recognised. A missing file gives 0 as well,
// but with an error in the list.
std::uint16_t COnrmXmlImp::TestFile(const std::filesystem::path& file) {
    errors.Clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        AddFailure(u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" ist nicht vorhanden.");
        return 0;
    }
    const auto kindOf = [](std::u16string_view name, std::u16string_view ns) {
        const int kind = name == u"onlv"sv ? 1 : name == u"onlb"sv ? 2 : 0;
        const int edition = ns == onorm_xml::kNamespace2009 ? 1 : ns == onorm_xml::kNamespace2015 ? 2 : 0;
        return static_cast<std::uint16_t>(edition << 8 | kind);
    };
    // A plain start is read without Xerces, which would find the same root there.
    if (const std::optional<VunXmlRoot> plain = VunXmlPlainRoot(file)) {
        return kindOf(plain->localName, plain->namespaceUri);
    }
    const std::optional<VunXmlRoot> root = Xerces().Root(file);
    if (!root) {
        return 0;
    }
    return kindOf(root->localName, root->namespaceUri);
}

bool COnrmXmlImp::Open(const std::filesystem::path& file) {
    errors.Clear();
    m_unreadNamed.clear();
    // Either tree counts as an open file, whichever reader built it, so Close has to come before
    // the next Open.
    if (m_parsed || m_tree) {
        return AddFailure(U16("Es ist bereits eine ÖNORM-Datei eröffnet."));
    }
    const std::uint16_t kind = TestFile(file);
    // TestFile emptied the list first, so an entry here comes from this test. An unrecognised root
    // alone does not stop the load.
    if (!errors.IsEmpty()) {
        return false;
    }
    // Both halves must be recognised: 0x0100, the 2009 namespace with another root, is not known.
    // Such a file is loaded without a schema folder, whatever the fallbacks for edition and top
    // select below.
    const bool known = (kind & 0xFF) != 0 && (kind >> 8) != 0;
    const std::uint16_t edition = (kind >> 8) == 1 ? kOnrmXmlEdition2009 : kOnrmXmlEdition2015;
    const std::u16string_view top = (kind & 0xFF) == 2 ? u"onlb.xsd" : u"onlv.xsd";

    // Only an edition with all its files can be validated.
    std::filesystem::path folder;
    if (known && !schemaFolder.empty()) {
        folder = schemaFolder / Utf16ToUtf8(EditionName(edition));
        std::error_code error;
        for (const std::u16string_view name : onorm_xml::kSchemaFiles) {
            // With the error code passed, a failing lookup counts as a missing file instead of
            // throwing. One missing schema empties the folder, which also sends the file to the
            // plain reader first.
            if (!std::filesystem::is_regular_file(folder / Utf16ToUtf8(name), error)) {
                folder.clear();
                break;
            }
        }
    }

    // Elements in no namespace are left out with their content. The readers take the values of elements and the
    // whole of the texts.
    const CVunXmlTreeFilter filter{
        .needsNamespace = true, .dropsLayoutAfterValue = true, .keepLayoutIn = onorm_xml::kTextElements};
    // A file to validate, and any that the plain reader leaves, Xerces reads.
    if (folder.empty()) {
        m_tree = std::make_unique<CVunXmlTreeBuilder>(filter);
        const auto onPart = [&](const CVunXmlElement& element, onorm_xml::PlainXmlPart part) {
            m_parts.emplace_back(&element, part);
        };
        m_root = m_plain.ReadFile(file, *m_tree, onPart) ? m_tree->Root() : nullptr;
        // WithContent searches this list by binary search, so it must be in the order of the
        // element addresses before the first lookup.
        std::ranges::sort(m_parts, {}, &std::pair<const Element*, onorm_xml::PlainXmlPart>::first);
        if (m_root) {
            m_file = os::Descriptor::Open(file, O_RDONLY);
            m_path = file;
            m_partTree = std::make_unique<CVunXmlTreeBuilder>(filter);
            return Opened();
        }
        // The parts point to elements of this tree, so both are dropped together before Xerces
        // takes over.
        m_tree.reset();
        m_parts.clear();
    }

    onorm_xml::XercesLoad load = Xerces().Load(file, folder, EditionName(edition), top, filter, errors);
    // A load without a tree may bring a failure text, an empty one, which gets the general
    // message, or none, in which case nothing is added here.
    if (!load.tree) {
        if (load.failure) {
            AddFailure(load.failure->empty()
                           ? u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" kann nicht gelesen werden."
                           : std::move(*load.failure));
        }
        return false;
    }
    m_parsed = std::move(load.tree);
    m_root = m_parsed->Root();
    return Opened();
}

// Both load paths end here, after m_root is set. Whatever the walk gathered from an earlier file
// is reset, so that its links, VAT rates and totals cannot show up in the new one.
bool COnrmXmlImp::Opened() {
    ForgetNames();
    m_firstPending = true;
    m_docKind = m_structure = m_priceMethod = 0;
    m_kindElement = m_structureElement = m_walker = nullptr;
    m_walkEnded = false;
    m_linkIndex = 0;
    m_links.clear();
    m_vat.clear();
    m_totals = {};
    m_totalsFound = false;
    m_oz.assign(12, u' ');
    return true;
}

// The error list is emptied too, so messages must be fetched before closing. The Xerces side and
// the plain reader stay for the next file.
void COnrmXmlImp::Close() {
    m_walker = m_kindElement = m_structureElement = nullptr;
    errors.Clear();
    slot1.Reset();
    slot2.Reset();
    m_root = nullptr;
    m_parsed.reset();
    m_tree.reset();
    m_parts.clear();
    m_file = {};
    m_partTree.reset();
    // The keys are elements of the tree just released; a later tree could place other elements at
    // the same addresses.
    m_unreadInParts.clear();
    m_containersKnown = false;
    ForgetNames();
}

// Properties without an entry in m_parts come back unchanged, as does null; with a tree from
// Xerces the list is empty. The shape is cleared in either case, so it never keeps values of an
// earlier position.
const CVunXmlElement* COnrmXmlImp::WithContent(const Element* properties, onorm_xml::PlainProperties* shape) {
    if (shape) {
        shape->Clear();
    }
    // The search yields the first entry not below the element, which may belong to another one;
    // hence the comparison that follows.
    const auto part =
        std::ranges::lower_bound(m_parts, properties, {}, &std::pair<const Element*, onorm_xml::PlainXmlPart>::first);
    if (!properties || part == m_parts.end() || part->first != properties) {
        return properties;
    }
    // Its trees are thrown away now and then; the text of the position read last must outlive the next one read.
    if (++m_partTrees % 256 == 0) {
        m_partTree->Reset();
    }
    // It hangs under the position, whose ancestors tell the namespaces and are written with a marked-up text.
    m_partBytes.resize(static_cast<std::size_t>(part->second.end - part->second.begin));
    // A short read ends the condition before the parser sees the incomplete bytes.
    const bool read =
        m_file.ReadAt(part->second.begin, m_partBytes.data(), m_partBytes.size()) ==
            static_cast<std::int64_t>(m_partBytes.size()) &&
        m_plain.ReadPart(m_partBytes, properties->getParentNode(), properties->getNamespaceURI(), *m_partTree, shape);
    const CVunXmlElement* whole = read ? m_partTree->Root() : nullptr;
    if (!whole || LocalName(whole) != LocalName(properties)) {
        whole = nullptr;
        // The file has changed since it was opened.
        AddFailure(u"Die Datei " + AnsiToUtf16(PathForDisplay(m_path)) + u" kann nicht gelesen werden.");
    }
    return whole;
}

// Starting Xerces builds its tables anew each time, which costs more than testing a file: the context keeps it
// started for its whole life.
onorm_xml::XercesSide& COnrmXmlImp::Xerces() {
    if (!m_xerces) {
        // Looked up once per process and shared by all contexts. A null result is kept as well, so
        // later calls throw again without another attempt to load.
        static onorm_xml::MakeXercesSide* const make = os::LoadFunction<onorm_xml::MakeXercesSide>(
            os::LibraryFolder() / onorm_xml::kXercesLibrary, onorm_xml::kMakeXercesSide);
        if (!make) {
            throw std::runtime_error("Der XML-Parser lässt sich nicht laden (" +
                                     std::string(onorm_xml::kXercesLibrary) + ").");
        }
        m_xerces.reset(make());
    }
    return *m_xerces;
}
