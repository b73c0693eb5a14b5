/*
 * Turns markup already in the writer's form into nodes of a tree, and keeps the content of texts
 * as runs of bytes where it can. `AppendInWrittenForm` first reads the whole markup into tokens
 * and then hands them to `Builder`, so a refusal leaves the tree untouched. The builder walks the
 * tokens from sibling to sibling and makes either nodes or a run for each content.
 * `UnfoldKeptText` goes the other way and parses the runs back into nodes. Tokens hold offsets
 * into the markup they were read from, so the two must be used together.
 */
#include "platform/gaeb/syntax/xml_kept_text.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/gaeb/gaeb_node.h"
#include "platform/gaeb/syntax/xml_kept_tokens.h"
#include "platform/gaeb/syntax/xml_order.h"
#include "platform/gaeb/syntax/xml_reader.h"

namespace gaeb {
namespace {

using kept::Content;
using kept::Kind;
using kept::ReadingRoom;
using kept::ReadTokens;
using kept::Reference;
using kept::ReferenceAt;
using kept::Token;
using kept::WrittenReference;

std::string Unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // An `&` that begins no known reference is copied as it stands. In `a&amp;b` the reference
        // at 1 has length 5, so `at` moves to 5 and the loop's step takes it to `b` at 6.
        if (const Reference reference = text[at] == '&' ? ReferenceAt(text, at) : Reference(); reference.length > 0) {
            plain += reference.character;
            at += reference.length - 1;
        } else {
            plain += text[at];
        }
    }
    return plain;
}

// Builds nodes from tokens that are already paired. It keeps references to the tokens and the
// room, and a view of the markup, so these must outlive it.
class Builder {
public:
    Builder(std::string_view markup, const std::vector<Token>& tokens, ReadingRoom& room)
        : m_markup(markup), m_tokens(tokens), m_room(room) {}

    // A top element of the element's own name fills it: its attributes take the place of those of that name.
    void Fill(pugi::xml_node element, const Token& top, std::size_t first, std::size_t last) {
        ForEachAttribute(top.Attributes(), [&](const std::string& name, const std::string& value) {
            // Removing before appending avoids a second attribute of the same name. Attributes
            // that the markup does not name stay on the element.
            element.remove_attribute(name.c_str());
            element.append_attribute(name.c_str()).set_value(value.c_str());
        });
        AppendContent(element, top.name, first, last, top.content);
    }

    // The content of `parent`: tokens from `first` up to `last`.
    void AppendContent(pugi::xml_node parent, std::string_view parentName, std::size_t first, std::size_t last,
                       const Content& content) {
        // `AppendRun` reads the tokens at `first` and `last - 1`, so an empty range must not get
        // that far.
        if (first == last) {
            return;
        }
        const bool isText = content.holdsText || IsTextName(parentName);
        // A run cannot be sorted by the writer, so a parent whose children have an order to keep
        // gets nodes, as does content that may not stand in a run.
        if (isText && content.mayBeRun &&
            (IsTextName(parentName) ? TextKeepsOrder(parentName) : KeepsOrder(parentName))) {
            AppendRun(parent, first, last, content.asWritten);
            return;
        }
        m_builtTextNodes = m_builtTextNodes || isText;
        for (std::size_t index = first; index < last; index = Next(index)) {
            const Token& token = m_tokens[index];
            if (token.kind == Kind::Characters) {
                parent.append_child(pugi::node_pcdata).set_value(Unescaped(Bytes(token)).c_str());
                continue;
            }
            // The name is a view into the markup with no null at its end, while pugixml takes a C
            // string here; hence the copy.
            pugi::xml_node element = parent.append_child(std::string(token.name).c_str());
            AppendAttributes(element, token.Attributes());
            if (token.takenWhole) {
                AppendWholeContent(element, token, m_tokens[token.match]);
            } else if (token.kind == Kind::Start) {
                // For `<a></a>` the match is the very next token, so the range is empty and no
                // child is made.
                AppendContent(element, token.name, index + 1, token.match, token.content);
            }
        }
    }

private:
    // The writer keeps the order of the children of an element without a row, and of all below.
    static bool KeepsOrder(std::string_view name) {
        return !FindChildOrder(name, false) && !FindChildOrder(name, true);
    }

