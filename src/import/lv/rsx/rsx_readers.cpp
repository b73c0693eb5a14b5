// How the elements of an RSX file become the texts, numbers and quantities of the LV.
#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/strings.h"
#include "base/tokens.h"
#include "framework/buffers.h"
#include "import/lv/rsx/rsx_driver.h"
#include "import/lv/xml/shared/dom_access.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

using xercesc::DOMElement;
using xercesc::DOMNode;

constexpr std::string_view kFormatName = "RAW Standaard Uitwisselingsformaat in XML";
// ReadHeader turns this text into m_mask, which MakeOz applies to the numbers of groups and
// positions.
constexpr std::string_view kOzMask = "1234PI";
// Tenths of a millimetre in twips.
constexpr double kTwipsPerTenthMm = 1440.0 / 254.0;

// The children of hoofdcode.hoofdtekst that make up the short text, joined in file order.
// ReadDescription passes over other children.
constexpr std::u16string_view kHeadPieces[] = {u"hoofdcode.vastetekst", u"hoofdcode.vrijetekst",
                                               u"hoofdcode.titel.vastetekst", u"hoofdcode.titel.vrijetekst"};
// The children of an alinea that ReadAlinea joins. Unlike the pieces of a head they go through
// ReadInlineText, so line breaks and tabs inside them are kept or replaced.
constexpr std::u16string_view kAlineaPieces[] = {u"hoofdcode.vastetekst", u"hoofdcode.vrijetekst",
                                                 u"hoofdcode.invultekst"};

chain Ansi(std::u16string_view text) {
    return chain(Utf16ToAnsi(text));
}

