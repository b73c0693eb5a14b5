/*
 * Reads a VUNLV file in one forward pass, checks it against a schema table held in memory and
 * sends its elements and texts to a sink as events. Reader::Run looks at the next bytes and picks
 * a step for text, a start tag or an end tag; a step that runs out of bytes is run again from its
 * start after Fill. Values go through CheckValue and the order of child elements through Matcher
 * when an element closes. False means that the file is left to another reader. Events may have
 * been sent by then, so the caller must discard what the sink holds.
 */
#include "import/lv/xml/vunlv/vunlv_plain_read.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/xml/stream/xml_declaration.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/richtext/byte_search.h"

using namespace std::string_view_literals;

namespace {

// The least that Fill asks the file for at a time, in bytes.
constexpr std::size_t kChunk = 256 * 1024;
// Unbounded: no file holds as many.
constexpr std::uint32_t kMany = 0xFFFFFFFF;
// The namespace that the XML standards bind to xmlns attributes; CheckAttributes reports it with
// the declaration on the root.
constexpr std::u16string_view kXmlnsUri = u"http://www.w3.org/2000/xmlns/";

// ---- The schema, as this reader checks it ----

struct SimpleType {
    // The kind decides which of the fields below count; CheckValue holds the rule for each. Id is
    // the one kind that looks beyond its own value, since it must be unique in the file.
    enum Kind : std::uint8_t { String, Normalized, Empty, Decimal, Date, DateTime, Integer, Enumeration, Id };
    Kind kind = String;
    int maxLength = -1;  // of a normalised string
    int totalDigits = 0;
    int fractionDigits = 0;  // of a decimal, which may also be empty
    std::uint32_t min = 0;
    std::uint32_t max = 0;  // of an integer
    // Views of string literals, which live as long as the program.
    std::vector<std::u16string_view> values;
};

// The type is a number in the schema's list of types, not of simple types, so a check goes through
// Type::simple first.
struct AttributeDecl {
    std::string_view name;
    int type;  // a simple type
    bool required;
};

// One node of a content model. Nodes refer to each other by number, because the vector that holds
// them moves them as it grows. An Element uses name and type, the two groups use parts; min and
// max count repetitions of the whole node.
struct Particle {
    enum Kind : std::uint8_t { Element, Sequence, Choice };
    Kind kind = Element;
    std::uint32_t min = 1;
    std::uint32_t max = 1;
    int name = -1;
    int type = -1;
    std::vector<int> parts;
};

// Simple types use the field simple; the other two use particle and children. Mixed differs from
// Elements in that text may stand between the child elements, and that text has no rule of its
// own.
struct Type {
    enum Content : std::uint8_t { Simple, Elements, Mixed };
    Content content = Simple;
    int simple = -1;    // the type of a simple content
    int particle = -1;  // of the elements held
    std::vector<AttributeDecl> attributes;
    std::vector<std::int16_t> children;  // the type of a child element by its name; -1 where the type admits none
};

// Holds names, types and particles in lists and hands out their positions as numbers. The
// constructor fills it and nothing changes it afterwards, so references to its entries stay good
// while a file is read.
class Schema {
public:
    Schema();

    const Type& TypeAt(int type) const { return m_types[static_cast<std::size_t>(type)]; }
    std::size_t TypeCount() const { return m_types.size(); }
    const SimpleType& SimpleAt(int simple) const { return m_simple[static_cast<std::size_t>(simple)]; }
    const Particle& ParticleAt(int particle) const { return m_particles[static_cast<std::size_t>(particle)]; }
    int Root() const { return m_root; }
    int RootName() const { return m_rootName; }
    // -1 for a name that no element of the schema bears.
    int NameOf(std::string_view name) const {
        const auto found = m_nameIds.find(name);
        return found == m_nameIds.end() ? -1 : found->second;
    }
    // The same, found mostly by the name's length and ends.
    int Find(std::string_view name) const {
        // Slot reads the first and last character, so an empty name must not get there.
        if (name.empty()) {
            return -1;
        }
        const int slot = m_slots[Slot(name)];
        // Several names may share a slot, and an unknown name may fall on a used one, so the text
        // is compared before the number counts. What differs goes through the map.
        if (slot >= 0 && m_nameTexts[static_cast<std::size_t>(slot)] == name) {
            return slot;
        }
        return NameOf(name);
    }
    std::string_view NameText(int name) const { return m_nameTexts[static_cast<std::size_t>(name)]; }
    const char16_t* WideName(int name) const { return m_wideTexts[static_cast<std::size_t>(name)]; }

private:
    int Name(std::string_view name);
    int Simple(SimpleType simple);
    int Normalized(int maxLength = -1) { return Simple({.kind = SimpleType::Normalized, .maxLength = maxLength}); }
    int Decimal(int total, int fraction) {
        return Simple({.kind = SimpleType::Decimal, .totalDigits = total, .fractionDigits = fraction});
    }
    int Integer(std::uint32_t min, std::uint32_t max) {
        return Simple({.kind = SimpleType::Integer, .min = min, .max = max});
    }
    int Enumeration(std::initializer_list<std::u16string_view> values) {
        return Simple({.kind = SimpleType::Enumeration, .values = values});
    }
    int SimpleContent(int simple, std::vector<AttributeDecl> attributes);
    // Declare and Define are separate so that a type can have a number before its content exists,
    // as the group that holds groups needs. Complex does both at once.
    int Declare();
    int Complex(int particle, std::vector<AttributeDecl> attributes = {}, bool mixed = false) {
        return Define(Declare(), particle, std::move(attributes), mixed);
    }
    int Define(int type, int particle, std::vector<AttributeDecl> attributes = {}, bool mixed = false);
    void Collect(Type& type, int particle);

    int E(std::string_view name, int type, std::uint32_t min = 1, std::uint32_t max = 1);
    int Group(Particle::Kind kind, std::initializer_list<int> parts, std::uint32_t min, std::uint32_t max);
    int Seq(std::initializer_list<int> parts, std::uint32_t min = 1, std::uint32_t max = 1) {
        return Group(Particle::Sequence, parts, min, max);
    }
    int Choice(std::initializer_list<int> parts, std::uint32_t min = 1, std::uint32_t max = 1) {
        return Group(Particle::Choice, parts, min, max);
    }

