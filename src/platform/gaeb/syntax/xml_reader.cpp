#include "platform/gaeb/syntax/xml_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/private_namespaces.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/gaeb/syntax/xml_hidden.h"
#include "platform/gaeb/syntax/xml_indentation.h"
#include "platform/gaeb/syntax/xml_references.h"
#include "platform/os/code_page.h"
#include "platform/os/xml_node_view.h"

namespace gaeb {
namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

enum class EightBitEncoding { None, Windows, Latin9 };

EightBitEncoding DeclaredEightBitEncoding(std::string_view bytes) {
    if (!bytes.starts_with("<?xml")) {
        return EightBitEncoding::None;
    }
    const std::string_view declaration = bytes.substr(0, bytes.find('>'));
    for (const std::string_view name : {"8859-15", "latin9", "latin-9"}) {
        if (FindNoCase(declaration, name) != declaration.npos) {
            return EightBitEncoding::Latin9;
        }
    }
    for (const std::string_view name : {"8859", "1252", "latin"}) {
        if (FindNoCase(declaration, name) != declaration.npos) {
            return EightBitEncoding::Windows;
        }
    }
    return EightBitEncoding::None;
}

// ISO-8859-15 differs from Windows-1252 in eight places, the euro sign among them.
void Latin9ToAnsi(std::string& bytes) {
    static constexpr std::pair<unsigned char, char32_t> kDifferences[] = {
        {0xA4, U'€'}, {0xA6, U'Š'}, {0xA8, U'š'}, {0xB4, U'Ž'}, {0xB8, U'ž'}, {0xBC, U'Œ'}, {0xBD, U'œ'}, {0xBE, U'Ÿ'},
    };
    for (char& c : bytes) {
        for (const auto& [latin9, code] : kDifferences) {
            if (static_cast<unsigned char>(c) == latin9) {
                c = UnicodeToAnsi(code);
            }
        }
    }
}

// Files that claim ISO-8859-1 come from Windows programs and use its further characters, the euro sign above all.
void DecodeToUtf8InHeap(std::string& bytes) {
    if (DecodeMarkedUnicode(bytes)) {
        return;
    }
    const EightBitEncoding encoding = DeclaredEightBitEncoding(bytes);
    if (encoding == EightBitEncoding::Latin9) {
        Latin9ToAnsi(bytes);
    }
    if (encoding != EightBitEncoding::None) {
        bytes = AnsiToUtf8(bytes);
    } else {
        RepairUtf8(bytes);
    }
}

// A text in plain UTF-8, as most files are, stays where it was read; any other is decoded on the side.
void DecodeToUtf8(os::MappedText& bytes) {
    const auto onTheSide = [&bytes](void (*decode)(std::string&)) {
        std::string decoded(bytes);
        decode(decoded);
        bytes.assign(decoded);
    };
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.erase(0, kUtf8Mark.size());
        if (!IsValidUtf8(bytes)) {
            onTheSide(RepairUtf8);
        }
    } else if (IsUtf16Start(bytes) || DeclaredEightBitEncoding(bytes) != EightBitEncoding::None ||
               !IsValidUtf8(bytes)) {
        onTheSide(DecodeToUtf8InHeap);
    }
}

struct Instruction {
    std::size_t start = 0;  // of its opening bracket
    std::size_t end = 0;    // of its closing bracket
};

// The prefix of an element of a private namespace; empty for any other. The standard's own prefix, with which some
// programs write every element, is no private one.
std::string_view PrivatePrefix(pugi::xml_node element, std::string_view standardPrefix) {
    const std::string_view name = element.name();
    const std::size_t colon = name.find(':');
    if (colon == name.npos || colon == 0 || colon + 1 == name.size() || name.substr(0, colon) == standardPrefix) {
        return {};
    }
    return name.substr(0, colon);
}

bool IsPrivateElement(pugi::xml_node element, std::string_view standardPrefix) {
    if (PrivatePrefix(element, standardPrefix).empty()) {
        return false;
    }
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element && !IsPrivateElement(child, standardPrefix)) {
            return false;
        }
    }
    return true;
}