    // The same for a text of the writer's (`DetailTxt`, `OutlTxt`): the order table does not change.
    static bool TextKeepsOrder(std::string_view name) {
        // Looked up once and then reused. Any name but `DetailTxt` gets the answer for `OutlTxt`,
        // so ask only about names that `IsTextName` accepts.
        static const bool detail = KeepsOrder("DetailTxt");
        static const bool outline = KeepsOrder("OutlTxt");
        return name == "DetailTxt" ? detail : outline;
    }

    // The content of a text, which was read without keeping its tokens: mostly a run of its bytes as they stand.
    void AppendWholeContent(pugi::xml_node element, const Token& start, const Token& end) {
        const std::string_view bytes = m_markup.substr(start.end, end.begin - start.end);
        if (bytes.empty()) {
            return;
        }
        if (start.content.mayBeRun && start.content.asWritten && TextKeepsOrder(start.name)) {
            element.append_child(pugi::node_pi).set_value(bytes.data(), bytes.size());
            return;
        }
        // Read once already, so the levels are known to be few enough.
        std::vector<Token>& tokens = m_room.textTokens;
        // Goes into `textTokens` because the builder is still walking the room's other tokens.
        // With `takeTextsWhole` false no token is marked as taken whole, so the builder below does
        // not come back here and overwrite them.
        const std::optional<Content> content =
            ReadTokens(bytes, start.name, std::numeric_limits<int>::max(), false, tokens, m_room.open, {}, {});
        // The new tokens count their offsets from the start of `bytes`, so they need a builder
        // over `bytes` rather than over the full markup.
        Builder(bytes, tokens, m_room).AppendContent(element, start.name, 0, tokens.size(), *content);
        m_builtTextNodes = true;
    }

    std::string_view Bytes(const Token& token) const { return m_markup.substr(token.begin, token.end - token.begin); }

    std::size_t Next(std::size_t index) const {
        // A start with index 2 and match 5 leads to 6, past all it contains; characters or an
        // empty element lead to the next token.
        return (m_tokens[index].kind == Kind::Start ? m_tokens[index].match : index) + 1;
    }

    // Mostly the markup as it stands; else what the writer makes of it.
    void AppendRun(pugi::xml_node parent, std::size_t first, std::size_t last, bool asWritten) const {
        pugi::xml_node run = parent.append_child(pugi::node_pi);
        if (asWritten) {
            // Tokens lie end to end in the markup, so one copy covers the range.
            const std::size_t begin = m_tokens[first].begin;
            run.set_value(m_markup.data() + begin, m_tokens[last - 1].end - begin);
            return;
        }
        std::string written;
        written.reserve(m_tokens[last - 1].end - m_tokens[first].begin);
        // A text taken whole has no tokens for its content, but it also bars its parent from being
        // a run, so no bytes are missed here.
        for (std::size_t index = first; index < last; ++index) {
            const Token& token = m_tokens[index];
            if (token.empty) {
                // `<span></span>` loses the `>` of its start tag and becomes `<span/>`.
                AppendWritten(Bytes(token).substr(0, token.end - token.begin - 1), token.kind, written);
                written += "/>";
                ++index;  // its end
            } else {
                AppendWritten(Bytes(token), token.kind, written);
            }
        }
        run.set_value(written.data(), written.size());
    }