    std::vector<SimpleType> m_simple;
    std::vector<Type> m_types;
    std::vector<Particle> m_particles;
    // Deques, because m_nameTexts, m_wideTexts and the keys of m_nameIds point into these strings.
    // A vector would move them as it grows, and short strings keep their characters inside the
    // object.
    std::deque<std::string> m_names;
    std::deque<std::u16string> m_wideNames;
    // The same by number, as they are looked up.
    std::vector<std::string_view> m_nameTexts;
    std::vector<const char16_t*> m_wideTexts;
    std::unordered_map<std::string_view, int> m_nameIds;
    // For "oz" this is 2 * 7 + 111 * 3 + 122 * 5 + 122 = 1079, and 1079 % 509 = 61. The name must
    // not be empty.
    static std::size_t Slot(std::string_view name) {
        return (name.size() * 7 + static_cast<unsigned char>(name.front()) * 3 +
                static_cast<unsigned char>(name.back()) * 5 + static_cast<unsigned char>(name[name.size() / 2])) %
               kSlots;
    }
    static constexpr std::size_t kSlots = 509;
    std::array<int, kSlots> m_slots;
    int m_root = -1;
    int m_rootName = -1;
};

// The same name gets the same number wherever it occurs in the schema. Numbers run from 0 without
// gaps, since they are also positions in m_nameTexts and m_wideTexts.
int Schema::Name(std::string_view name) {
    if (const int known = NameOf(name); known >= 0) {
        return known;
    }
    const int id = static_cast<int>(m_names.size());
    const std::string& kept = m_names.emplace_back(name);
    // The views are taken from the kept string; the argument may be gone after the call.
    m_nameTexts.push_back(kept);
    // Widening byte by byte is right for ASCII, which the schema's names are.
    m_wideTexts.push_back(m_wideNames.emplace_back(name.begin(), name.end()).c_str());
    m_nameIds.emplace(kept, id);
    // The first name of a slot keeps it.
    if (int& slot = m_slots[Slot(kept)]; slot < 0) {
        slot = id;
    }
    return id;
}

// Each simple type is wrapped in a Type, so that elements and attributes can refer to it like any
// other. The result is the number of that wrapper.
int Schema::Simple(SimpleType simple) {
    m_simple.push_back(std::move(simple));
    Type& type = m_types.emplace_back();
    type.content = Type::Simple;
    type.simple = static_cast<int>(m_simple.size()) - 1;
    return static_cast<int>(m_types.size()) - 1;
}

int Schema::SimpleContent(int simple, std::vector<AttributeDecl> attributes) {
    // A copy and not a reference: the push_back below may move the types. The parameter is a
    // number from Simple, so the copy brings the value rule along.
    Type type = m_types[static_cast<std::size_t>(simple)];
    type.attributes = std::move(attributes);
    m_types.push_back(std::move(type));
    return static_cast<int>(m_types.size()) - 1;
}

int Schema::Declare() {
    m_types.emplace_back().content = Type::Elements;
    return static_cast<int>(m_types.size()) - 1;
}

int Schema::Define(int index, int particle, std::vector<AttributeDecl> attributes, bool mixed) {
    // The reference holds because Collect adds no types.
    Type& type = m_types[static_cast<std::size_t>(index)];
    type.content = mixed ? Type::Mixed : Type::Elements;
    type.particle = particle;
    type.attributes = std::move(attributes);
    Collect(type, particle);
    return index;
}

// Flattens the groups of a content model into the table that StartTag uses to find a child's type.
// It does not go into the types of the elements it meets, so it ends even for a type that holds
// itself. Order and number are not looked at here; that is Matcher's part when the element closes.
// A name that occurs twice in one type keeps the type entered last.
void Schema::Collect(Type& type, int index) {
    const Particle& particle = m_particles[static_cast<std::size_t>(index)];
    if (particle.kind == Particle::Element) {
        const auto name = static_cast<std::size_t>(particle.name);
        if (type.children.size() <= name) {
            type.children.resize(name + 1, -1);
        }
        type.children[name] = static_cast<std::int16_t>(particle.type);
        return;
    }
    for (const int part : particle.parts) {
        Collect(type, part);
    }
}

int Schema::E(std::string_view name, int type, std::uint32_t min, std::uint32_t max) {
    Particle& particle = m_particles.emplace_back();
    particle.kind = Particle::Element;
    particle.min = min;
    particle.max = max;
    particle.name = Name(name);
    particle.type = type;
    return static_cast<int>(m_particles.size()) - 1;
}

// The parts are finished numbers when this runs, as the nested calls are evaluated first. So
// nothing is added to m_particles while the reference is in use.
int Schema::Group(Particle::Kind kind, std::initializer_list<int> parts, std::uint32_t min, std::uint32_t max) {
    Particle& particle = m_particles.emplace_back();
    particle.kind = kind;
    particle.min = min;
    particle.max = max;
    particle.parts = parts;
    return static_cast<int>(m_particles.size()) - 1;
}

// The format's schema, VUNLV.xsd, type for type.
Schema::Schema() {
    // Must come before the first Name, which takes a slot as free only when it is negative.
    m_slots.fill(-1);
    const int ns = Normalized();
    const int ns4 = Normalized(4);
    const int ns15 = Normalized(15);
    const int ns20 = Normalized(20);
    const int ns25 = Normalized(25);
    const int ns30 = Normalized(30);
    const int ns40 = Normalized(40);
    const int ns55 = Normalized(55);
    const int ns60 = Normalized(60);
    const int ns100 = Normalized(100);
    const int guid = Normalized(36);
    const int string = Simple({.kind = SimpleType::String});
    const int empty = Simple({.kind = SimpleType::Empty});
    const int date = Simple({.kind = SimpleType::Date});
    const int dateTime = Simple({.kind = SimpleType::DateTime});
    const int id = Simple({.kind = SimpleType::Id});
    // The names give the digits in total and after the point: d5_2 admits 999.99, while 1000.00
    // has six digits and is refused.
    const int d5_2 = Decimal(5, 2);
    const int d9_6 = Decimal(9, 6);
    const int d10_2 = Decimal(10, 2);
    const int d11_3 = Decimal(11, 3);
    const int d13_0 = Decimal(13, 0);
    const int d13_2 = Decimal(13, 2);
    const int d13_3 = Decimal(13, 3);
    const int yes = Enumeration({u"Yes"});
    const int yesNo = Enumeration({u"Yes", u"No"});
    const int week = Integer(1, 53);
    // The upper bound matches CheckValue, which reads integers of up to nine digits.
    const int positive = Integer(1, 999'999'999);

    const int address =
        Complex(Seq({E("name", ns40), E("strasse", ns40), E("plz", ns20), E("ort", ns40), E("land", ns40, 0)}));
    // Text in which empty br elements may stand. It is the one mixed type here.
    const int text = Complex(Seq({E("br", empty, 0, kMany)}), {}, true);
    const int picture =
        SimpleContent(string, {{"typ", Enumeration({u"image/jpeg", u"image/gif", u"image/png"}), true}});
    const int textForm = Complex(Seq({E("text", text, 0), E("bild", picture, 0, kMany)}));
    const int formatted = Complex(Seq({E("rtf", string, 0), E("ascii", textForm, 0), E("unicode", textForm, 0)}));
    const int description = Complex(Seq({E("stlnr", ns, 0), E("kurztext", formatted, 0), E("langtext", formatted, 0)}),
                                    {{"ID", guid, false}});
    const int oz = Complex(Seq({E("formatiert", ns25)}));
    // After the sum come either a discount together with the sum after it, or a flat sum, or
    // neither. A discount followed at once by mwst is refused: the inner sequence is incomplete,
    // so the optional choice takes nothing and the discount is left over.
    const int sums = Complex(Seq({
        E("summe", d13_2),
        Choice({Seq({Choice({E("nachlass_proz", d9_6), E("nachlass_abs", d13_2)}), E("summe_nach_nachlass", d13_2)}),
                E("summe_pauschal", d13_2)},
               0),
        E("mwst", d5_2, 0),
        E("mwst_betrag", d13_2, 0),
        E("summe_brutto", d13_2, 0),
    }));
    const int groupKind = Complex(Choice({E("kein_alternativ", empty), E("grund", empty), E("alternativ", empty)}));
    // Two independent choices in a fixed order: none, either one, or both may be there.
    const int positionKind = Complex(Seq({
        Choice({E("kein_alternativ", empty), E("grund", empty), E("alternativ", empty)}, 0),
        Choice({E("kein_bedarf", empty), E("bedarf_ohne_gb", empty), E("bedarf_mit_gb", empty)}, 0),
    }));
    const int shareName = SimpleContent(
        ns20, {{"typ", Enumeration({u"Wages", u"Materials", u"Plant", u"Miscellaneous", u"Unknown"}), false}});
    const int discount = Complex(Seq({
        E("typ", Enumeration({u"info"}), 0),
        E("teilmenge", d10_2, 0),
        E("rabattschwelle", d10_2, 0),
        E("name", ns, 0),
        Choice({E("nachlass_proz", d9_6), E("nachlass_abs", d13_2), E("zuschlag_proz", d9_6), E("zuschlag_abs", d13_2),
                E("multiplikator", d9_6)}),
    }));
    const int cashDiscount = Complex(Seq({Choice({E("tage", positive), E("datum", date)}), E("skonto_proz", d9_6)}));
    const int source =
        Complex(Seq({E("datei", ns, 0), E("erstellt_am", dateTime, 0), E("typ", ns, 0), E("progsystem", ns, 0)}));
    const int project = Complex(Seq({
        E("name", ns60, 0),
        E("bezeichnung", ns100, 0),
        E("beschreibung", formatted, 0),
        E("waehrung", ns4, 0),
        E("eroeffnungstermin", dateTime, 0),
        E("auftraggeber", address, 0),
        E("auftraggeber_dvnr", ns60, 0),
        E("auftraggeber_vergabenr", ns60, 0),
        E("auftragsnr", ns20, 0),
        E("baubeginn", date, 0),
        E("bauende", date, 0),
        E("baustelle", address, 0),
    }));
    const int preamble = Complex(Seq({E("kurztext", formatted, 0), E("langtext", formatted, 0)}));

    const int lvInfo = Complex(Seq({
        E("lvname", ns20),
        E("lvbezeichnung", ns60),
        E("lvdatum", date, 0),
        E("ozmaske", Complex(Seq({E("gaeb90", ns)}))),
        Seq({E("anz_epanteile", Enumeration({u"0", u"1", u"2", u"3", u"4", u"5", u"6"})),
             E("bez_epanteil1", shareName, 0), E("bez_epanteil2", shareName, 0), E("bez_epanteil3", shareName, 0),
             E("bez_epanteil4", shareName, 0), E("bez_epanteil5", shareName, 0), E("bez_epanteil6", shareName, 0)},
            0),
        E("zeiteinheit", ns20, 0),
        E("summen", sums, 0),
    }));
    const int note = Complex(Seq({E("beschreibung", description, 0)}), {{"id", id, true}});
    const int execution =
        Complex(Seq({E("nr", Integer(0, 9999)), E("bezeichnung", ns55), E("beschreibung", description, 0, kMany)}),
                {{"id", id, true}});
    // The shares of the unit price stand in an optional sequence that begins with ep, so here they
    // cannot occur without it. In a position each of them is optional by itself.
    const int subDescription = Complex(Seq({
        E("nr", Integer(1, 99)),
        E("beschreibung", description, 0),
        E("menge", d11_3, 0),
        E("einheit", ns4, 0),
        E("freie_menge", yes, 0),
        E("ep_aufgliederung", yesNo, 0),
        Seq({E("ep", d13_3), E("ep_anteil1", d13_3, 0), E("ep_anteil2", d13_3, 0), E("ep_anteil3", d13_3, 0),
             E("ep_anteil4", d13_3, 0), E("ep_anteil5", d13_3, 0), E("ep_anteil6", d13_3, 0)},
            0),
    }));
    const int position = Complex(Seq({
        E("oz", oz),
        E("art", positionKind, 0),
        E("beschreibung", description, 0),
        E("menge", d11_3, 0),
        E("einheit", ns4, 0),
        E("freie_menge", yes, 0),
        E("ep_aufgliederung", yesNo, 0),
        E("ep", d13_3, 0),
        E("ep_anteil1", d13_3, 0),
        E("ep_anteil2", d13_3, 0),
        E("ep_anteil3", d13_3, 0),
        E("ep_anteil4", d13_3, 0),
        E("ep_anteil5", d13_3, 0),
        E("ep_anteil6", d13_3, 0),
        E("nachlass_proz", d9_6, 0),
        E("gb", d13_2, 0),
        E("zeitansatz", d13_2, 0),
        E("zubezuschlagen", yes, 0),
        E("pauschal", yesNo, 0),
        E("unterbeschreibung", subDescription, 0, kMany),
    }));
    const int surchargeList = Complex(Seq({E("oz", oz), E("teilmenge", d11_3, 0)}));
    const int surcharge = Complex(Seq({
        E("oz", oz),
        E("art", positionKind, 0),
        E("beschreibung", description, 0),
        E("zuschlagsart", Enumeration({u"Kennzeichen", u"LVGruppe", u"Liste"})),
        E("zuschlagsliste", surchargeList, 0, kMany),
        E("zuschlag_summe", d13_2, 0),
        E("zuschlag_proz", d9_6, 0),
        E("nachlass_proz", d9_6, 0),
        E("gb", d13_2, 0),
    }));
    const int list = Complex(Choice({E("hinweistext", note), E("ausfbeschreibung", execution), E("position", position),
                                     E("zuschlagsposition", surcharge)},
                                    0, kMany));
    // A group may hold groups, so its number is needed inside its own content. Until Define runs,
    // the type has no particle.
    const int group = Declare();
    // What a group and the lv itself may hold: any mix of notes, descriptions and groups, or one
    // list, or nothing. Each call builds particles of its own, while the types inside are shared.
    const auto body = [&] {
        return Choice({Choice({E("hinweistext", note), E("ausfbeschreibung", execution), E("gruppe", group)}, 1, kMany),
                       E("positionsliste", list)},
                      0);
    };
    Define(group,
           Seq({E("oz", oz), E("bezeichnung", formatted), E("art", groupKind, 0), E("summen", sums, 0), body()}));
    const int lv = Complex(Seq({
        E("dp", Enumeration({u"80", u"81", u"82", u"83", u"84", u"85", u"86", u"87"})),
        E("lvinfo", lvInfo),
        body(),
    }));

    const int wwInfo = Complex(Seq({
        E("anfrageart", Enumeration({u"project-inquires", u"immediate needs", u"exhibition"}), 0),
        E("anfrage_nr", ns15, 0),
        E("angebots_nr", ns15, 0),
        E("submissionstermin", date, 0),
        E("lieferart", Enumeration({u"fixed", u"delivery", u"collection", u"way"}), 0),
        Choice({E("lieferwoche", week), E("liefertermin", dateTime)}, 0),
        E("preisbindung", date, 0),
        E("versandart", ns30, 0),
        Choice({E("rueckgabedatum", date), E("rueckgabewoche", week)}, 0),
        E("nachlass", discount, 0, kMany),
        E("mwst", d5_2, 0),
        E("Skonto", cashDiscount, 0, 3),
        E("kunde", address, 0),
        E("kunden_nr", ns20, 0),
        E("lieferant", address, 0),
        E("lieferanten_nr", ns20, 0),
        E("lieferort", address, 0),
    }));
    const int material = Complex(Seq({
        E("id", id),
        E("art", Enumeration({u"normal", u"alternativ", u"bedarf"}), 0),
        E("typ", Enumeration({u"jumbo-main", u"jumbo-sub", u"articel-main", u"lump"}), 0),
        E("beschreibung", description, 0),
        E("menge", d11_3, 0),
        E("einheit", ns4, 0),
        E("brutto_einzelpreis", d10_2, 0),
        E("netto_preis", d10_2, 0),
        E("preisbasis", d10_2, 0),
        E("ame", ns, 0),
        E("nachlass", discount, 0, kMany),
        E("mwst", d5_2, 0),
        E("preiskz", ns, 0),
        E("lvoz", ns, 0, kMany),
        E("lieferkz",
          Enumeration({u"no supply", u"addition", u"change", u"alternate", u"delivered partly, more follows",
                       u"delivered partly, more not applicable"}),
          0),
        E("ean", d13_0, 0),
        E("artikelnr", ns15, 0),
        E("artikelnr_kunde", ns15, 0),
        E("lagerware", yesNo, 0),
        E("lieferort", address, 0, kMany),
        E("versandart", ns, 0),
        E("terminart", Enumeration({u"fixed"}), 0),
        Choice({E("lieferwoche", week), E("liefertermin", dateTime)}, 0),
    }));
    const int ww = Complex(Seq({
        E("dp", Enumeration({u"93", u"94", u"96", u"97"})),
        E("wwinfo", wwInfo),
        E("material_position", material, 0, kMany),
    }));

    m_root = Complex(Seq({
        E("kennung", ns),
        E("progsystem", ns),
        E("progmodul", ns, 0),
        E("quelle", source, 0),
        E("projekt", project),
        E("vorbemerkung", preamble, 0, kMany),
        Choice({E("lv", lv), E("ww", ww)}),
    }));
    // No content model names the root as a child, so its name is entered here; otherwise Find
    // would not know it.
    m_rootName = Name("VUNLV");
}

const Schema& TheSchema() {
    // Built at the first call and shared by later reads. C++ runs the initialisation of a local
    // static once even with several threads.
    static const Schema schema;
    return schema;
}

// ---- Content models ----

// Matches the children's names against a particle, each part taking as many as it can: no part gives back what it
// took. That finds every arrangement that a schema without ambiguity admits, and never one that it does not; what it
// misses is left to Xerces.
class Matcher {
public:
    Matcher(const Schema& schema, std::span<const std::uint16_t> names) : m_schema(schema), m_names(names) {}