// Our writer hides nothing but elements of a private namespace, each whole.
bool HoldsOnlyPrivateElements(pugi::xml_node fragment, std::string_view standardPrefix) {
    bool any = false;
    for (const pugi::xml_node child : fragment.children()) {
        if (child.type() == pugi::node_element) {
            if (!IsPrivateElement(child, standardPrefix)) {
                return false;
            }
            any = true;
        } else if (child.type() != pugi::node_pcdata || child.value()[std::strspn(child.value(), " \t\r\n")] != '\0') {
            return false;
        }
    }
    return any;
}

// The prefix that the root binds to the standard's namespace, if it binds one.
std::string StandardPrefix(pugi::xml_node root) {
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (name.starts_with("xmlns:") && std::string_view(attribute.value()).starts_with(kGaebNamespaceStem)) {
            return std::string(name.substr(6));
        }
    }
    const std::string_view name = root.name();
    return std::string(name.substr(0, name.find(':') == name.npos ? 0 : name.find(':')));
}

// A question mark is rare outside instructions, and the library looks for one many characters at a time.
bool HasHiddenStart(std::string_view text) {
    for (std::size_t mark = text.find('?', 1); mark != text.npos; mark = text.find('?', mark + 1)) {
        if (text.substr(mark - 1).starts_with(kHiddenStart)) {
            return true;
        }
    }
    return false;
}

// The instructions that hide private elements, as the parser finds them: none in a comment or in CDATA. Those that
// hide anything else, or lie outside the elements, are named and left out.
std::vector<Instruction> FindHiddenElements(std::string_view text, std::vector<Instruction>& refused) {
    std::vector<Instruction> found;
    if (!HasHiddenStart(text)) {
        return found;
    }
    std::string copy(text);
    pugi::xml_document document;
    if (!document.load_buffer_inplace(copy.data(), copy.size(), kParseOptions | pugi::parse_pi, pugi::encoding_utf8)) {
        return found;
    }
    const std::string_view target = kHiddenStart.substr(2, kHiddenStart.size() - 3);
    struct Walker : pugi::xml_tree_walker {
        std::vector<pugi::xml_node> instructions;
        std::string_view target;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_pi && node.name() == target) {
                instructions.push_back(node);
            }
            return true;
        }
    } walker;
    walker.target = target;
    document.traverse(walker);
    const std::string standardPrefix = StandardPrefix(document.document_element());
    for (const pugi::xml_node node : walker.instructions) {
        const auto start = static_cast<std::size_t>(node.name() - copy.data()) - 2;
        const std::size_t end = text.find(kHiddenEnd, start + 2);
        if (end == text.npos || text.compare(start, kHiddenStart.size(), kHiddenStart) != 0) {
            refused.push_back({start, end});
            continue;
        }
        const std::string_view content(text.data() + start + kHiddenStart.size(), end - start - kHiddenStart.size());
        pugi::xml_document fragment;
        const bool isPrivate = node.parent().type() == pugi::node_element &&
                               fragment.load_buffer(content.data(), content.size(),
                                                    kParseOptions | pugi::parse_fragment, pugi::encoding_utf8) &&
                               HoldsOnlyPrivateElements(fragment, standardPrefix);
        (isPrivate ? found : refused).push_back({start, end});
    }
    return found;
}

// Blanks take the place of the instruction's brackets, so that lines and columns stay what they are in the file.
void RevealHiddenElements(os::MappedText& text, const std::vector<Instruction>& instructions) {
    for (const Instruction& instruction : instructions) {
        text.replace(instruction.start, kHiddenStart.size(), kHiddenStart.size(), ' ');
        text.replace(instruction.end, kHiddenEnd.size(), kHiddenEnd.size(), ' ');
    }
}

std::string RefusalText(std::string_view text, const Instruction& instruction) {
    constexpr std::size_t kShownLength = 40;
    const std::size_t begin = instruction.start + kHiddenStart.size();
    const std::size_t length = instruction.end == text.npos ? kShownLength : instruction.end - begin;
    std::string shown = Utf8ToAnsi(text.substr(begin, std::min(length, kShownLength)));
    std::ranges::replace(shown, '\n', ' ');
    return fmt::format(
        "Die Anweisung <?vun-private {}{}?> enthält anderes als private Elemente und wird übergangen!"_ansi, shown,
        length > kShownLength ? "..." : "");
}