bool IsWhite(char c) {
    // Direct comparison also works for bytes above 127 where char is signed; std::isspace would
    // need a cast for them and depends on the locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A blank goes between two pieces unless one of them brings white space.
void Join(chain& text, const chain& piece) {
    // An empty piece still brings its blank, and the next piece then adds no second one: "a", ""
    // and "b" give "a b". At the start of the text there is nothing to separate, so no blank is
    // added.
    if (!text.IsEmpty() && !IsWhite(text.View().back()) && (piece.IsEmpty() || !IsWhite(piece.View().front()))) {
        text += ' ';
    }
    text += piece;
}

bool IsOneOf(const DOMElement& element, std::span<const std::u16string_view> names) {
    return std::ranges::any_of(names, [&](std::u16string_view name) { return VunXmlHasLocalName(element, name); });
}

// Tabs, line ends and runs of blanks become one blank; the ends stay, so that words beside a tag keep apart.
void AppendCollapsed(chain& text, std::u16string_view value, bool rtf) {
    // The conversion comes first, so blanks and escapes are decided on the characters of the code
    // page that end up in the text.
    for (const char c : Utf16ToAnsi(value)) {
        // Line ends in the file count as blanks too. A '\n' in collected plain text therefore
        // comes from a br element, which ReadInlineText relies on when it splits the lines.
        const char plain = IsWhite(c) ? ' ' : c;
        // The check looks at what is already collected, so runs collapse across calls as well: "a
        // " followed by " b" gives "a b". In RTF the blank that closes "\par " counts too, and a
        // blank right after it is dropped.
        if (plain == ' ' && !text.IsEmpty() && text.View().back() == ' ') {
            continue;
        }
        // These three characters are RTF syntax and need a backslash to appear as text. The check
        // must see the source character only; control words are added by the callers and must not
        // pass through here.
        if (rtf && (plain == '\\' || plain == '{' || plain == '}')) {
            text += '\\';
        }
        text += plain;
    }
}

std::u16string_view ContentOf(const DOMNode& node) {
    const char16_t* content = node.getTextContent();
    // A string view must not be built from a null pointer, hence the empty literal. For an element
    // the content is the text of all its descendants without their markup. The view only borrows
    // the memory of the DOM.
    return content ? content : u"";
}

// For text that was read as plain text but goes into an RTF buffer: "{a}" becomes "\{a\}". Text
// from AppendCollapsed with rtf set is already escaped and would get its backslashes doubled here.
chain EscapedForRtf(std::string_view text) {
    chain escaped;
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// Rounds before the cast, which would otherwise cut off the fraction: 100 tenths of a millimetre
// are 566.9 twips and give 567, not 566.
int Twips(double tenthsOfMm) {
    return static_cast<int>(VunRound(tenthsOfMm * kTwipsPerTenthMm, 0));
}

}  // namespace

// Reads the head in a fixed order, which is also the order of the preliminary remarks:
// registration, sections, then the two tender forms. Missing mandatory parts are recorded by the
// lookups, and reading goes on, so the result is true even then.
bool CVunLvRSXImpDriver::ReadHeader(CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    header.source.driver = GetIndex();
    header.source.format = kFormatName;
    // The mask has to be set before the first group or position is read, because MakeOz depends on
    // it.
    m_mask = LvOzMask::FromMaskText(kOzMask);
    header.ozMask = m_mask;

    if (const DOMElement* contract = FindChild(m_root, u"raw.contractinfo", true)) {
        PushTabStops(*contract);  // for the whole file
        // Stays empty if the version is missing or unknown, so the code of a file read earlier
        // can't decide about this one.
        m_versionCode.Empty();
        if (chain version; ReadText(contract, u"raw.xml.versie", true, version)) {
            header.source.version = version;
            // Only the first three characters count: "1.5.2" gives "1.5" and so the code "0105".
            const chain start = version.Left(3);
            if (start == "1.5") {
                m_versionCode = "0105";
            } else if (start == "1.6") {
                m_versionCode = "0106";
            } else {
                AddError("Unbekannte Versionsnummer \"" + version + "\".");
            }
        }
        header.lvName = ReadText(contract, u"raw.bestek.nr", true);
        header.lvLabel = ReadText(contract, u"raw.bestek.omschrijving", true);
        // The remark is made only if there is a registration number; the agreement number becomes
        // mandatory with it. Agreement 12 and registration 34 give "#RAW: 12-34".
        if (chain registration; ReadText(contract, u"raw.reg.nr", false, registration)) {
            const chain agreement = ReadText(contract, u"raw.overeenkomst.nr", true);
            header.preliminaryRemarks.emplace_back().SetPlainAscii("#RAW: " + agreement + '-' + registration,
                                                                   LvTextPart::Long);
        }
    }

    ReadSection(FindChild(m_root, u"dlx.voor.compleet", false), header);
    // The section dl0.compleet is expected only before 1.6. An empty code sorts before "0106", so
    // a file of unknown version is asked for it as well.
    if (m_versionCode < "0106") {
        ReadSection(FindChild(m_root, u"dl0.compleet", true), header);
    }
    ReadSection(FindChild(m_root, u"dl1.compleet", true), header);
    const DOMElement* part2 = FindChild(m_root, m_names->part2, true);
    ReadSection(part2, header);
    ReadSection(FindChild(part2, u"dl21.compleet", true), header);
    const DOMElement* container = FindChild(part2, m_names->container, true);
    // The container is read as a section for its own name and paragraphs; its groups and positions
    // are left to NextElement.
    ReadSection(container, header);
    ReadSection(FindChild(container, u"dl22.verkl.compleet", true), header);
    ReadSection(FindChild(m_root, u"dl3.compleet", true), header);

    if (const DOMElement* outer = FindChild(m_root, u"dlx.inschrijvingsbiljet", true)) {
        ReadTenderForm(*outer, FindChild(outer, u"inschrijvingsbiljet", true), "#Inschrijvingsbiljet\n", header);
    }
    if (const DOMElement* outer = FindChild(m_root, u"dlx.voorblad.inschrijvingsstaat", true)) {
        ReadTenderForm(*outer, FindChild(outer, u"inschrijvingsstaat", true), "#Inschrijvingsstaat\n", header);
    }
    // Must follow all lookups in the head. What counts as read is collected by those lookups, so
    // an element looked up after this call would already have been named as unread.
    NameUnreadInHead(*m_root);
    return true;
}

// Turns one section into one plain long text: the section's name, then for each paragraph a
// numbered heading, its alineas on lines of their own and an empty line. A null section, as
// FindChild gives for a missing one, adds no remark.
void CVunLvRSXImpDriver::ReadSection(const DOMElement* section, CVunLvHeader& header) {
    if (!section) {
        return;
    }
    const DOMElement* prefix = FindChild(section, u"dlx.paragraafvoorloopnr", false);
    // Set anew for each section, so a section without a prefix doesn't inherit the one before.
    m_paragraphPrefix = prefix ? Ansi(VunXmlValueText(prefix)) : chain();
    chain text = ReadInlineText(FindChild(section, u"dlx.deel.naam", true), false) + '\n';
    for (const DOMElement* paragraph = section->getFirstElementChild(); paragraph;
         paragraph = paragraph->getNextElementSibling()) {
        if (!VunXmlHasLocalName(*paragraph, u"dlx.paragraaf")) {
            continue;
        }
        // The paragraphs are found by this loop and not by FindChild, so they must be marked as
        // taken, or they would be named as unread.
        Take(paragraph, section);
        const chain number = ReadText(paragraph, u"dlx.paragraafnummer", true);
        // With prefix "2" and number "01" the heading starts "2.01 "; without a prefix it starts
        // "01 ".
        if (!m_paragraphPrefix.IsEmpty()) {
            text += m_paragraphPrefix + '.';
        }
        text += number + ' ' + ReadInlineText(FindChild(paragraph, u"dlx.paragraafnaam", true), false) + '\n';
        if (const DOMElement* body = FindChild(paragraph, u"dlx.paragraaftekst", true)) {
            for (const DOMElement* alinea = body->getFirstElementChild(); alinea;
                 alinea = alinea->getNextElementSibling()) {
                if (VunXmlHasLocalName(*alinea, u"alinea.paragraaf")) {
                    Take(alinea, body);
                    text += ReadInlineText(alinea, false) + '\n';
                }
            }
        }
        text += '\n';
    }
    header.preliminaryRemarks.emplace_back().SetPlainAscii(text, LvTextPart::Long);
}

// Builds an RTF remark from the heading, the numbered lines of the head text, "#Beginn" and the
// form's body. The tab stops of the outer element are pushed first, so they hold for the body
// unless an element inside brings its own.
void CVunLvRSXImpDriver::ReadTenderForm(const DOMElement& outer, const DOMElement* inner, std::string_view heading,
                                        CVunLvHeader& header) {
    const bool pushed = PushTabStops(outer);
    CVunRTFBuffer buffer;
    buffer.AppendText(heading, true);
    // Read as plain text, where each br has become '\n', so that the lines can be split and
    // numbered. That is why each line is escaped afterwards.
    const chain head = ReadInlineText(FindChild(&outer, u"dlx.koptekst", false), false);
    if (!head.IsEmpty()) {
        int number = 0;
        for (std::string_view line : Split(head.View(), '\n')) {
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            // The count starts at 1 and includes empty lines: "A", "" and "B" give "#Zeile1: A",
            // "#Zeile2: " and "#Zeile3: B".
            buffer.AppendText("#Zeile" + std::to_string(++number) + ": " + EscapedForRtf(line).Str(), true);
        }
    }
    buffer.AppendText("#Beginn", true);
    chain body;
    // The body arrives as finished RTF with its text escaped, and must not go through
    // EscapedForRtf. If the inner element is missing, it stays empty.
    ReadRtfText(inner, body);
    buffer.AppendText(body, true);
    // Popped only if this call pushed; otherwise the stops of an outer level, such as those of the
    // contract, would be lost.
    if (pushed) {
        PopTabStops();
    }
    LvText& form = header.preliminaryRemarks.emplace_back();
    form.SetLongRtf(buffer.Terminate());
    ConvertText(form, LvTextContext::AddText);
}

// Reads the group at m_current, which the walk must have set. The title has the romptekst on its
// first line and the subheading on the second, which is empty if there is none; the marks "#RTX: "
// and "#OZ: " follow.
bool CVunLvRSXImpDriver::ReadGruppe(CVunLvGruppe& group) {
    const DOMElement& element = *m_current;
    const chain number = ReadText(&element, GroupNumberName(element), true);
    group.oz = MakeOz(number);
    SetCurrentElement(LvElement::Gruppe, number);
    chain title = ReadText(&element, u"romptekst", true) + '\n' +
                  ReadInlineText(FindChild(&element, u"dl22.tussenhfd.tekst", false), false);
    group.title.SetPlainAscii(title, LvTextPart::Short);
    // The same element as in the title, but optional here, so that a missing one is reported only
    // once.
    if (chain body; ReadText(&element, u"romptekst", false, body)) {
        group.title.shortAscii += "\n#RTX: " + body;
    }
    group.title.shortAscii += "\n#OZ: " + number;
    return true;
}

// The quantity's mark "kenmerk"; a quantity element that is missing has been reported, and gives an empty mark.
void CVunLvRSXImpDriver::AppendMarks(const DOMElement& element, std::u16string_view quantityName, const chain& number,
                                     LvText& text) {
    // Not mandatory here because the caller has already read the same element as mandatory.
    const DOMElement* quantity = FindChild(&element, quantityName, false);
    const chain mark = quantity ? ReadAttribute(quantity, u"kenmerk", true).value_or(chain()) : chain();
    text.shortAscii += "\n#OZ: " + number + "\n#MEKZ: " + mark;
}

// m_current must be an element that PositionNames knows, since its result is dereferenced at once.
// The number is read first, so that SetCurrentElement can name the position before the remaining
// fields are read.
bool CVunLvRSXImpDriver::ReadPosition(CVunLvPosition& position) {
    const DOMElement& element = *m_current;
    const RsxPositionNames& names = *PositionNames(element);
    const chain number = ReadText(&element, names.number, true);
    position.oz = MakeOz(number);
    SetCurrentElement(LvElement::Position, number);
    position.unit = ReadText(&element, names.unit, true);
    position.quantity = ReadNumber(&element, names.quantity, true);
    if (!ReadDescription(element, position.description)) {
        return false;
    }
    // Has to come after ReadDescription, which sets the short text that the marks are appended to.
    AppendMarks(element, names.quantity, number, position.description.text);
    // A sum of money is priced as one unit of it.
    if (position.unit == "EUR" && position.quantity.GetValue() == 0) {
        position.quantity = 1;
    }
    return true;
}

// Works like ReadPosition, but with fixed element names and without an OZ: a sub-description is
// known by the last character of its number.
bool CVunLvRSXImpDriver::ReadUB(CVunLvUB& subDescription) {
    const DOMElement& element = *m_current;
    const chain number = ReadText(&element, u"dl22.bpost.nr6.volg", true);
    subDescription.unit = ReadText(&element, u"dl22.eenheid.res.verpl", true);
    subDescription.quantity = ReadNumber(&element, u"dl22.hoev.ter.inl", true);
    // The number 1234563 gives "3". The marks below still get the whole number.
    subDescription.number = number.IsEmpty() ? chain() : number.Right(1);
    SetCurrentElement(LvElement::UB, subDescription.number);
    if (!ReadDescription(element, subDescription.description)) {
        return false;
    }
    AppendMarks(element, u"dl22.hoev.ter.inl", number, subDescription.description.text);
    // The same rule as for positions: 0 EUR becomes a quantity of 1, while any other quantity or
    // unit stays as read.
    if (subDescription.unit == "EUR" && subDescription.quantity.GetValue() == 0) {
        subDescription.quantity = 1;
    }
    return true;
}

// Fills the short text from the head or, without one, from the romptekst, and the long text from
// the text blocks followed by the definitions. AppendMarks relies on the short text being complete
// afterwards.
bool CVunLvRSXImpDriver::ReadDescription(const DOMElement& element, LvDescription& description) {
    LvText& text = description.text;
    const DOMElement* head = FindChild(&element, u"hoofdcode.hoofdtekst", false);
    if (head) {
        chain joined;
        for (const DOMElement* piece = head->getFirstElementChild(); piece; piece = piece->getNextElementSibling()) {
            if (IsOneOf(*piece, kHeadPieces)) {
                Join(joined, Ansi(VunXmlValueText(piece)));
                // The value is taken as plain text, so elements inside the piece are reported
                // instead of being lost without notice.
                NameElementsIn(*piece);
            }
        }
        text.SetPlainAscii(joined, LvTextPart::Short);
    }
    if (chain body; ReadText(&element, u"romptekst", false, body)) {
        // The romptekst replaces only a missing head, but its mark is added in both cases: without
        // a head, "abc" gives "abc" and then "#RTX: abc".
        if (!head) {
            text.SetPlainAscii(body, LvTextPart::Short);
        }
        text.shortAscii += "\n#RTX: " + body;
    }

    chain longText;
    // Collected apart from the long text, because definitions may stand between text blocks but
    // have to come after them, ordered by number.
    std::vector<std::pair<chain, chain>> definitions;
    for (const DOMElement* child = element.getFirstElementChild(); child; child = child->getNextElementSibling()) {
        if (VunXmlHasLocalName(*child, u"hoofdcode.tekstblok")) {
            ReadTextBlock(*child, longText);
        } else if (VunXmlHasLocalName(*child, u"deficode")) {
            // The references point into the vector and hold only until the next emplace_back, so
            // the definition is filled within this step.
            auto& [key, definition] = definitions.emplace_back(ReadText(child, u"positie.nr", true), chain());
            ReadTextBlock(*child, definition);
        }
    }
    // A stable sort keeps definitions with the same number in file order.
    std::ranges::stable_sort(definitions, {}, &std::pair<chain, chain>::first);
    for (const auto& [key, definition] : definitions) {
        // ReadAlinea starts a new line only within its own text. Each definition was collected in
        // a text of its own, so the break before it is added here.
        if (!longText.IsEmpty()) {
            longText += '\n';
        }
        longText += definition;
    }
    text.SetPlainAscii(longText, LvTextPart::Long);
    return true;
}

// Descends through the elements until it meets an alinea.hoofdcode, so the alineas are found at
// any depth and in file order. The text is appended to, so that several blocks can share it.
void CVunLvRSXImpDriver::ReadTextBlock(const DOMElement& element, chain& text) {
    for (const DOMElement* child = element.getFirstElementChild(); child; child = child->getNextElementSibling()) {
        if (!VunXmlHasLocalName(*child, u"alinea.hoofdcode")) {
            ReadTextBlock(*child, text);
            continue;
        }
        ReadAlinea(*child, text, false);
        const std::optional<chain> quantity = ReadAttribute(child, u"hoev.bouwstof", false);
        // An attribute that is there but blank counts as no quantity.
        if (!quantity || Trimmed(quantity->View()).empty()) {
            continue;
        }
        // Puts the quantity on the line of its alinea, with a blank before it unless the text is
        // empty or already ends in white space.
        if (!text.IsEmpty() && !IsWhite(text.View().back())) {
            text += ' ';
        }
        text += "#QTY: " + chain(quantity->ToDouble(), 2, kNumberGrouped | kNumberGerman) + ' ' +
                ReadAttribute(child, u"eenheid.bouwstof", false).value_or(chain()) + " (" +
                ReadAttribute(child, u"aard", false).value_or(chain()) + ')';
    }
}

// Appends one alinea. As plain text it begins with a line break unless the text is empty, so no
// break is left at the end; as RTF it becomes a group, and the caller adds the "\par ".
void CVunLvRSXImpDriver::ReadAlinea(const DOMElement& element, chain& text, bool rtf) {
    if (!rtf && !text.IsEmpty()) {
        text += '\n';
    }
    // Pushed before the group is opened, because GetRtfTabStops reads the top of the stack.
    const bool pushed = PushTabStops(element);
    if (rtf) {
        text += '{' + GetRtfTabStops();
        if (const std::optional<chain> indent = ReadAttribute(&element, u"inspring", false)) {
            // An indent of 50 tenths of a millimetre becomes "\li283".
            text += "\\li" + std::to_string(Twips(indent->ToDouble()));
        }
    }
    for (const DOMElement* piece = element.getFirstElementChild(); piece; piece = piece->getNextElementSibling()) {
        if (IsOneOf(*piece, kAlineaPieces)) {
            Join(text, ReadInlineText(piece, rtf));
        }
    }
    if (rtf) {
        text += '}';
    }
    if (pushed) {
        PopTabStops();
    }
}

// Returns the text of an element with br, tab, em, sub and sup resolved; null gives an empty text.
// Only direct child nodes are looked at, and the result for RTF is a group with the current tab
// stops.
chain CVunLvRSXImpDriver::ReadInlineText(const DOMElement* element, bool rtf) {
    if (!element) {
        return {};
    }
    chain content;
    // Walks nodes and not just elements, because text and markup alternate and their order must be
    // kept.
    for (const DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() == DOMNode::TEXT_NODE || node->getNodeType() == DOMNode::CDATA_SECTION_NODE) {
            AppendCollapsed(content, ContentOf(*node), rtf);
        } else if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
            const auto& child = static_cast<const DOMElement&>(*node);
            if (VunXmlHasLocalName(child, u"br")) {
                content += rtf ? "\\par " : "\n";
            } else if (VunXmlHasLocalName(child, u"tab")) {
                content += rtf ? "\\tab " : " ";
            } else if (VunXmlHasLocalName(child, u"em") || VunXmlHasLocalName(child, u"sub") ||
                       VunXmlHasLocalName(child, u"sup")) {
                // Keeps the text and drops the formatting: "m" with a sup of "3" gives "m3".
                AppendCollapsed(content, ContentOf(child), rtf);
            } else {
                // The text inside such an element doesn't enter the result; its name is reported
                // instead.
                NameUnread(child, true);
            }
        }
    }
    // Only the whole text loses its outer blanks, and the blanks at its line ends.
    chain text;
    bool first = true;
    // In RTF a break is "\par " and not '\n', so the whole content is one line here and only its
    // outer blanks go.
    for (const std::string_view line : Split(content.View(), '\n')) {
        text += first ? "" : "\n";
        text += Trimmed(line, " ");
        first = false;
    }
    text = chain(Trimmed(text.View(), " "));
    return rtf ? '{' + GetRtfTabStops() + text + '}' : text;
}