    // For a position holding oz and menge, oz takes the first name, art and beschreibung take
    // none, menge takes the second and the rest take none: both names are used, so it matches.
    // With menge before oz, the required oz fails at once. Names left over at the end are a
    // mismatch too.
    bool MatchesAll(int particle) {
        m_at = 0;
        return Match(particle) && m_at == m_names.size();
    }

private:
    bool Match(int index) {
        const Particle& particle = m_schema.ParticleAt(index);
        std::uint32_t count = 0;
        if (particle.kind == Particle::Element) {
            // Takes repeated names up to max, even where a later part could have used one of them.
            while (count < particle.max && m_at < m_names.size() && m_names[m_at] == particle.name) {
                ++m_at;
                ++count;
            }
            return count >= particle.min;
        }
        while (count < particle.max) {
            const std::size_t before = m_at;
            if (!Once(particle)) {
                // A sequence that failed halfway may have moved on; the names it took must be free
                // for the next part.
                m_at = before;
                break;
            }
            ++count;
            // A round that took nothing would repeat without end in sight under kMany, so the loop
            // stops here.
            if (m_at == before) {
                // What matches nothing once matches nothing as often as it must.
                count = std::max<std::uint32_t>(count, particle.min);
                break;
            }
        }
        return count >= particle.min;
    }

