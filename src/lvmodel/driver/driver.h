// What LV import drivers and LV exporters have in common.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "lvmodel/values/message.h"
#include "lvmodel/values/text.h"
#include "platform/gaeb/syntax/written_texts.h"

class GtcConverterBinding;
namespace pugi {
struct xml_node_struct;
}

// The elements of an LV as a driver names them. End and Error are answers of NextElement only.
enum class LvElement : std::uint16_t {
    None = 0,
    Header = 1,
    Gruppe = 2,
    Hinweistext = 3,
    AusfBeschreibung = 4,
    Position = 5,
    ZuschlagsPosition = 6,
    UB = 7,
    End = 8,
    Error = 9,
};

// The kinds of document that a GAEB file can hold.
enum class LvDocumentKind : int { None = 0, Award = 1, Order = 2, Invoice = 3, Catalog = 4, QtyDeterm = 5 };

// Base of the registries of drivers: the settings that importers and exporters read alike.
struct CVunLvDriverLink {
    // The documents that are read or written besides LVs.
    bool acceptOrderData = false;    // phases 93 to 97
    bool acceptQtyDeterm = false;    // phase 31
    bool acceptInvoiceData = false;  // phase 89

    virtual ~CVunLvDriverLink();
};

// A named driver with its message list, the element it is working on, and the conversions between text forms.
class CVunLvDriver {
public:
    // The name is also the profile section of the driver's settings.
    explicit CVunLvDriver(std::string_view name) : m_name(name) {}
    CVunLvDriver(const CVunLvDriver&) = delete;
    CVunLvDriver& operator=(const CVunLvDriver&) = delete;
    virtual ~CVunLvDriver();

    const chain& GetName() const { return m_name; }
    // The slot it was last registered in or opened for; 0 before.
    int GetIndex() const { return m_index; }
    LvDocumentKind GetDocumentKind() const { return m_documentKind; }

    // Each is false, after the out-of-memory message, when the list cannot grow.
    bool AddMessage(const LvMessage& message);
    bool AddError(std::string_view text);
    bool AddNote(std::string_view text);
    const LvMessages& GetMessages() const { return m_messages; }

    // Names the element that later messages are about; the label is its OZ or number.
    void SetCurrentElement(LvElement kind, std::string_view label = {});
    // "Position 01.02", as messages about it begin.
    chain GetCurrentElementName() const;

    // Builds those of the wanted forms that the text lacks, from one that it has.
    void ConvertText(LvText& text, LvTextContext context, LvTextForm wanted, LvTextPart parts = LvTextPart::Both);
    // The same for a text whose markup is that of an element in a loaded pugixml tree: the other forms are read from
    // the element, which spares parsing the markup again.
    void ConvertLoadedText(LvText& text, LvTextContext context, LvTextForm wanted, pugi::xml_node_struct* element);
    // One form of a text, whichever form it has. With `formatting`, what of the text's formatting the plain form has
    // no place for.
    void MakeAsciiText(const LvText& text, LvTextContext context, LvTextPart part, chain& ascii, LvTextTokens& fields,
                       richtext::Formatting* formatting = nullptr);
    void MakeRtfText(const LvText& text, LvTextContext context, LvTextPart part, chain& rtf);
    // Both parts as RTF, from one reading of the markup.
    void MakeRtfTexts(const LvText& text, LvTextContext context, chain& shortRtf, chain& longRtf);
    // The same where it tells nothing, as each part made on its own by MakeRtfText() tells nothing either; false, and
    // nothing made, where it might tell something.
    bool MakeRtfTextsWithoutError(const LvText& text, LvTextContext context, chain& shortRtf, chain& longRtf);
    // With `written`, also where the markup holds texts in the DA XML writer's own form (see GaebNode).
    void MakeXmlText(const LvText& text, LvTextContext context, LvTextPart parts, std::string& markup,
                     std::vector<gaeb::WrittenText>* written = nullptr);

protected:
    void SetIndex(int index) { m_index = index; }
    void SetDocumentKind(LvDocumentKind kind) { m_documentKind = kind; }
    void ClearMessages() { m_messages.clear(); }

    // The kind of the object that was handled last.
    LvElement GetLastObjectKind() const { return m_lastObjectKind; }
    void SetLastObjectKind(LvElement kind) { m_lastObjectKind = kind; }

private:
    void Convert(GtcConverterBinding& converter, LvText& text, LvTextForm wanted, LvTextPart parts);
    // Adds a message about the current element when the converter has met an error.
    void TakeConverterErrors(GtcConverterBinding& converter);

    chain m_name;
    int m_index = 0;
    LvMessages m_messages;
    LvDocumentKind m_documentKind = LvDocumentKind::None;
    LvElement m_currentElement = LvElement::None;
    chain m_currentLabel;
    LvElement m_lastObjectKind = LvElement::None;
};