bool IsSpan(pugi::xml_node node) {
    const char* name = node.name();
    return name[0] == 's' && name[1] == 'p' && name[2] == 'a' && name[3] == 'n' && name[4] == '\0';
}

// White space alone is text when it is all an element holds, lies in a span or separates two; but not when it breaks
// the line, which only a writer's indentation does.
bool IsIndentation(pugi::xml_node node) {
    bool breaksLine = false;
    for (const char* text = node.value(); *text != '\0'; ++text) {
        if (*text == '\n') {
            breaksLine = true;
        } else if (*text != ' ' && *text != '\t' && *text != '\r') {
            return false;
        }
    }
    const bool inSpan = IsSpan(node.parent());
    if (breaksLine && !inSpan) {
        return true;
    }
    const pugi::xml_node previous = node.previous_sibling();
    const pugi::xml_node next = node.next_sibling();
    const bool isAlone = !previous && !next;
    if (breaksLine) {
        return !isAlone;
    }
    return !isAlone && !inSpan && !(IsSpan(previous) && IsSpan(next));
}

// Most texts end the loop at their first character.
bool IsWhiteSpace(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') {
            return false;
        }
    }
    return true;
}

struct IndentationCandidates {
    std::vector<pugi::xml_node> whiteSpace;  // in document order
    pugi::xml_node tooDeep;
};

// Finds the runs of white space alone, and the first element that lies more than `levels` below the top, in one walk
// in document order. The walk reads the tree through the view: a library call for each node would cost more than
// the question it asks.
IndentationCandidates FindIndentationCandidates(pugi::xml_node top, int levels) {
    IndentationCandidates found;
    const XmlNodeView start(top);
    int depth = 0;  // of the node below the top; 0 for a child of it
    for (XmlNodeView node = start.FirstChild(); node;) {
        const pugi::xml_node_type type = node.Type();
        if (type == pugi::node_element && depth >= levels) {
            found.tooDeep = node.Node();
            return found;
        }
        if (type == pugi::node_pcdata && IsWhiteSpace(node.Value())) {
            found.whiteSpace.push_back(node.Node());
        } else if (type == pugi::node_element && *node.Value() != '\0' && IsWhiteSpace(node.Value())) {
            // Looked at as a run of its own, which comes next.
            UnfoldOwnText(node.Handle());
        }
        if (const XmlNodeView child = node.FirstChild()) {
            node = child;
            ++depth;
            continue;
        }
        while (!node.NextSibling()) {
            node = node.Parent();
            --depth;
            if (node == start) {
                return found;
            }
        }
        node = node.NextSibling();
    }
    return found;
}

// True, with the element, at the first element that lies more than `levels` below the top.
bool DropIndentation(pugi::xml_node top, int levels, pugi::xml_node& tooDeep) {
    const IndentationCandidates found = FindIndentationCandidates(top, levels);
    if (found.tooDeep) {
        tooDeep = found.tooDeep;
        return true;
    }
    // In document order, as whether a run is indentation depends on those before it that are gone.
    for (const pugi::xml_node run : found.whiteSpace) {
        if (IsIndentation(run)) {
            run.parent().remove_child(run);
        }
    }
    return false;
}

class PrefixDropper : public pugi::xml_tree_walker {
public:
    explicit PrefixDropper(std::string prefix) : m_prefix(std::move(prefix)) {}

    bool for_each(pugi::xml_node& node) override {
        if (const std::string_view name = node.name(); name.starts_with(m_prefix)) {
            node.set_name(std::string(name.substr(m_prefix.size())).c_str());
        }
        return true;
    }

private:
    std::string m_prefix;
};

// Some programs bind the standard's namespace to a prefix that all elements carry. They are read, and written, without
// it. A partner's dialect binds it too, but only for the root.
void DropStandardPrefix(pugi::xml_node root) {
    const std::string_view name = root.name();
    const auto colon = name.find(':');
    if (colon == name.npos) {
        return;
    }
    const std::string prefix(name.substr(0, colon + 1));
    pugi::xml_attribute declaration = root.attribute(fmt::format("xmlns:{}", name.substr(0, colon)).c_str());
    const pugi::xml_node child = root.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
    if (!std::string_view(declaration.value()).starts_with(kGaebNamespaceStem) ||
        !std::string_view(child.name()).starts_with(prefix)) {
        return;
    }
    if (root.attribute("xmlns")) {
        root.remove_attribute(declaration);
    } else {
        declaration.set_name("xmlns");
    }
    PrefixDropper dropper(prefix);
    root.traverse(dropper);
    pugi::xml_node self = root;
    dropper.for_each(self);
}

