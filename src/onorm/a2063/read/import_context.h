// The import context behind a handle: tests and loads a file, validates it where the schemas are at hand, and hands
// its content out record by record.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unordered_map>

#include "framework/xml/tree/xml_tree.h"
#include "lvmodel/values/oz_mask.h"
#include "onorm/a2063/error_list.h"
#include "onorm/a2063/read/plain_xml.h"
#include "onorm/a2063/read/xerces_side.h"
#include "platform/os/file_io.h"

namespace onorm_xml {

// A long text, note or comment of the element last delivered, built on demand in the form asked for.
struct TextSlot {
    const CVunXmlElement* element = nullptr;
    std::u16string text;
    std::uint16_t form = 0;  // 0 none built, else kTextMarkup or kTextPlain
    std::size_t read = 0;    // characters handed out
    int gaps = 0;

    void Reset() { *this = {}; }
};

}  // namespace onorm_xml

struct COnrmXmlImp {
    using Element = CVunXmlElement;

    ~COnrmXmlImp();

    std::uint16_t TestFile(const std::filesystem::path& file);
    bool Open(const std::filesystem::path& file);
    void Close();

    bool Header(VunOnrmXmlHeader& header);
    bool Totals(VunOnrmXmlGesamtsumme& totals) const;
    bool LbKenndaten(int which, VunOnrmXmlLbKenndaten& data);
    bool Pos(VunOnrmXmlPosition& element);
    int GetText(onorm_xml::TextSlot& slot, std::uint16_t targetType, char16_t* buffer, int size, bool more);
    bool GrafikInfo(VunOnrmXmlGrafikInfo& info, bool more);
    bool Grafik(std::u16string_view id, unsigned char* buffer, int size);

    bool IsLb() const { return m_docKind == kLvLeistungsbeschreibung; }

    // ---- Messages ----

    void AddError(const Element* element, std::u16string text, int line = 0, int column = 0);
    // The same for an element known by its name alone.
    void AddErrorIn(std::u16string_view element, std::u16string text);
    void AddWarning(std::u16string text);
    bool AddFailure(std::u16string text);

    onorm_xml::ErrorList errors;
    std::filesystem::path schemaFolder;
    onorm_xml::TextSlot slot1;  // "langtext" or "vorbemerkung"
    onorm_xml::TextSlot slot2;  // "notiz", or "kommentar" of an "onlb"

private:
    // ---- Element readers: each tells whether the child is there ----

    const Element* ChildElement(const Element* parent, std::u16string_view name, bool mandatory);
    std::u16string AttributeText(const Element* element, std::u16string_view name, bool mandatory);
    bool ReadText(const Element* parent, std::u16string_view name, bool mandatory, std::u16string& target,
                  std::size_t limit);
    bool ReadIntElement(const Element* parent, std::u16string_view name, bool mandatory, int& target, int minimum,
                        int maximum);
    bool ReadIntAttribute(const Element* element, std::u16string_view name, bool mandatory, int& target, int minimum,
                          int maximum);
    int ReadChoice(const Element* parent, std::u16string_view name, bool mandatory,
                   std::initializer_list<std::u16string_view> choices);
    bool ReadNumber(const Element* parent, std::u16string_view name, bool mandatory, VunOnrmXmlBetrag& target);
    // What the readers above check of a value that they found, by the names of its element and of the one that holds
    // it, and the message for one that they did not find.
    void TakeInt(std::u16string_view parent, std::u16string_view name, std::u16string_view value, int& target,
                 int minimum, int maximum);
    int TakeChoice(std::u16string_view parent, std::u16string_view name, std::u16string_view value,
                   std::initializer_list<std::u16string_view> choices);
    void TakeNumber(std::u16string_view parent, std::u16string_view name, std::u16string_view value,
                    VunOnrmXmlBetrag& target);
    void NameMissing(std::u16string_view parent, std::u16string_view name);
    // Of each of `names`, which the readers take once, names every child after the first, which is passed over.
    void NameRepeated(const Element* parent, std::span<const std::u16string_view> names);
    // The rate that the head defines for a position's VAT code, or a warning that it defines none.
    void SetVat(int code, VunOnrmXmlPosition& record);
    bool ReadPrice(const Element* parent, std::u16string_view name, bool mandatory, VunOnrmXmlPreis& target);
    bool ReadDate(const Element* parent, std::u16string_view name, bool mandatory, std::u16string& target,
                  bool withTime);
    void ReadFirma(const Element* parent, std::u16string_view name, bool mandatory, VunOnrmXmlFirma& target);
    void ReadCommunication(const Element* parent, VunOnrmXmlKommunikation& target);
    void ReadSums(const Element* parent, std::u16string_view name, VunOnrmXmlSumme& target);
    void ReadTotals(const Element* element);
    void ReadPriceMethod(const Element* parent);
    void ReadOriginMark(const Element* parent, std::u16string& target);
    void CollectLinks(const Element* parent);
    // False when the properties are there but cannot be read.
    bool ReadPositionProperties(const Element* position, VunOnrmXmlPosition& record);
    void ReadProperties(const Element* properties, VunOnrmXmlPosition& record);
    // The same for properties of the common shape, whose element in the tree holds their texts alone.
    void ReadProperties(const onorm_xml::PlainProperties& shape, const Element* properties, VunOnrmXmlPosition& record);
    // A position's properties with their content: the element itself, or where the tree holds it without its
    // content, the element read again from the file. Null when that fails, which is named.
    // With `shape`, properties of the common shape go there instead, and the element holds their texts alone.
    const Element* WithContent(const Element* properties, onorm_xml::PlainProperties* shape = nullptr);
    // Names each child of a position's properties that is not read, once for each name.
    void NameUnreadProperties(const Element* properties);
    // Which elements the readers took, and which they looked into: any other child of those is not read.
    void Take(const Element* parent, const Element* child);
    // At the end of the walk: names the elements of the head and the structure that were not read, once for each
    // name, with the element that holds each.
    void NameUnreadElements();
    // The elements between the stops of the walk, by name.
    const std::vector<std::u16string_view>& Containers();
    struct Unread {
        std::u16string name;
        std::u16string parent;
    };
    // Names what is not read below `parent`; with `collected`, what would be named goes there instead, to be named
    // in its place at the end.
    void NameUnreadBelow(const Element* parent, std::vector<Unread>* collected = nullptr);
    void NameUnread(std::u16string_view name, std::u16string_view parent);
    void SetOzColumns(const Element* element, std::size_t first, std::size_t width, bool withMfv);
    const Element* FindPicture(std::u16string_view id);