    bool Once(const Particle& particle) {
        if (particle.kind == Particle::Sequence) {
            for (const int part : particle.parts) {
                if (!Match(part)) {
                    return false;
                }
            }
            return true;
        }
        // The first choice that takes something; else one that matches without.
        const std::size_t before = m_at;
        bool matchesNothing = false;
        for (const int part : particle.parts) {
            // Each alternative starts at the same place, whatever the one before it took.
            m_at = before;
            if (Match(part)) {
                if (m_at > before) {
                    return true;
                }
                matchesNothing = true;
            }
        }
        m_at = before;
        return matchesNothing;
    }

    const Schema& m_schema;
    std::span<const std::uint16_t> m_names;
    std::size_t m_at = 0;
};

// ---- Values ----

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The number of the digits at `from`, which must be `count` digits.
bool Digits(std::u16string_view text, std::size_t from, std::size_t count, int& value) {
    // The length is checked here, so callers may ask for digits beyond the end of the text.
    if (from + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!IsDigit(text[i])) {
            return false;
        }
        value = value * 10 + (text[i] - u'0');
    }
    return true;
}

// YYYY-MM-DD of a year from 1 to 9999, without a zone.
bool IsDate(std::u16string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    // The separators and the month are tested before the line that uses the month as an index.
    if (text.size() < 10 || !Digits(text, 0, 4, year) || text[4] != u'-' || !Digits(text, 5, 2, month) ||
        text[7] != u'-' || !Digits(text, 8, 2, day) || year == 0 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024-02-29 passes with 28 + 1 days. 1900-02-29 does not, as 1900 divides by 100 but not by
    // 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsDateTime(std::u16string_view text) {
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Exactly 19 characters, such as 2024-05-31T08:30:00. Fractions of a second, a time zone and
    // the hour 24 do not fit, and a file with them is left to the other reader.
    return text.size() == 19 && IsDate(text.substr(0, 10)) && text[10] == u'T' && Digits(text, 11, 2, hour) &&
           text[13] == u':' && Digits(text, 14, 2, minute) && text[16] == u':' && Digits(text, 17, 2, second) &&
           hour < 24 && minute < 60 && second < 60;
}

// An optional minus, digits, and a point with digits after it; every digit written counts, whatever its place.
bool IsDecimal(std::u16string_view text, int totalDigits, int fractionDigits) {
    // With 5 digits in total and 2 after the point, "-12.50" has 2 + 2 digits and passes. "5.",
    // ".5" and "+5" fail for want of digits after the point, for want of digits before it, and for
    // the plus.
    std::size_t at = !text.empty() && text[0] == u'-' ? 1 : 0;
    const std::size_t integerStart = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    const std::size_t integer = at - integerStart;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == u'.') {
        const std::size_t fractionStart = ++at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
        }
        fraction = at - fractionStart;
        if (fraction == 0) {
            return false;
        }
    }
    return at == text.size() && integer > 0 && fraction <= static_cast<std::size_t>(fractionDigits) &&
           integer + fraction <= static_cast<std::size_t>(totalDigits);
}

