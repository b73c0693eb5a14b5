// The export context behind a handle: builds the "onlv" document from the records and writes it as it grows, beside
// the file, which it puts in place when it is closed.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/xml/stream/xml_stream.h"
#include "lvmodel/values/oz_mask.h"
#include "onorm/a2063/error_list.h"
#include "onorm/a2063/export_markup.h"

// Declared ahead because ExportText keeps a reference to the context, which in turn holds an
// ExportText by value.
struct COnrmXmlExp;

namespace onorm_xml {

// Turns long texts and preliminary remarks into the text elements of the standard, in place of the placeholder
// ("langtext" or "vorbemerkung") that the writer made for the current element.
class ExportText {
public:
    explicit ExportText(COnrmXmlExp& context) : m_context(context) {}

    bool Add(std::uint16_t sourceType, std::u16string_view text, bool more);
    // A whole plain text in Windows-1252, as Add with kTextPlain takes it converted.
    bool AddPlain(std::string_view ansi);
    // Close calls this before Reset; the other way round, text still pending would be lost.
    bool Flush();
    // Has to run before the document is released, because the target is one of its nodes.
    void Reset();
    void SetTarget(CXmlStreamDocument::Node* target) { m_target = target; }
    CXmlStreamDocument::Node* Target() const { return m_target; }

private:
    MarkupResult ConvertMarkup();
    bool CheckAdd(std::uint16_t sourceType);
    template <typename Char>
    void ConvertPlain(std::basic_string_view<Char> text);
    CXmlStreamDocument::Node* NewParagraph();
    template <typename Char>
    void AppendLines(CXmlStreamDocument::Node& parent, std::basic_string_view<Char> text);

    // The context owns this object as its member `text`, so the reference lives long enough. It
    // also stays right because the context can be neither copied nor moved: it holds unique_ptr
    // members and declares its own destructor.
    COnrmXmlExp& m_context;
    // Borrowed from the document. WriteAhead holds this node back while it is set.
    CXmlStreamDocument::Node* m_target = nullptr;
    bool m_markup = false;  // the target was taken by a markup text
    std::u16string m_pending;
    std::uint16_t m_sourceType = 0;
};

}  // namespace onorm_xml

// Between Open and Close the records build up one document, with cursors marking where the next
// ones attach. A call that cannot do its work returns false and leaves the reason in `errors`.
struct COnrmXmlExp {
    COnrmXmlExp();
    ~COnrmXmlExp();

    bool Open(const std::filesystem::path& file, std::uint16_t edition);
    bool Header(const VunOnrmXmlHeader& header);
    bool Totals(const VunOnrmXmlGesamtsumme& totals);
    bool Element(const VunOnrmXmlPosition& element);
    // Writes an id back into info when it was empty or too long; data may be null for a picture
    // that an earlier call delivered.
    bool Picture(VunOnrmXmlGrafikInfo& info, const unsigned char* data);
    // With write false the document is dropped without a commit, and the call returns true.
    bool Close(bool write);

    // ---- For the text part ----

    CXmlStreamDocument& Document() const { return *m_document; }
    std::u16string_view Namespace() const;
    CXmlStreamDocument::Node* Child(CXmlStreamDocument::Node& parent, std::u16string_view name);
    void AddMessage(std::uint16_t code, std::u16string text, const CXmlStreamDocument::Node* element = nullptr,
                    int line = 0, int column = 0);
    // Returns nothing, unlike Warning and Failure, whose constant false lets a caller report and
    // give up in one statement: return Warning(...).
    void Notice(std::u16string text, const CXmlStreamDocument::Node* element) {
        AddMessage(kCodeNotice, std::move(text), element);
    }
    bool Warning(std::u16string text) {
        AddMessage(kCodeWarning, std::move(text));
        return false;
    }
    bool Failure(std::u16string text) {
        AddMessage(kCodeError, std::move(text));
        return false;
    }