std::string_view FaultText(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory: return "Der Speicher reicht nicht aus!";
        case pugi::status_no_document_element: return "Die Datei enthält kein XML-Element!"_ansi;
        case pugi::status_end_element_mismatch:
            return "Ein Element wird nicht richtig geschlossen, oder die Datei ist unvollständig!"_ansi;
        case pugi::status_bad_attribute: return "Ein Attribut ist fehlerhaft!";
        default: return "Der XML-Text ist fehlerhaft oder unvollständig!"_ansi;
    }
}

}  // namespace

bool ReadXml(os::MappedText bytes, GaebTree& tree) {
    const auto fail = [&](std::size_t offset, std::string_view text) {
        tree.AddMessage(GaebMessageNumber::CannotRead, offset, text);
        return false;
    };
    DecodeToUtf8(bytes);
    const XmlReferences references = ResolveEntities(bytes);
    if (!references.forbidden.reference.empty()) {
        tree.lines = GaebLineIndex(bytes);
        return fail(references.forbidden.offset,
                    fmt::format("Der Verweis {} nennt ein Zeichen, das XML nicht zulässt!"_ansi,
                                Utf8ToAnsi(references.forbidden.reference)));
    }
    std::vector<Instruction> refused;
    RevealHiddenElements(bytes, FindHiddenElements(bytes, refused));
    std::vector<GaebPlace> undefinedPlaces;  // in the text as it stands in the file
    if (!references.undefined.empty()) {
        const GaebLineIndex places(bytes);
        for (const XmlReferenceFault& entity : references.undefined) {
            undefinedPlaces.push_back(places.PlaceOf(entity.offset));
        }
    }
    // A refused instruction is shown from the parsed text, which then keeps every offset of the file.
    tree.lines = refused.empty() ? DropIndentationRuns(bytes) : GaebLineIndex(bytes);
    tree.source = std::move(bytes);

    tree.hasOwnTexts = true;
    const auto result = tree.document.load_buffer_inplace(
        tree.source.data(), tree.source.size(), kParseOptions | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!result) {
        return fail(result.offset, FaultText(result.status));
    }
    if (pugi::xml_node tooDeep; DropIndentation(tree.document, kGaebMaxDepth, tooDeep)) {
        return fail(tooDeep.offset_debug(), "Die Elemente sind zu tief verschachtelt!");
    }
    const pugi::xml_node root = tree.document.document_element();
    DropStandardPrefix(root);
    if (GaebNode(root.internal_object(), &tree).LocalName() != "GAEB") {
        return fail(root.offset_debug(), "Das Wurzelelement heißt nicht GAEB!"_ansi);
    }
    if (const pugi::xml_node second = root.next_sibling()) {
        return fail(second.offset_debug(), "Hinter dem Wurzelelement folgen weitere Daten!");
    }
    for (std::size_t index = 0; index < references.undefined.size(); ++index) {
        const XmlReferenceFault& entity = references.undefined[index];
        tree.AddMessage(GaebMessageNumber::UndefinedEntity, undefinedPlaces[index],
                        fmt::format("Der Verweis {} nennt nichts, was die Datei erklärt, und bleibt stehen!"_ansi,
                                    Utf8ToAnsi(entity.reference)));
    }
    for (const Instruction& instruction : refused) {
        tree.AddMessage(GaebMessageNumber::RefusedInstruction, instruction.start,
                        RefusalText(tree.source, instruction));
    }
    return true;
}

bool ParseXmlFragment(std::string_view markup, pugi::xml_node into, int maxDepth) {
    if (markup.empty()) {
        return true;
    }
    pugi::xml_node tooDeep;
    return into.append_buffer(markup.data(), markup.size(), kParseOptions | pugi::parse_fragment,
                              pugi::encoding_utf8) &&
           !DropIndentation(into, maxDepth, tooDeep);
}

}  // namespace gaeb