// Letters of ASCII, digits, and no sign, blank or other character.
bool IsPlainName(std::u16string_view text) {
    if (text.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        // Digits, hyphens and points are taken, but not as the first character.
        if (!letter && (i == 0 || !(IsDigit(c) || c == u'-' || c == u'.'))) {
            return false;
        }
    }
    return true;
}

// ---- The file ----

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

constexpr bool IsNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Indexed by the unsigned byte. The colon and the bytes from 0x80 on are absent, so that a name
// scan stops at them and a prefixed or non-ASCII name is noticed.
constexpr std::array<bool, 256> kNameChar = [] {
    std::array<bool, 256> name{};
    for (int c = 0; c < 256; ++c) {
        name[c] = IsNameStart(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    return name;
}();

// The bytes of text that stand for themselves: ASCII but markup, references, the bracket that may end a section and
// control characters other than the tab and the line feed.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[c] = c != '<' && c != '&' && c != ']';
    }
    plain['\n'] = plain['\t'] = true;
    return plain;
}();

// The end of the run of bytes at `p` that kPlain takes.
const char* PlainRunEnd(const char* p, const char* end) {
    // The vector test and the byte test below must pick out the same bytes, those for which kPlain
    // is false. If they differed, the end found would depend on how the text falls into blocks.
    const std::string_view text(p, static_cast<std::size_t>(end - p));
    return p + richtext::FindByte(
                   text, 0,
                   [](auto bytes) {
#if defined(__SSE2__)
                       // Below the blank as signed bytes: the controls and every byte of a longer character.
                       const __m128i controls = _mm_andnot_si128(richtext::BytesEqualTo(bytes, '\t', '\n'),
                                                                 _mm_cmplt_epi8(bytes, _mm_set1_epi8(' ')));
                       return _mm_or_si128(controls, richtext::BytesEqualTo(bytes, '<', '&', ']'));
#else
                       return bytes;
#endif
                   },
                   [](char c) { return !kPlain[static_cast<unsigned char>(c)]; });
}

// The end of the white space at `p`.
const char* SpaceEnd(const char* p, const char* end) {
    const std::string_view text(p, static_cast<std::size_t>(end - p));
    return p + richtext::FindByte(
                   text, 0,
                   [](auto bytes) {
#if defined(__SSE2__)
                       // Flips the mask of white space, as the search is for the first byte that
                       // is none.
                       return _mm_xor_si128(richtext::BytesEqualTo(bytes, ' ', '\n', '\r', '\t'),
                                            _mm_set1_epi8(static_cast<char>(0xFF)));
#else
                       return bytes;
#endif
                   },
                   [](char c) { return !IsSpace(c); });
}

// Appends bytes of ASCII.
void AppendAscii(std::u16string& out, const char* from, const char* to) {
    const std::size_t had = out.size();
    // The room is made first, since the widening writes through a bare pointer.
    out.resize(had + static_cast<std::size_t>(to - from));
    WidenAscii(from, to, out.data() + had);
}

// What a step found: it took what it read, it needs more of the file, or the file is not one for this reader.
enum class Step { kTaken, kMore, kLeave };

// Reads one file, once: the open elements, the ids and the end flag are not reset. Steps work on
// pointers into m_buffer and report how far they got in m_taken; Run then moves m_at. As a step
// that answers kMore is run again from m_at, it must leave behind nothing that would count twice.
class Reader {
public:
    Reader(const Schema& schema, CVunXmlEventSink& sink) : m_schema(schema), m_sink(sink) {}

    bool Read(const std::filesystem::path& path) {
        m_file = os::Descriptor::Open(path, O_RDONLY);
        // An empty file ends here too, as Fill finds nothing.
        if (!m_file || !Fill()) {
            return false;
        }
        if (Rest().starts_with("\xEF\xBB\xBF"sv)) {
            // The byte order mark is no white space, and Text would refuse the file for it.
            m_at += 3;
        }
        return Run();
    }

private:
    // The children of the open elements share one stack, m_children. An element's part begins at
    // its own mark; closing the element cuts the stack back to that mark, so its parent's list
    // ends with the closed element's name again.
    struct Open {
        int type;
        int name;
        std::size_t children;  // where its children's names begin in m_children
    };

    // The view is good until the next Fill, which moves the bytes and may move the buffer.
    std::string_view Rest() const { return std::string_view(m_buffer.data() + m_at, m_end - m_at); }
    bool Fill();
    bool Run();

    Step Declaration();
    Step Text();
    Step StartTag();
    Step EndTag();
    // Ends the element open last, whose content must be complete. An empty element's start was its end.
    bool Close(bool isEmpty = false);

    // One character of text at `p` into `out`, with line ends as one line feed.
    Step Character(const char*& p, const char* end, std::u16string& out);
    Step Reference(const char*& p, const char* end, std::u16string& out);
    // The text up to the next markup, appended to `out`.
    Step TextRun(const char* p, const char* end, std::u16string& out, std::size_t& taken);

    bool CheckAttributes(const Type& type, std::size_t count);
    bool CheckValue(const SimpleType& simple, std::u16string& value);
    // Whether the children's names are an arrangement that the type admits.
    bool Admits(int type, std::span<const std::uint16_t> children);
    // False for an id that the file has used before.
    bool NewId(std::u16string_view id) { return m_ids.emplace(id).second; }

    const Schema& m_schema;
    CVunXmlEventSink& m_sink;
    os::Descriptor m_file;
    std::string m_buffer;  // read up to m_end
    std::size_t m_end = 0;
    std::size_t m_at = 0;
    bool m_atEnd = false;
    std::size_t m_taken = 0;  // by the step last run

    bool m_rootDone = false;
    std::vector<Open> m_open;
    std::vector<std::uint16_t> m_children;
    // By type, the arrangements of children last found admitted: most elements of a type hold the same few.
    static constexpr std::size_t kAdmitted = 4;
    struct Admitted {
        std::array<std::vector<std::uint16_t>, kAdmitted> names;
        std::size_t count = 0;  // of the names kept
    };
    std::vector<Admitted> m_admitted;
    std::u16string m_text;
    std::u16string m_value;  // of the element of simple content that is open
    std::unordered_set<std::u16string> m_ids;

