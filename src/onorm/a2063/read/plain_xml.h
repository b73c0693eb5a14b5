// Reads the common kind of file into the tree without Xerces: UTF-8, no document type and no processing
// instructions, with prefixes that it binds as Xerces binds them and of the schema instance only where the schemas
// lie. It builds the tree that Xerces' parse without a schema builds from such a file, in a fraction of its time, but
// for the layout before the first child of the groups, positions and their lists, which no reader takes.
//
// Whatever lies outside that kind, and every fault, it leaves to Xerces, which then reads the file as it always did
// and names what it finds: the result is then false, and the builder holds nothing of use.
#pragma once

#include <filesystem>

#include "framework/xml/tree/xml_tree.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace onorm_xml {

// Where an element lies in the file, from its start tag to the end of its end tag.
struct PlainXmlPart {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// With `onPart`, the properties of each position (a `pos-eigenschaften` that is not empty) go into the tree without
// their content, which is checked as the rest but not kept: the file's bulk is read again, one position at a time,
// as its properties are read. `onPart` is told each such element and where it lies.
using PlainXmlParts = std::function<void(const CVunXmlElement& element, PlainXmlPart part)>;

// A position's properties of the common shape, as most files have them: values that are a text alone, one kind of
// position, a price, no links, and texts of any content. They are read without a tree, but for the texts, which go
// into the tree under the element of the properties, alone.
struct PlainProperties {
    enum Value : std::uint8_t {
        kStichwortKurz,
        kStichwortLuecke,
        kStichwort,
        kHerkunftskennzeichen,
        kEinheit,
        kWesentlichePosition,
        kGarantierteAngebotssumme,
        kTeilangebotskennzeichen,
        kLeistungsteil,
        kTeilsummenkennzeichen,
        kLvmenge,
        kNichtangeboten,
        kPospreis,
        kUstkennzeichen,
        kPreisanteil1,  // of the price
        kPreisanteil2,
        kGesamt,
        kZz,  // of the kind
        kVariantennummer,
        kValueCount
    };
    enum Text : std::uint8_t { kLangtext, kNotiz, kKommentar, kTextCount };
    enum Kind : std::uint8_t { kNoKind, kNormal, kVariant, kChoice, kEventual };

    bool Has(Value value) const { return (present >> value & 1) != 0; }
    // Empty where it is not there.
    std::u16string_view Get(Value value) const {
        return Has(value) ? std::u16string_view(text).substr(at[value], size[value]) : std::u16string_view();
    }
    void Set(Value value, std::u16string_view of) {
        present |= std::uint32_t{1} << value;
        at[value] = static_cast<std::uint32_t>(text.size());
        size[value] = static_cast<std::uint32_t>(of.size());
        text += of;
    }
    void Clear() {
        read = false;
        present = 0;
        text.clear();
        texts = {};
        textCount = 0;
        hasLinks = hasKinds = hasKind = hasPrice = false;
        kind = kNoKind;
    }

    bool read = false;  // in this shape
    std::uint32_t present = 0;
    std::array<std::uint32_t, kValueCount> at{};
    std::array<std::uint32_t, kValueCount> size{};
    std::u16string text;
    std::array<const CVunXmlElement*, kTextCount> texts{};
    std::array<const CVunXmlElement*, kTextCount> textOrder{};  // as the file has them
    std::size_t textCount = 0;
    bool hasLinks = false;  // without any link
    bool hasKinds = false;  // the element of the kinds, with one kind at most
    bool hasKind = false;
    bool hasPrice = false;
    Kind kind = kNoKind;
};

// The names of the elements and attributes of the trees that it builds are its own: it outlives those trees.
class PlainXmlReader {
public:
    PlainXmlReader();
    ~PlainXmlReader();
    PlainXmlReader(const PlainXmlReader&) = delete;
    PlainXmlReader& operator=(const PlainXmlReader&) = delete;

    bool ReadFile(const std::filesystem::path& file, CVunXmlTreeBuilder& tree, const PlainXmlParts& onPart = {});
    // One element read again, from its bytes, into a new tree of the builder under `under` (see NewTree), in the
    // namespace `uri` that it inherits. The bytes are the reader's while it reads them. With `shape`, a position's
    // properties of the common shape go there, and the tree holds the element alone with their texts; `shape`
    // holds nothing where they are of another shape, and the tree holds them whole.
    bool ReadPart(std::string& bytes, const CVunXmlElement* under, const char16_t* uri, CVunXmlTreeBuilder& tree,
                  PlainProperties* shape = nullptr);

private:
    class Reader;
    std::unique_ptr<Reader> m_reader;
};

}  // namespace onorm_xml