    // Each reference as the writer writes its character.
    static void AppendWritten(std::string_view bytes, Kind kind, std::string& written) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            if (const Reference reference = bytes[at] == '&' ? ReferenceAt(bytes, at) : Reference();
                reference.length > 0) {
                const std::string_view asWritten = WrittenReference(reference.character, kind != Kind::Characters);
                // An empty answer means that the character itself is written in place of its
                // reference.
                written += asWritten.empty() ? std::string_view(&reference.character, 1) : asWritten;
                at += reference.length - 1;
            } else {
                written += bytes[at];
            }
        }
    }

    // ` name="value"` each; the value holds no quote of its own.
    template <typename Take>
    static void ForEachAttribute(std::string_view attributes, const Take& take) {
        // Relies on the form the scanner has checked: one blank, no space around `=`, double
        // quotes. In ` id="x"` the `=` is at 3 and the closing quote at 6, which gives `id` and
        // `x`, and 7 characters are removed.
        while (!attributes.empty()) {
            const std::size_t equals = attributes.find('=');
            const std::size_t close = attributes.find('"', equals + 2);
            take(std::string(attributes.substr(1, equals - 1)),
                 Unescaped(attributes.substr(equals + 2, close - equals - 2)));
            attributes.remove_prefix(close + 1);
        }
    }

    static void AppendAttributes(pugi::xml_node element, std::string_view attributes) {
        ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
            element.append_attribute(name.c_str()).set_value(value.c_str());
        });
    }

    std::string_view m_markup;
    const std::vector<Token>& m_tokens;
    ReadingRoom& m_room;

public:
    // Whether the content of a text became nodes rather than a run.
    bool BuiltTextNodes() const { return m_builtTextNodes; }

private:
    bool m_builtTextNodes = false;
};

// Gathers the runs in document order before anything changes, since `UnfoldKeptText` removes the
// very nodes this walk steps over.
void CollectRuns(pugi::xml_node node, std::vector<pugi::xml_node>& runs) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (IsKeptText(child)) {
            runs.push_back(child);
        } else {
            CollectRuns(child, runs);
        }
    }
}

}  // namespace

bool IsKeptText(pugi::xml_node node) {
    return node.type() == pugi::node_pi && *node.name() == '\0';
}

bool AppendInWrittenForm(std::string_view markup, pugi::xml_node into, int maxLevels, WrittenTexts written,
                         AllTextsWritten all, bool* textNodes) {
    const std::string_view name = into.name();
    // Keeps its memory from call to call on the same thread. The tokens in it are good only until
    // the next reading.
    thread_local ReadingRoom room;
    const std::vector<Token>& tokens = room.tokens;
    const std::optional<Content> top = ReadTokens(markup, name, maxLevels, true, room.tokens, room.open, written, all);
    if (!top) {
        return false;
    }
    Builder builder(markup, tokens, room);
    const auto fills = [&](const Token& token) { return token.kind != Kind::Characters && token.name == name; };
    const auto built = [&] {
        // Written on success alone; after a false return the caller's flag has its old value.
        if (textNodes) {
            *textNodes = builder.BuiltTextNodes();
        }
        return true;
    };
    // Empty markup has no tokens and ends here with success and nothing appended, so `front()`
    // below has a token to return.
    if (std::ranges::none_of(tokens, fills)) {
        builder.AppendContent(into, name, 0, tokens.size(), *top);
        return built();
    }
    // Of the elements of its own name, only one that is all the markup is filled in here.
    const Token& first = tokens.front();
    // `<p>x</p>` gives three tokens with the match at 2, and `<p/>` gives one token and 0; in both
    // cases `last + 1` equals the number of tokens. Anything beside the element makes them differ.
    const std::size_t last = first.kind == Kind::Start ? first.match : 0;
    if (!fills(first) || last + 1 != tokens.size()) {
        return false;
    }
    // For `<p/>` this makes the range 1 to 1, which is empty, instead of 1 to 0.
    builder.Fill(into, first, 1, std::max<std::size_t>(last, 1));
    return built();
}

void UnfoldKeptText(pugi::xml_node top) {
    std::vector<pugi::xml_node> runs;
    CollectRuns(top, runs);
    for (const pugi::xml_node run : runs) {
        pugi::xml_document fragment;
        const pugi::xml_node parsed = fragment.append_child("text");
        ParseXmlFragment(run.value(), parsed, kGaebMaxDepth);
        for (const pugi::xml_node child : parsed.children()) {
            // The fragment owns its nodes and goes at the end of each round, so they are copied.
            // Inserting each before the run keeps their order, and the run must stay as the anchor
            // until the last is in.
            run.parent().insert_copy_before(child, run);
        }
        run.parent().remove_child(run);
    }
}

}  // namespace gaeb