    std::vector<std::string_view> m_attributeNames;
    std::vector<std::u16string> m_values;
    std::vector<CVunXmlEventSink::AttributeInput> m_attributes;
    std::vector<std::u16string> m_attributeTexts;
};

// What is left goes to the front, and the room behind it is read into: it grows only for a step longer than it.
bool Reader::Fill() {
    if (m_atEnd) {
        return false;
    }
    const std::size_t left = m_end - m_at;
    // Source and target may overlap, hence memmove.
    std::memmove(m_buffer.data(), m_buffer.data() + m_at, left);
    m_at = 0;
    m_end = left;
    // Asks for at least as much as is left. With 300 KB left of one long step, 300 KB more are
    // read, so the unread part doubles each time and scanning it again from its start stays cheap.
    const std::size_t chunk = std::max(kChunk, left);
    if (m_buffer.size() < left + chunk) {
        m_buffer.resize(left + chunk);
    }
    const std::int64_t count = m_file.Read(m_buffer.data() + left, chunk);
    if (count < 0) {
        return false;
    }
    m_end = left + static_cast<std::size_t>(count);
    // Fewer bytes than asked for mean the end of the file.
    m_atEnd = static_cast<std::size_t>(count) < chunk;
    // True also when nothing new came but bytes are left: the step then runs once more with
    // m_atEnd set and decides for good.
    return count > 0 || left > 0;
}

bool Reader::Run() {
    bool first = true;
    for (;;) {
        const std::string_view rest = Rest();
        if (rest.empty()) {
            if (m_atEnd || !Fill()) {
                // A read error leaves m_atEnd false, so it does not pass for the end of the file.
                // A file whose root was never closed fails as well.
                return m_rootDone && m_atEnd;
            }
            continue;
        }
        // Stays like this for what no branch below takes: comments, CDATA sections, document
        // types, processing instructions, and an XML declaration that does not open the file.
        Step step = Step::kLeave;
        m_taken = 0;
        if (rest[0] != '<') {
            step = Text();
        } else if (rest.size() < 9 && !m_atEnd) {
            // The tests that follow look at up to six bytes, which must not be judged by a
            // beginning that was cut off. At the end of the file a shorter rest goes on to them.
            step = Step::kMore;
        } else if (rest.starts_with("</"sv)) {
            step = EndTag();
        } else if (first && rest.starts_with("<?xml"sv) && rest.size() > 5 && IsSpace(rest[5])) {
            step = Declaration();
        } else if (rest.size() > 1 && rest[1] != '!' && rest[1] != '?') {
            step = StartTag();
        }
        if (step == Step::kLeave || (step == Step::kMore && !Fill())) {
            return false;
        }
        if (step == Step::kTaken) {
            m_at += m_taken;
            // White space before the declaration is a step too, so a declaration after it is
            // refused, as XML demands.
            first = false;
        }
    }
}

// Version 1.0, UTF-8 or no encoding named, and standalone or not.
Step Reader::Declaration() {
    const std::string_view rest = Rest();
    const std::size_t close = rest.find("?>");
    if (close == std::string_view::npos) {
        // The search for the end of the declaration is given up after 4096 bytes, rather than
        // reading on through the file.
        return m_atEnd || rest.size() > 4096 ? Step::kLeave : Step::kMore;
    }
    if (!VunXmlIsPlainDeclaration(rest.substr(5, close - 5))) {
        return Step::kLeave;
    }
    m_taken = close + 2;
    return Step::kTaken;
}

// On kMore and kLeave both p and out are as they were; the callers count on that only for the
// single character, not for the run it is part of.
Step Reader::Character(const char*& p, const char* end, std::u16string& out) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
        if (c == '\r') {
            // The line feed of a pair may be the first byte of the next chunk. Deciding now would
            // turn one line end into two.
            if (p + 1 == end && !m_atEnd) {
                return Step::kMore;
            }
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
            out += u'\n';
            return Step::kTaken;
        }
        if (c < 0x20 && c != '\t' && c != '\n') {
            return Step::kLeave;
        }
        out += static_cast<char16_t>(c);
        ++p;
        return Step::kTaken;
    }
    // The shortest form of a character of the first plane and no surrogate; characters beyond it count twice in
    // the length of a value, and are left to Xerces.
    std::size_t length = 0;
    char32_t value = 0;
    // 0xC0 and 0xC1 could only begin a character that has a shorter form, so they are left out.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        value = c & 0x0F;
    } else {
        return Step::kLeave;
    }
    if (static_cast<std::size_t>(end - p) < length) {
        return m_atEnd ? Step::kLeave : Step::kMore;
    }
    // For the bytes C3 BC the first gives 3, and 3 << 6 | 0x3C is 0xFC, the letter ü.
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80) {
            return Step::kLeave;
        }
        value = value << 6 | (next & 0x3F);
    }
    // Refuses three-byte forms of values below 0x800, the surrogates, and 0xFFFE and 0xFFFF, which
    // XML does not allow.
    if (value < (length == 2 ? 0x80U : 0x800U) || (value >= 0xD800 && value <= 0xDFFF) || value > 0xFFFD) {
        return Step::kLeave;
    }
    out += static_cast<char16_t>(value);
    p += length;
    return Step::kTaken;
}

Step Reader::Reference(const char*& p, const char* end, std::u16string& out) {
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    // Ten characters hold the longest reference taken: three for the opening with x, six digits
    // and the semicolon.
    const std::size_t semicolon = rest.substr(0, 10).find(';');
    if (semicolon == std::string_view::npos) {
        return rest.size() < 10 && !m_atEnd ? Step::kMore : Step::kLeave;
    }
    const std::string_view name = rest.substr(1, semicolon - 1);
    char32_t value = 0;
    if (name == "lt"sv) {
        value = '<';
    } else if (name == "gt"sv) {
        value = '>';
    } else if (name == "amp"sv) {
        value = '&';
    } else if (name == "quot"sv) {
        value = '"';
    } else if (name == "apos"sv) {
        value = '\'';
    } else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Six digits at most, so the value cannot overflow before its range is checked.
        if (digits.empty() || digits.size() > 6) {
            return Step::kLeave;
        }
        for (const char d : digits) {
            const int digit = d >= '0' && d <= '9'          ? d - '0'
                              : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                            : -1;
            if (digit < 0) {
                return Step::kLeave;
            }
            // The digits E4 give 14 * 16 + 4 = 228, the letter ä.
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        const bool isChar = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                            (value >= 0xE000 && value <= 0xFFFD);
        if (!isChar) {
            return Step::kLeave;
        }
    } else {
        return Step::kLeave;
    }
    // A carriage return written as a reference stays one; the joining of line ends applies to
    // characters that stand in the file itself.
    out += static_cast<char16_t>(value);
    p += semicolon + 1;
    return Step::kTaken;
}