    // ---- Walk ----

    // Loaded and started the first time that it is needed; the failure to load it is thrown.
    onorm_xml::XercesSide& Xerces();
    // The state of a file just loaded; true.
    bool Opened();

    const Element* NextStop(const Element* from, const Element* start) const;

    // What the walk and the naming of what is not read know of an element by its name.
    enum : std::uint8_t {
        kStopName = 1,
        kOpaqueName = 2,
        kPositionPropertiesName = 4,
        kPassedOverName = 8,
        kPropertyName = 16,
        kContainerName = 32,  // once the elements between the stops are known
    };
    std::uint8_t NameClasses(const Element* element) const;
    bool Is(const Element* element, std::uint8_t classes) const { return (NameClasses(element) & classes) != 0; }
    void ForgetNames() const;
    struct KnownName {
        const char16_t* name = nullptr;
        std::size_t size = 0;
        std::uint8_t classes = 0;
    };
    static constexpr int kKnownNameBits = 8;
    mutable std::array<KnownName, std::size_t{1} << kKnownNameBits> m_knownNames{};
    mutable std::size_t m_knownCount = 0;
    int CountElements();

    std::unique_ptr<onorm_xml::XercesSide> m_xerces;
    std::unique_ptr<onorm_xml::XercesTree> m_parsed;  // a file that the plain reader left to Xerces-C
    // Reads the common file without Xerces; the names of its trees are its own, and it outlives them.
    onorm_xml::PlainXmlReader m_plain;
    std::unique_ptr<CVunXmlTreeBuilder> m_tree;  // the tree of a file read without Xerces
    // Where that tree holds a position's properties without their content: where they lie, the file open to read
    // them again, and a tree for them.
    std::vector<std::pair<const Element*, onorm_xml::PlainXmlPart>> m_parts;  // by the element
    os::Descriptor m_file;
    std::filesystem::path m_path;
    std::unique_ptr<CVunXmlTreeBuilder> m_partTree;
    int m_partTrees = 0;
    std::string m_partBytes;
    onorm_xml::PlainProperties m_shape;
    // What was not read in the properties read again, by the element that stands for them in the tree.
    std::unordered_map<const Element*, std::vector<Unread>> m_unreadInParts;
    std::vector<std::u16string_view> m_containers;
    bool m_containersKnown = false;
    const Element* m_root = nullptr;

    std::uint16_t m_docKind = 0;
    std::uint16_t m_structure = 0;
    std::uint16_t m_priceMethod = 0;
    const Element* m_kindElement = nullptr;
    const Element* m_structureElement = nullptr;
    const Element* m_walker = nullptr;  // the element last reached; null before the first
    bool m_walkEnded = false;
    LvOzMask m_mask;
    std::u16string m_oz = std::u16string(12, u' ');
    std::vector<std::u16string> m_links;
    std::size_t m_linkIndex = 0;
    VunOnrmXmlGesamtsumme m_totals;
    bool m_totalsFound = false;
    std::vector<std::pair<int, double>> m_vat;
    bool m_firstPending = false;
    std::set<std::u16string, std::less<>> m_unreadNamed;
};
