// The texts and pictures of the element last delivered: plain or marked-up text, picture data and its details.
#include "onorm/a2063/read/import_context.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "base/base64.h"
#include "onorm/a2063/read/import_dom.h"
#include "platform/os/code_page.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace std::string_view_literals;

using onorm_xml::LocalName;
using onorm_xml::U16;

namespace {

// The first unit of `text` from `at` on that may be white space: none of those before it is. Eight units are tested
// at once where they can be.
std::size_t NextBlankOrControl(std::u16string_view text, std::size_t at) {
#if defined(__SSE2__)
    // As signed units, those from 0x8000 on test as candidates too.
    for (; at + 8 <= text.size(); at += 8) {
        // An unaligned load, since the text may start at any place in a string.
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // The mask has two bits per unit, hence the division by 2: a blank as the fourth unit sets
        // bits 6 and 7, and 6 / 2 gives 3.
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi16(units, _mm_set1_epi16(0x21))));
            found != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(found)) / 2;
        }
    }
#endif
    // Takes the last units, fewer than eight, or the whole text without SSE2. Units from 0x8000 on
    // do not stop this loop, so callers must test each place found and not count on what kind it
    // is.
    while (at < text.size() && text[at] > u' ') {
        ++at;
    }
    return at;
}

// Deeper text markup than this is refused: no writer nests its texts so far, and the walks would run out of stack.
constexpr int kMaxTextDepth = 200;

// How deep the elements below `top` are nested; stops counting past the limit.
int Depth(const CVunXmlNode* top, int limit) {
    // An element counts as a level if it has children: in top > p > b > text the result is 2. The
    // walk uses the parent links instead of recursion, so deep nesting costs no stack here.
    int depth = 0;
    int deepest = 0;
    for (const CVunXmlNode* node = top->getFirstChild(); node && node != top;) {
        if (node->getNodeType() == CVunXmlNode::ELEMENT_NODE && node->getFirstChild()) {
            node = node->getFirstChild();
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                return deepest;
            }
            continue;
        }
        // Climbs until a node has a next sibling, giving back one level per step; reaching `top`
        // ends the outer loop.
        while (node != top && !node->getNextSibling()) {
            node = node->getParentNode();
            --depth;
        }
        if (node != top) {
            node = node->getNextSibling();
        }
    }
    return deepest;
}

// The plain text of a text element: paragraphs apart by an empty line, list items with a dash, gaps as markers.
class PlainText {
public:
    // Refers to the caller's counter, so the number of the last gap is still known to the caller
    // after the conversion.
    explicit PlainText(int& gaps) : m_gaps(gaps) {}

    // For one use per object: the text is moved out at the end.
    std::u16string Convert(const CVunXmlNode& top) {
        // Room for the common long text, which then grows in one piece.
        m_text.reserve(kCommonLength);
        // Without recursion: each element is entered and left once.
        const CVunXmlNode* node = &top;
        Enter(*node);
        for (;;) {
            const CVunXmlNode* next =
                node->getNodeType() == CVunXmlNode::ELEMENT_NODE ? node->getFirstChild() : nullptr;
            next = Skip(*node, next);
            if (next) {
                node = next;
                Visit(*node);
                continue;
            }
            // Leaves finished elements from the inside out until one has a sibling to go on with.
            // A childless element is thus left right after it was entered, which br, an empty li
            // or an empty gap need.
            for (;;) {
                if (node->getNodeType() == CVunXmlNode::ELEMENT_NODE) {
                    Leave(*node);
                }
                if (node == &top) {
                    // Takes off one line break. A text that ends with a paragraph ends with two,
                    // and so keeps one.
                    if (m_text.ends_with(u'\n')) {
                        m_text.pop_back();
                    }
                    return std::move(m_text);
                }
                const CVunXmlNode* sibling = node->getNextSibling();
                const CVunXmlNode* parent = node->getParentNode();
                sibling = Skip(*parent, sibling);
                if (sibling) {
                    node = sibling;
                    Visit(*node);
                    break;
                }
                node = parent;
            }
        }
    }

private:
    static constexpr std::size_t kCommonLength = 512;
    // An open gap: whether the bidder fills it, and the length of the text just after its opening
    // marker, by which Leave sees whether anything was written into it.
    struct Gap {
        bool bidder;
        std::size_t start;
    };

    // Text directly inside these is layout, not content.
    static bool IgnoresText(const CVunXmlNode& element) {
        // Just the direct parent counts: text between the items of a ul is dropped, text inside
        // its li is kept.
        const std::u16string_view name = LocalName(&element);
        return name == u"br"sv || name == u"ul"sv || name == u"ol"sv || name == u"table"sv;
    }
    static bool IsText(const CVunXmlNode& node) {
        return node.getNodeType() == CVunXmlNode::TEXT_NODE || node.getNodeType() == CVunXmlNode::CDATA_SECTION_NODE;
    }
    static bool Ignored(const CVunXmlNode& parent, const CVunXmlNode& child) {
        // Besides layout text this drops nodes that are neither element nor text, such as
        // comments.
        return (IsText(child) && IgnoresText(parent)) ||
               (child.getNodeType() != CVunXmlNode::ELEMENT_NODE && !IsText(child));
    }
    static const CVunXmlNode* Skip(const CVunXmlNode& parent, const CVunXmlNode* node) {
        while (node && Ignored(parent, *node)) {
            node = node->getNextSibling();
        }
        return node;
    }