// The position moves through p, and taken is set on success alone. After kMore or kLeave, out may
// hold part of the run, which the caller has to drop.
Step Reader::TextRun(const char* p, const char* end, std::u16string& out, std::size_t& taken) {
    const char* begin = p;
    while (p < end && *p != '<') {
        if (kPlain[static_cast<unsigned char>(*p)]) {
            const char* run = p;
            p = PlainRunEnd(p, end);
            AppendAscii(out, run, p);
            continue;
        }
        Step step = Step::kTaken;
        if (*p == '&') {
            step = Reference(p, end, out);
        } else if (*p == ']') {
            // Three bytes are needed to tell a lone bracket from the end mark of a section, which
            // XML forbids in text.
            if (end - p < 3 && !m_atEnd) {
                return Step::kMore;
            }
            if (end - p >= 3 && p[1] == ']' && p[2] == '>') {
                return Step::kLeave;
            }
            out += u']';
            ++p;
        } else {
            step = Character(p, end, out);
        }
        if (step != Step::kTaken) {
            return step;
        }
    }
    // The run may go on in the next chunk, so it is read again as a whole. That way the text
    // between two tags comes out in one piece.
    if (p == end && !m_atEnd) {
        return Step::kMore;
    }
    taken = static_cast<std::size_t>(p - begin);
    return Step::kTaken;
}

Step Reader::Text() {
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    // Outside the root the content counts as Elements, so only white space passes there.
    const int type = m_open.empty() ? -1 : m_open.back().type;
    const Type::Content content = type < 0 ? Type::Elements : m_schema.TypeAt(type).content;
    if (content == Type::Elements) {
        // Only white space, which Xerces leaves out between elements, and before and after the document element.
        const char* p = SpaceEnd(begin, end);
        if (p == end && !m_atEnd) {
            return Step::kMore;
        }
        if (p < end && *p != '<') {
            return Step::kLeave;
        }
        m_taken = static_cast<std::size_t>(p - begin);
        return Step::kTaken;
    }
    std::size_t taken = 0;
    if (content == Type::Mixed) {
        // Mixed text has no value rule and goes to the sink at once. Text of a simple type is
        // gathered in m_value instead, because Close must check it, and may change it, before the
        // sink gets it.
        m_text.clear();
        if (const Step step = TextRun(begin, end, m_text, taken); step != Step::kTaken) {
            return step;
        }
        if (!m_text.empty()) {
            m_sink.Characters(m_text, false);
        }
    } else {
        // What a step that needs more of the file appended is taken again.
        const std::size_t had = m_value.size();
        if (const Step step = TextRun(begin, end, m_value, taken); step != Step::kTaken) {
            m_value.resize(had);
            return step;
        }
    }
    m_taken = taken;
    return Step::kTaken;
}

