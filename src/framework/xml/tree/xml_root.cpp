/*
 * Finds the name and namespace of a document's root element from the first 16 KiB of the file,
 * without a full parser. The bytes are read into a local buffer, and a small cursor walks over the
 * declaration, the root's name and its attributes. Bind then looks up the namespace among those
 * attributes. What the cursor or Bind does not handle gives no result, so an empty answer does not
 * mean that the document is invalid.
 */
#include "framework/xml/tree/xml_root.h"

#include <fcntl.h>

#include <string_view>
#include <vector>

#include "framework/xml/stream/xml_declaration.h"
#include "platform/os/file_io.h"

namespace {

// A root's start tag longer than this is left to Xerces.
constexpr std::size_t kMaxStart = 16 * 1024;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// ASCII letters and '_' alone. The colon is left out so that QualifiedName can split at it, and a
// name with other letters gives no result.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The three views point into the text being read and are valid as long as its buffer.
struct Attribute {
    std::string_view prefix;
    std::string_view local;
    std::string_view value;
};

class Start {
public:
    explicit Start(std::string_view text) : m_text(text) {}

    std::optional<VunXmlRoot> Read() {
        if (m_text.starts_with("<?xml")) {
            const std::size_t close = m_text.find("?>");
            // The part between `<?xml` and `?>`: in `<?xml version="1.0"?>` close is 19, so 14
            // characters from index 5 are checked and reading goes on at 21.
            if (close == std::string_view::npos || !VunXmlIsPlainDeclaration(m_text.substr(5, close - 5))) {
                return std::nullopt;
            }
            m_at = close + 2;
        }
        SkipSpace();
        if (!Take('<')) {
            return std::nullopt;
        }
        std::string_view prefix;
        std::string_view local;
        // A comment, a DOCTYPE or a processing instruction before the root ends here, since '!'
        // and '?' do not start a name.
        if (!QualifiedName(prefix, local)) {
            return std::nullopt;
        }
        std::vector<Attribute> attributes;
        for (;;) {
            const bool spaced = SkipSpace();
            if (Take('>') || (Take('/') && Take('>'))) {
                break;
            }
            Attribute attribute;
            // The comma operators skip white space on both sides of '=' and drop the result, as it
            // may be there or not.
            if (!spaced || !QualifiedName(attribute.prefix, attribute.local) || (SkipSpace(), !Take('=')) ||
                (SkipSpace(), !Value(attribute.value))) {
                return std::nullopt;
            }
            attributes.push_back(attribute);
        }
        return Bind(prefix, local, attributes);
    }

private:
    bool SkipSpace() {
        const std::size_t from = m_at;
        while (m_at < m_text.size() && IsSpace(m_text[m_at])) {
            ++m_at;
        }
        return m_at > from;
    }

    bool Take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool Name(std::string_view& name) {
        const std::size_t from = m_at;
        if (m_at >= m_text.size() || !IsNameStart(m_text[m_at])) {
            return false;
        }
        while (m_at < m_text.size() && IsNameChar(m_text[m_at])) {
            ++m_at;
        }
        name = m_text.substr(from, m_at - from);
        return true;
    }

    // For `p:root` the first name moves to `prefix` and the second becomes `local`. A colon with
    // no name behind it fails.
    bool QualifiedName(std::string_view& prefix, std::string_view& local) {
        if (!Name(local)) {
            return false;
        }
        prefix = {};
        if (Take(':')) {
            prefix = local;
            return Name(local);
        }
        return true;
    }

    bool Value(std::string_view& value) {
        if (m_at >= m_text.size() || (m_text[m_at] != '"' && m_text[m_at] != '\'')) {
            return false;
        }
        const char quote = m_text[m_at++];
        const std::size_t from = m_at;
        for (; m_at < m_text.size() && m_text[m_at] != quote; ++m_at) {
            const unsigned char c = m_text[m_at];
            // Refusing '&', control characters and bytes beyond ASCII means that the value needs
            // no entity decoding, no white space normalization and no UTF-8 decoding later. The
            // unsigned type makes bytes from 0x80 up compare as large numbers.
            if (c < 0x20 || c >= 0x7F || c == '<' || c == '&') {
                return false;
            }
        }
        // The closing quote is missing, for instance because the text was cut at the size limit.
        if (m_at >= m_text.size()) {
            return false;
        }
        // The old m_at is used for the length, so the closing quote is left out of the value but
        // stepped over.
        value = m_text.substr(from, m_at++ - from);
        return true;
    }

    // Looks through the whole list, as a prefix may be used in an attribute that stands before its
    // declaration.
    static bool Declares(const std::vector<Attribute>& attributes, std::string_view prefix) {
        for (const Attribute& attribute : attributes) {
            if (attribute.prefix == "xmlns" && attribute.local == prefix) {
                return true;
            }
        }
        return false;
    }

    static std::optional<VunXmlRoot> Bind(std::string_view prefix, std::string_view local,
                                          const std::vector<Attribute>& attributes) {
        constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
        constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
        std::optional<std::string_view> bound;  // the namespace of the root's prefix, or the default one
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const Attribute& attribute = attributes[i];
            for (std::size_t j = 0; j < i; ++j) {
                // Two attributes of one local name may be one name twice, as their prefixes may be bound alike.
                if (attributes[j].local == attribute.local) {
                    return std::nullopt;
                }
            }
            const bool declaresDefault = attribute.prefix.empty() && attribute.local == "xmlns";
            const bool declaresPrefix = attribute.prefix == "xmlns";
            // A prefix cannot be bound to an empty namespace in XML 1.0, while `xmlns=""` is
            // allowed for the default one.
            if (declaresPrefix && (attribute.value.empty() || attribute.local.starts_with("xml"))) {
                return std::nullopt;
            }
            if ((declaresDefault || declaresPrefix) &&
                (attribute.value == kXmlNamespace || attribute.value == kXmlnsNamespace)) {
                return std::nullopt;
            }
            // This also turns away `xml:lang`, which is valid without a declaration; such a root
            // gets no result here.
            if (!declaresPrefix && !attribute.prefix.empty() && !Declares(attributes, attribute.prefix)) {
                return std::nullopt;
            }
            // A default declaration counts for a root without a prefix; for `p:root` it has to be
            // `xmlns:p`.
            if ((prefix.empty() && declaresDefault) ||
                (!prefix.empty() && declaresPrefix && attribute.local == prefix)) {
                bound = attribute.value;
            }
        }
        if (prefix.starts_with("xml") || (!prefix.empty() && !bound)) {
            // Prefixes of `xml` are reserved, and any other must be declared.
            return std::nullopt;
        }
        // Widening byte by byte is correct because names and values were limited to ASCII. Without
        // a declaration the namespace is empty, the same as with `xmlns=""`.
        return VunXmlRoot{.localName = std::u16string(local.begin(), local.end()),
                          .namespaceUri = bound ? std::u16string(bound->begin(), bound->end()) : std::u16string()};
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace

std::optional<VunXmlRoot> VunXmlPlainRoot(const std::filesystem::path& file) {
    const os::Descriptor descriptor = os::Descriptor::Open(file, O_RDONLY);
    if (!descriptor) {
        return std::nullopt;
    }
    std::string start(kMaxStart, '\0');
    std::size_t size = 0;
    // A read may bring less than asked for, so it is repeated until the buffer is full, the file
    // ends or an error comes. After an error, what has arrived is still examined.
    while (size < start.size()) {
        const long got = descriptor.Read(start.data() + size, start.size() - size);
        if (got <= 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    start.resize(size);
    // The result holds its own strings, so nothing points into `start` after the return.
    return Start(start).Read();
}