    void Visit(const CVunXmlNode& node) {
        if (node.getNodeType() == CVunXmlNode::ELEMENT_NODE) {
            Enter(node);
        } else {
            AppendText(node.getNodeValue() ? node.getNodeValue() : u"");
        }
    }

    // Runs of white space become one blank, at the edges of the whole text too.
    void AppendText(std::u16string_view text) {
        // White space is just remembered in m_space and written when a word follows. As the flag
        // outlives the call, a blank at the end of one text node still separates it from the next.
        for (std::size_t at = 0; at < text.size();) {
            if (onorm_xml::IsXmlSpace(text[at])) {
                m_space = true;
                ++at;
                continue;
            }
            // The words that follow, each after one blank but not after an opening bracket, go in with it.
            std::size_t end = at + 1;
            while ((end = NextBlankOrControl(text, end)) < text.size()) {
                // The search also stops at control characters and, with SSE2, at units from 0x8000
                // on; these belong to the word.
                if (!onorm_xml::IsXmlSpace(text[end])) {
                    // A single blank between two words is taken over as it stands, so "one two" is
                    // appended in one piece. In "one  two" the second blank ends the run after
                    // "one", and the rest goes through m_space.
                    ++end;
                } else if (text[end] == u' ' && end + 1 < text.size() && !onorm_xml::IsXmlSpace(text[end + 1]) &&
                           text[end - 1] != u'[') {
                    end += 2;
                } else {
                    break;
                }
            }
            // No blank at the start of the text, of a line or of a bracket, nor after another
            // blank.
            if (m_space && !m_text.empty() && !m_text.ends_with(u'\n') && !m_text.ends_with(u' ') &&
                !m_text.ends_with(u'[')) {
                m_text += u' ';
            }
            m_space = false;
            m_text.append(text.substr(at, end - at));
            at = end;
        }
    }

    // Brings the end of the text to exactly one empty line where it had less: "a" and "a\n" both
    // become "a\n\n". So the end of one p and the start of the next do not add up. Nothing is
    // added at the start of the text.
    void EmptyLine() {
        m_space = false;
        if (m_text.empty() || m_text == u"\n"sv) {
            return;
        }
        if (!m_text.ends_with(u'\n')) {
            m_text += u"\n\n";
        } else if (!m_text.ends_with(u"\n\n")) {
            m_text += u'\n';
        }
    }

    void NewLine() {
        m_space = false;
        if (!m_text.empty() && !m_text.ends_with(u'\n')) {
            m_text += u'\n';
        }
    }

    void Enter(const CVunXmlNode& element) {
        const std::u16string_view name = LocalName(&element);
        if (name == u"p"sv) {
            EmptyLine();
        } else if (name == u"li"sv) {
            NewLine();
            m_text += u"- ";
        } else if (name == u"tr"sv) {
            NewLine();
        } else if (name == u"br"sv) {
            // Always adds a break, unlike NewLine, so two br in a row give an empty line.
            m_space = false;
            m_text += u'\n';
        } else if (name == u"al"sv || name == u"bl"sv || name == u"blo"sv || name == u"rw"sv) {
            // Gaps are numbered from 1 to 99 and then from 1 again, since the marker has two
            // digits. The seventh gap, if it is a bl, opens with "[TB07:["; an al would give
            // "[TA07:[".
            m_gaps = m_gaps >= 99 ? 1 : m_gaps + 1;
            const char16_t digits[] = {static_cast<char16_t>(u'0' + m_gaps / 10),
                                       static_cast<char16_t>(u'0' + m_gaps % 10), 0};
            const bool bidder = name != u"al"sv;
            if (m_space && !m_text.empty() && !m_text.ends_with(u'\n') && !m_text.ends_with(u' ')) {
                m_text += u' ';
            }
            m_text += (bidder ? u"[TB" : u"[TA") + std::u16string(digits) + u":[";
            m_space = false;
            // Noted after the marker is written; earlier, every gap would look filled.
            m_open.push_back({bidder, m_text.size()});
        }
    }

    void Leave(const CVunXmlNode& element) {
        const std::u16string_view name = LocalName(&element);
        if (name == u"p"sv) {
            EmptyLine();
        } else if ((name == u"al"sv || name == u"bl"sv || name == u"blo"sv || name == u"rw"sv) && !m_open.empty()) {
            // A bidder's gap that is still empty gets dots to write on: "[TB01:[..........]]". An
            // empty al stays "[TA01:[]]".
            if (m_open.back().bidder && m_text.size() == m_open.back().start) {
                m_text += u"..........";
            }
            m_open.pop_back();
            m_text += u"]]";
            m_space = false;
        } else if (name == u"td"sv) {
            // Separates the cells of a row; text that follows sees this blank and adds no second
            // one.
            m_text += u' ';
            m_space = false;
        }
    }