    // Neither Open nor Close empties this list, so the reason for a failed Close can still be
    // taken afterwards.
    onorm_xml::ErrorList errors;
    // Made before the members below it, which works because its constructor only stores the
    // reference. It is also destroyed after them, hence the explicit Reset in the destructor.
    onorm_xml::ExportText text{*this};

private:
    using Element_ = CXmlStreamDocument::Node;

    // Writes what no record to come can change.
    void WriteAhead();

    void ClearCursors();
    void TextElement(Element_& parent, std::u16string_view name, bool mandatory, std::u16string_view value,
                     std::size_t limit = std::u16string::npos);
    void NumberElement(Element_& parent, std::u16string_view name, int value);
    void AmountElement(Element_& parent, std::u16string_view name, bool mandatory, const VunOnrmXmlBetrag& amount);
    void DateTimeElement(Element_& parent, std::u16string_view name, bool mandatory, std::u16string_view value);
    void Attribute(Element_& element, std::u16string_view name, bool mandatory, std::u16string_view value);
    void PriceElement(Element_& parent, std::u16string_view name, const VunOnrmXmlPreis& price);
    void Sums(Element_& parent, std::u16string_view name, const VunOnrmXmlSumme& sums);
    void Firm(Element_& parent, std::u16string_view name, bool mandatory, const VunOnrmXmlFirma& firm);
    void Communication(Element_& parent, const VunOnrmXmlKommunikation& data);
    void Kenndaten(Element_& kind, const VunOnrmXmlHeader& header);
    bool Structure(Element_& kind, const VunOnrmXmlHeader& header);
    void StandardDescription(Element_& parent);
    void PriceMethod(Element_& element, std::uint16_t method);
    void FillPendingPriceMethod(std::uint16_t method);
    void OriginMark(Element_& parent, std::u16string_view mark);

    struct Numbers {
        std::u16string group;
        std::u16string basicText;
        std::u16string index;
    };
    Numbers ParseNumbers(const VunOnrmXmlPosition& element);
    // `valid` is a plain function pointer, so a lambda passed here cannot capture anything.
    void CheckNumber(std::u16string_view number, std::u16string_view label, bool (*valid)(std::u16string_view));

    bool Group(const VunOnrmXmlPosition& element);
    bool SubGroupPosition(const VunOnrmXmlPosition& element);
    bool UngroupedPosition(const VunOnrmXmlPosition& element);
    void PositionContent(Element_& position, const VunOnrmXmlPosition& element);

    std::filesystem::path m_file;
    std::uint16_t m_edition = kOnrmXmlEdition2015;
    // Declared before m_document, whose sink writes through it; members are destroyed in reverse
    // order, so the output outlasts the document.
    std::unique_ptr<CXmlStreamFile> m_output;
    std::unique_ptr<CXmlStreamDocument> m_document;
    std::uint16_t m_lvArt = 0;
    std::uint16_t m_gliederung = 0;
    LvOzMask m_mask;

    // The cursors from here on point to nodes that m_document owns. Null means that there is no
    // such place at the moment.
    Element_* m_kindElement = nullptr;
    Element_* m_structure = nullptr;
    Element_* m_hgList = nullptr;
    Element_* m_ogList = nullptr;
    Element_* m_lgList = nullptr;
    Element_* m_ulgList = nullptr;
    Element_* m_positions = nullptr;
    Element_* m_basicText = nullptr;  // the current "grundtextnr"
    std::u16string m_basicTextNumber;
    Element_* m_ungroupedPositions = nullptr;
    Element_* m_pictureTable = nullptr;
    Element_* m_pictureLinks = nullptr;
    Element_* m_pendingPriceMethod = nullptr;
    Element_* m_lvSum = nullptr;
    Element_* m_totals = nullptr;
    std::uint16_t m_lastKind = 0;
    // Pairs of share index and VAT rate, filled by Totals: shares of 20 and 10 percent give (0,
    // 20) and (1, 10).
    std::vector<std::pair<int, double>> m_vatTable;
    // AddMessage stamps it on each message.
    std::u16string m_oz;
    // Ids as cut to 36 characters, of pictures whose data is already in the picture table of this
    // document.
    std::set<std::u16string> m_pictureIds;
};