// Scans the tag up to its end before it looks up the type, sends the event or opens the element.
// Until then a lack of bytes can still answer kMore, and the repeated run starts with empty lists.
Step Reader::StartTag() {
    if (m_rootDone) {
        // A document has one root; a second one is not well formed.
        return Step::kLeave;
    }
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    const char* p = begin + 1;
    // A name of the schema's: ASCII without a prefix.
    const auto name = [&](std::string_view& taken) {
        const char* start = p;
        if (p == end) {
            return Step::kMore;
        }
        if (!IsNameStart(static_cast<unsigned char>(*p))) {
            return Step::kLeave;
        }
        while (++p < end && kNameChar[static_cast<unsigned char>(*p)]) {
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        if (*p == ':') {
            return Step::kLeave;
        }
        taken = std::string_view(start, static_cast<std::size_t>(p - start));
        return Step::kTaken;
    };
    std::string_view elementName;
    if (const Step step = name(elementName); step != Step::kTaken) {
        return step;
    }
    m_attributeNames.clear();
    std::size_t count = 0;
    bool isEmpty = false;
    for (;;) {
        const char* spaceStart = p;
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        if (*p == '>' || *p == '/') {
            if (*p == '/') {
                if (p + 1 == end) {
                    return m_atEnd ? Step::kLeave : Step::kMore;
                }
                if (p[1] != '>') {
                    return Step::kLeave;
                }
                isEmpty = true;
                ++p;
            }
            ++p;
            break;
        }
        // XML wants white space before each attribute, also after the quote that ends the one
        // before.
        if (p == spaceStart) {
            return Step::kLeave;
        }
        std::string_view attribute;
        if (const Step step = name(attribute); step != Step::kTaken) {
            return step;
        }
        // XML allows an attribute once in a tag. CheckAttributes relies on this when it counts the
        // required ones.
        if (std::ranges::count(m_attributeNames, attribute) > 0) {
            return Step::kLeave;
        }
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        if (*p != '=') {
            return Step::kLeave;
        }
        ++p;
        while (p < end && IsSpace(*p)) {
            ++p;
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        const char quote = *p;
        if (quote != '"' && quote != '\'') {
            return Step::kLeave;
        }
        ++p;
        // Strings from earlier tags are reused for their room; count says how many belong to this
        // one.
        if (m_values.size() <= count) {
            m_values.resize(count + 1);
        }
        std::u16string& value = m_values[count];
        value.clear();
        // Values with references or white space other than blanks are normalised in ways left to Xerces.
        while (p < end && *p != quote) {
            if (*p == '<' || *p == '&' || *p == '\t' || *p == '\n' || *p == '\r') {
                return Step::kLeave;
            }
            if (const Step step = Character(p, end, value); step != Step::kTaken) {
                return step;
            }
        }
        if (p == end) {
            return m_atEnd ? Step::kLeave : Step::kMore;
        }
        ++p;
        // A view into m_buffer, good for this step, as nothing in it calls Fill.
        m_attributeNames.push_back(attribute);
        ++count;
    }

    const int id = m_schema.Find(elementName);
    int type = -1;
    if (m_open.empty()) {
        // An unknown name has the number -1, which is never the root's, so it gets no type.
        type = id == m_schema.RootName() ? m_schema.Root() : -1;
    } else {
        const Type& parent = m_schema.TypeAt(m_open.back().type);
        // An element of simple type holds no elements. The table of children ends at the highest
        // name that the type knows, so a larger number is refused like an entry of -1.
        if (parent.content == Type::Simple || id < 0 || static_cast<std::size_t>(id) >= parent.children.size()) {
            return Step::kLeave;
        }
        type = parent.children[static_cast<std::size_t>(id)];
    }
    if (type < 0 || !CheckAttributes(m_schema.TypeAt(type), count)) {
        return Step::kLeave;
    }
    // Without prefixes the qualified and the local name are the same.
    const char16_t* wide = m_schema.WideName(id);
    m_sink.StartElement(wide, wide, vunlv::kNamespace.data(), m_attributes, isEmpty);
    if (!m_open.empty()) {
        // Entered before the mark for the new element is taken below, so that the name belongs to
        // the parent's children and not to its own.
        m_children.push_back(static_cast<std::uint16_t>(id));
    }
    m_open.push_back({type, id, m_children.size()});
    m_value.clear();
    // An empty element meets the same checks as one with an end tag. An empty ep passes, since a
    // decimal may be empty; an empty dp fails, since no value of its list is empty.
    if (isEmpty && !Close(true)) {
        return Step::kLeave;
    }
    m_taken = static_cast<std::size_t>(p - begin);
    return Step::kTaken;
}

// The attributes that the type declares, each of a valid value, those it requires among them, and the namespace of
// the document element declared on it alone. What they are for the sink goes into m_attributes.
bool Reader::CheckAttributes(const Type& type, std::size_t count) {
    m_attributes.clear();
    // Counted down for each required attribute met; what is left over at the end is missing.
    std::size_t required = 0;
    for (const AttributeDecl& declared : type.attributes) {
        required += declared.required ? 1 : 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = m_attributeNames[i];
        std::u16string& value = m_values[i];
        if (m_attributeTexts.size() <= i) {
            m_attributeTexts.resize(i + 1);
        }
        std::u16string& wide = m_attributeTexts[i];
        wide.assign(name.begin(), name.end());
        if (name == "xmlns"sv) {
            // The root is not yet on the stack while its attributes are checked, so an empty stack
            // means that this is the root.
            if (!m_open.empty() || value != vunlv::kNamespace) {
                return false;
            }
            m_attributes.push_back({.qualified = wide.c_str(),
                                    .local = wide.c_str(),
                                    .uri = kXmlnsUri.data(),
                                    .value = value.c_str(),
                                    .specified = true});
            continue;
        }
        const auto declared = std::ranges::find(type.attributes, name, &AttributeDecl::name);
        if (declared == type.attributes.end() ||
            !CheckValue(m_schema.SimpleAt(m_schema.TypeAt(declared->type).simple), value)) {
            return false;
        }
        required -= declared->required ? 1 : 0;
        m_attributes.push_back({.qualified = wide.c_str(),
                                .local = wide.c_str(),
                                .uri = nullptr,
                                .value = value.c_str(),
                                .specified = true});
    }
    // The root's type declares no attributes, so for it a list with an entry means that the
    // namespace was declared. Without it the file is refused.
    return required == 0 && (!m_open.empty() || !m_attributes.empty());
}

// May change the value and may record an id, so it must run once for each value. Blanks around
// dates and numbers are not trimmed: such a value fails here, and the file is left to the other
// reader.
bool Reader::CheckValue(const SimpleType& simple, std::u16string& value) {
    switch (simple.kind) {
        case SimpleType::String: return true;
        case SimpleType::Normalized:
            // The caller's string is changed, so the sink receives the normalised text. The length
            // stays the same, as each character is replaced by one blank.
            std::ranges::replace_if(
                value, [](char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; }, u' ');
            return simple.maxLength < 0 || value.size() <= static_cast<std::size_t>(simple.maxLength);
        case SimpleType::Empty: return value.empty();
        case SimpleType::Decimal: return value.empty() || IsDecimal(value, simple.totalDigits, simple.fractionDigits);
        // IsDate looks at the first ten characters only, hence the test of the length.
        case SimpleType::Date: return value.size() == 10 && IsDate(value);
        case SimpleType::DateTime: return IsDateTime(value);
        case SimpleType::Integer: {
            // Nine digits fit into 32 bits, so the sum below cannot overflow. Leading zeros are
            // taken, signs are not.
            if (value.empty() || value.size() > 9 || !std::ranges::all_of(value, IsDigit)) {
                return false;
            }
            std::uint32_t number = 0;
            for (const char16_t c : value) {
                number = number * 10 + static_cast<std::uint32_t>(c - u'0');
            }
            return number >= simple.min && number <= simple.max;
        }
        case SimpleType::Enumeration:
            return std::ranges::find(simple.values, std::u16string_view(value)) != simple.values.end();
        // The name is tested first, so that only a well-formed id is recorded.
        case SimpleType::Id: return IsPlainName(value) && NewId(value);
    }
    return false;
}

Step Reader::EndTag() {
    const char* begin = m_buffer.data() + m_at;
    const char* end = m_buffer.data() + m_end;
    const char* p = begin + 2;
    while (p < end && kNameChar[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    // The first character needs no check of its own, as the whole name is compared with the open
    // element's.
    const std::string_view name(begin + 2, static_cast<std::size_t>(p - begin - 2));
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    if (p == end) {
        return m_atEnd ? Step::kLeave : Step::kMore;
    }
    // Close comes last, because it sends an event and takes the element off the stack; by then the
    // tag must be known to be whole and to fit.
    if (*p != '>' || m_open.empty() || name != m_schema.NameText(m_open.back().name) || !Close()) {
        return Step::kLeave;
    }
    m_taken = static_cast<std::size_t>(p + 1 - begin);
    return Step::kTaken;
}

bool Reader::Close(bool isEmpty) {
    // A copy, since the entry is removed below.
    const Open open = m_open.back();
    const Type& type = m_schema.TypeAt(open.type);
    if (type.content == Type::Simple) {
        if (!CheckValue(m_schema.SimpleAt(type.simple), m_value)) {
            return false;
        }
        // An empty value sends no text event.
        if (!m_value.empty()) {
            m_sink.Characters(m_value, false);
        }
        m_value.clear();
    } else {
        // The part of the stack above the mark holds this element's direct children, as deeper
        // ones were cut off when their parents closed.
        const std::span<const std::uint16_t> children(m_children.data() + open.children,
                                                      m_children.size() - open.children);
        if (!Admits(open.type, children)) {
            return false;
        }
        m_children.resize(open.children);
    }
    if (!isEmpty) {
        m_sink.EndElement();
    }
    m_open.pop_back();
    // Once the last element is closed, StartTag refuses another and Run may end with success.
    m_rootDone = m_open.empty();
    return true;
}

bool Reader::Admits(int type, std::span<const std::uint16_t> children) {
    if (m_admitted.empty()) {
        m_admitted.resize(m_schema.TypeCount());
    }
    Admitted& admitted = m_admitted[static_cast<std::size_t>(type)];
    // The counter runs on past the number of places, so it is capped here.
    const std::size_t kept = std::min(admitted.count, kAdmitted);
    for (std::size_t i = 0; i < kept; ++i) {
        if (std::ranges::equal(admitted.names[i], children)) {
            return true;
        }
    }
    // A mismatch is not remembered, since it ends the reading of the file.
    if (!Matcher(m_schema, children).MatchesAll(m_schema.TypeAt(type).particle)) {
        return false;
    }
    // The places are reused in turn: the fifth arrangement of a type finds the counter at 4 and
    // replaces the one in place 0.
    admitted.names[admitted.count++ % kAdmitted].assign(children.begin(), children.end());
    return true;
}

}  // namespace

bool VunLvReadPlain(const std::filesystem::path& path, CVunXmlEventSink& sink) {
    // The reader lives for this one call, while the schema is kept for the next.
    return Reader(TheSchema(), sink).Read(path);
}