    int& m_gaps;
    std::u16string m_text;
    bool m_space = false;  // white space is pending
    // A stack, as gaps may lie inside one another; Leave closes the last one opened.
    std::vector<Gap> m_open;
};

}  // namespace

// Returns the units copied without the closing zero, or the whole length if size is 0. An unknown
// type, an empty slot or an unusable buffer gives 0, and text nested too deeply gives -1.
int COnrmXmlImp::GetText(onorm_xml::TextSlot& slot, std::uint16_t targetType, char16_t* buffer, int size, bool more) {
    if (targetType != kTextMarkup && targetType != kTextPlain) {
        AddWarning(U16("VunOnrmXmlImpGetText(): Unzulässiger Wert für Argument wTargetType"));
        return 0;
    }
    if (!slot.element) {
        return 0;
    }
    // The converted text stays in the slot, so asking for the length and fetching in pieces
    // convert once. A change of type converts anew and starts at the beginning.
    if (slot.form != targetType) {
        // Has to come before either conversion, which walks the whole nesting.
        if (Depth(slot.element, kMaxTextDepth) > kMaxTextDepth) {
            AddFailure(u"Der Text ist tiefer als " + U16(std::to_string(kMaxTextDepth)) +
                       U16(" Ebenen verschachtelt und wird nicht gelesen."));
            return -1;
        }
        slot.gaps = 0;
        slot.text =
            targetType == kTextMarkup ? Xerces().Markup(*slot.element) : PlainText(slot.gaps).Convert(*slot.element);
        slot.form = targetType;
        slot.read = 0;
    }
    if (size == 0) {
        return static_cast<int>(slot.text.size());
    }
    if (!buffer || size < 0) {
        return 0;
    }
    if (!more) {
        slot.read = 0;
    }
    // Size is at least 1 here, so size - 1 cannot wrap round. A text of 10 units fetched with size
    // 5 and `more` comes as 4, 4 and 2, then 0.
    const std::size_t count = std::min(static_cast<std::size_t>(size - 1), slot.text.size() - slot.read);
    std::copy_n(slot.text.data() + slot.read, count, buffer);
    buffer[count] = 0;
    slot.read += count;
    return static_cast<int>(count);
}

// ---- Pictures ----

const CVunXmlElement* COnrmXmlImp::FindPicture(std::u16string_view id) {
    const Element* table = ChildElement(m_root, u"grafiktabelle", true);
    for (CVunXmlChildIter picture(table); picture.IsValid(); picture.Next()) {
        // The table is searched from the start for each call, and an element without an id is
        // reported on the way.
        if (LocalName(picture.Get()) == u"grafikelement"sv && AttributeText(picture.Get(), u"id", true) == id) {
            return picture.Get();
        }
    }
    AddWarning(u"Grafik zur ID " + std::u16string(id) + u" nicht vorhanden.");
    return nullptr;
}

// Delivers one link per call; `more` false starts again at the first.
bool COnrmXmlImp::GrafikInfo(VunOnrmXmlGrafikInfo& info, bool more) {
    info = {};
    if (!more) {
        m_linkIndex = 0;
    }
    if (m_linkIndex >= m_links.size()) {
        return false;
    }
    info.nNummer = static_cast<int>(m_linkIndex) + 1;
    info.szId = onorm_xml::Cut(m_links[m_linkIndex++], 36);
    // The index has already moved on. A false for a missing picture therefore has nNummer set, and
    // a call with `more` goes on to the next link, while at the end of the list nNummer is 0.
    const Element* picture = FindPicture(info.szId);
    if (!picture) {
        return false;
    }
    ReadText(picture, u"bezeichnung", true, info.szBezeichnung, 60);
    const int format = ReadChoice(picture, u"format", true, {u"image/jpeg", u"image/gif", u"image/png"});
    // 1, 2 and 3 follow the order of the list above; 0 stands for a missing or unknown format.
    info.wFormat = static_cast<std::uint16_t>(format + 1);
    if (const Element* data = ChildElement(picture, u"daten", true)) {
        // Decoded just for its length, the same way as in Grafik, so a buffer of this size is
        // large enough there.
        info.nSizeInBytes = static_cast<int>(VunBase64StringToBinary(Utf16ToUtf8(VunXmlGetText(data))).size());
    }
    return true;
}

bool COnrmXmlImp::Grafik(std::u16string_view id, unsigned char* buffer, int size) {
    const Element* picture = FindPicture(id);
    const Element* data = picture ? ChildElement(picture, u"daten", true) : nullptr;
    if (!data) {
        return false;
    }
    const std::string bytes = VunBase64StringToBinary(Utf16ToUtf8(VunXmlGetText(data)));
    // Size is tested for being negative before the cast, which would turn it into a huge number.
    // The picture is copied whole or not at all.
    if (!buffer || size < 0 || bytes.size() > static_cast<std::size_t>(size)) {
        AddWarning(U16("Fehler bei der Decodierung der Grafik aus dem base64Binary-Format"));
        return false;
    }
    std::ranges::copy(bytes, buffer);
    return true;
}