// Appends an element of a tender form as an RTF group and calls itself for list items. Each level
// can push its own tab stops, which end with its group.
void CVunLvRSXImpDriver::ReadRtfText(const DOMElement* element, chain& text) {
    if (!element) {
        return;
    }
    const bool pushed = PushTabStops(*element);
    text += '{' + GetRtfTabStops();
    for (const DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() == DOMNode::TEXT_NODE || node->getNodeType() == DOMNode::CDATA_SECTION_NODE) {
            AppendCollapsed(text, ContentOf(*node), true);
            continue;
        }
        if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
            continue;
        }
        const auto& child = static_cast<const DOMElement&>(*node);
        if (VunXmlHasLocalName(child, u"sup") || VunXmlHasLocalName(child, u"sub") ||
            VunXmlHasLocalName(child, u"em")) {
            AppendCollapsed(text, ContentOf(child), true);
        } else if (VunXmlHasLocalName(child, u"br")) {
            text += "\\par ";
        } else if (VunXmlHasLocalName(child, u"tab")) {
            text += "\\tab ";
        } else if (VunXmlHasLocalName(child, u"lijst.eenvoudig")) {
            // Each item becomes a nested group followed by a paragraph end. Other children of the
            // list are passed over.
            for (const DOMElement* item = child.getFirstElementChild(); item; item = item->getNextElementSibling()) {
                if (VunXmlHasLocalName(*item, u"lijst.item.eenvoudig")) {
                    ReadRtfText(item, text);
                    text += "\\par ";
                }
            }
        } else if (VunXmlHasLocalName(child, u"tabel.aanduiding") || VunXmlHasLocalName(child, u"tabel.eenvoudig") ||
                   VunXmlHasLocalName(child, u"tabel.voettekst")) {
            // A table leaves a visible notice in the text, so the reader of the LV learns that
            // something was left out at this place.
            text +=
                "\\par ACHTUNG: Die Datei enthält an dieser Stelle eine Tabelle, die jedoch nicht dargestellt "
                "werden kann!\\par\\par "_ansi;
        } else if (VunXmlHasLocalName(child, u"alinea.inschrijvingsdocument")) {
            // The alinea closes its own group, so its paragraph end has to be added outside it.
            ReadAlinea(child, text, true);
            text += "\\par ";
        } else {
            NameUnread(child, true);
        }
    }
    text += '}';
    if (pushed) {
        PopTabStops();
    }
}

