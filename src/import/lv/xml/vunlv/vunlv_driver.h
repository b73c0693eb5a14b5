// Reads LVs and trade documents of the suite's own XML format into the LV model.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include "framework/xml/tree/xml_spool.h"
#include "framework/xml/tree/xml_tree.h"
#include "lvmodel/driver/import_driver.h"

// A file under the root VUNLV is validated against the schema; the same content under _VUNLV is read unchecked.
// The elements are handed out in the order of the file; a group's level follows from its nesting. The parse keeps
// the file's content in a spool, and each element handed out is built from there with what it holds, so that memory
// does not grow with the file.
class CVunLvXmlImpDriver final : public CVunLvImpDriver {
public:
    explicit CVunLvXmlImpDriver(std::string_view name);
    ~CVunLvXmlImpDriver() override;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override;

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadGruppe(CVunLvGruppe& group) override;
    bool ReadHinweistext(CVunLvHinweistext& note) override;
    bool ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) override;
    bool ReadPosition(CVunLvPosition& position) override;
    bool ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) override;
    bool ReadUB(CVunLvUB& subDescription) override;

private:
    using Element = CVunXmlElement;
    enum class Content { None, Lv, Ww };
    enum class Kennung { Own = 0, Hagebau = 1, Erfasst = 2, Excel = 3 };
    struct Parse;

    // The root name of the file, or nothing when it has no root in the format's namespace. With `plainRefuses`, a
    // plain start with a root of another namespace is refused without Xerces, which would name nothing for it.
    std::optional<std::u16string> ProbeRoot(const std::filesystem::path& path, bool* hasDoctype = nullptr,
                                            bool plainRefuses = false);
    void Release();
    // Says what the element walked to is; nullopt for one that is only passed through.
    std::optional<LvElement> Classify(std::u16string_view name);
    // The level of the element walked to.
    int GetLevel() const;
    // The element at the place with what it holds, in `tree`; null where the spool cannot be read.
    const Element* Take(CVunXmlSpool::Place place, CVunXmlTreeBuilder& tree, CVunXmlSpool::Walk* along = nullptr);
    // Whether the element taken last came with all it holds: none of its elements is left for a reader of its own.
    bool TakenWhole() const;
    const CVunXmlSpool& Spool() const;

    // ---- value readers (vunlv_values.cpp) ----
    void Missing(std::u16string_view name);
    const Element* FindChild(const Element* parent, std::u16string_view name, bool mandatory = false);
    chain ReadText(const Element* parent, std::u16string_view name, bool mandatory = false);
    chain ReadAttribute(const Element& element, std::u16string_view name, bool mandatory = false);
    LvNumber ReadNumber(const Element* parent, std::u16string_view name, bool mandatory = false);
    int ReadInt(const Element* parent, std::u16string_view name, bool mandatory = false);
    LvDateTime ReadDate(const Element* parent, std::u16string_view name, bool withDate, bool withTime);
    void ReadFlag(const Element* parent, std::u16string_view name, bool& flag);
    LvAddress ReadAddress(const Element* parent, std::u16string_view name);
    LvSums ReadSums(const Element* parent, std::u16string_view name);
    // mode 1: the container is the short text, 2: the long text, 3: it has `kurztext` and `langtext`.
    void ReadFormattedText(const Element* container, LvText& text, LvTextContext context, int mode);
    void ReadDescription(const Element* element, LvDescription& description, LvTextContext context);
    LvOzValue ReadOz(const Element& parent, bool isPosition);
    void ReadKinds(const Element& parent, LvAusfArt& ausfArt, LvBedarfArt* bedarfArt);
    void OzError(std::string_view text);

    // ---- the header (vunlv_header.cpp) ----
    bool ReadHeaderParts(CVunLvHeader& header);
    bool ReadKennung(CVunLvHeader& header);
    void ReadSource(CVunLvHeader& header);
    void ReadProject(CVunLvHeader& header);
    void ReadLvInfo(CVunLvHeader& header);
    void ReadWwInfo(CVunLvHeader& header);
    LvOzMask DeriveOzMask();
    bool ReadMaterialPosition(CVunLvPosition& position);
    bool ReadPositionValues(CVunLvPosition& position);

    std::unique_ptr<Parse> m_parse;
    const Element* m_root = nullptr;
    const Element* m_content = nullptr;
    CVunXmlSpool::Place m_contentPlace = CVunXmlSpool::kNowhere;
    Content m_contentKind = Content::None;
    std::optional<CVunXmlSpool::Walk> m_walker;
    const Element* m_current = nullptr;
    long long m_elementTotal = 0;
    long long m_elementsVisited = 0;

    Kennung m_kennung = Kennung::Own;
    LvOzMask m_ozMask;
    LvOzValue m_lastGroupOz;
    int m_materialCounter = 0;
    bool m_noMissingMessages = false;
    bool m_noOzMessages = false;
    bool m_fillGroupLevels = false;
    std::u16string m_lines[2];  // of the parts of the text read last, kept for their room
};

std::unique_ptr<CVunLvImpDriver> CreateVunXmlImpDriver(std::string_view name);

// Xerces' validating parse of a file under the root VUNLV into `sink`, as the driver reads a file that the plain
// reader leaves to it (loading the module that does it): the number of its errors and warnings, or -1 where it yields
// no document.
int VunLvReadChecked(const std::filesystem::path& path, CVunXmlEventSink& sink);