// Returns whether anything was pushed. The caller must keep the result and call PopTabStops only
// if it is true, or the stack loses the stops of an outer level.
bool CVunLvRSXImpDriver::PushTabStops(const DOMElement& element) {
    const std::optional<chain> stops = ReadAttribute(&element, u"tabposities", false);
    if (stops) {
        m_tabStops.push_back(*stops);
    }
    return stops.has_value();
}

void CVunLvRSXImpDriver::PopTabStops() {
    // Calling pop_back on an empty vector would be undefined behaviour.
    if (!m_tabStops.empty()) {
        m_tabStops.pop_back();
    }
}

// L100;R200 gives \tx567\tqr\tx1134 and a blank: the positions are in tenths of a millimetre.
chain CVunLvRSXImpDriver::GetRtfTabStops() const {
    // Without tab stops not even the closing blank is returned, since there is no control word for
    // it to end.
    if (m_tabStops.empty()) {
        return {};
    }
    chain words;
    // Only the innermost stops count; they replace those of outer elements and are not merged with
    // them.
    for (CVunIterTokensOfString tokens(m_tabStops.back(), ';'); tokens; ++tokens) {
        const chain token(Trimmed(tokens.GetToken().View(), " "));
        if (token.IsEmpty()) {
            continue;
        }
        std::string_view control;
        // The first letter gives the alignment. In RTF the alignment word must stand before the
        // \tx it applies to: "D50" gives "\tqdec\tx283". A token with another letter is skipped,
        // as the continue belongs to the loop.
        switch (token.View().front()) {
            case 'D': control = "\\tqdec\\tx"; break;
            case 'L': control = "\\tx"; break;
            case 'R': control = "\\tqr\\tx"; break;
            default: continue;
        }
        words += chain(control) + std::to_string(Twips(VunStrToInt(token.View().substr(1))));
    }
    // The blank ends the last control word. Without it, a text starting with "2" after "\tx567"
    // would be read as the position 5672.
    return words + ' ';
}
