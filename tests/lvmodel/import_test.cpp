/*
 * Runs CVunLvImport end to end on tiny word files and checks what reaches its callbacks, its
 * messages and the host. WordDriver turns the words into elements, and Receiver notes what arrives
 * in a trace string that it shares with the drivers, so an expected trace fixes the order of
 * loading, probing, delivering, ending, closing and saving. The fixture's Import clears that
 * trace, writes the words to a file and imports it, with the slot given or left to probing. The
 * last test stands apart and compares the driver's number reading with strtod.
 */
#include "lvmodel/driver/import.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"

namespace {

// A small LV format: the slot that the file asks for, an OZ mask such as "M1122PPI" if not that one, then one word for
// each element. "G01" is a group, "P0101" a position of 2 units at 3.00 without a total, "U" a sub-description; other
// words make trouble.
class WordDriver : public CVunLvImpDriver {
public:
    WordDriver(std::string_view name, std::string& trace) : CVunLvImpDriver(name), m_trace(trace) {}
    using CVunLvImpDriver::ReadNumberText;

    void LoadSettings(const std::filesystem::path& profile, std::string_view section) override {
        m_trace += "load " + profile.string() + ":" + std::string(section) + ";";
    }
    void SaveSettings(const std::filesystem::path& /*profile*/, std::string_view section) override {
        m_trace += "save " + std::string(section) + ";";
    }
    // The number at the start of the file is the answer whichever driver is asked: "9 G01" claims
    // slot 9, and "0" claims none.
    int Probe(const std::filesystem::path& path) override {
        m_trace += "probe " + GetName().Str() + ";";
        return VunStrToInt(test::ReadFile(path));
    }
    // Takes the slot number out of the stream, so that the header or the first element comes next.
    // An empty file has no such word, which makes opening fail.
    bool Open(const std::filesystem::path& path, int /*slot*/, LvCodePageMode /*mode*/) override {
        m_words = std::istringstream(test::ReadFile(path));
        m_held = false;
        return static_cast<bool>(m_words >> m_word);
    }
    void Close(bool ok) override { m_trace += ok ? "close;" : "close failed;"; }
    int GetProgress() override { return 50; }

    // An element needs more than one call: Hold checks and keeps its word, and later calls
    // announce first the groups it implies, then the element itself, until ReadGruppe or
    // ReadPosition clears m_held. "P010210" at the start of a file thus gives group 01, group
    // 01.02 and then the position.
    LvElement NextElement() override {
        if (m_held) {
            return HasPendingGroup() ? LvElement::Gruppe : m_element;
        }
        if (!(m_words >> m_word)) {
            return LvElement::End;
        }
        switch (m_word[0]) {
            case 'G': return Hold(LvElement::Gruppe);
            case 'P': return Hold(LvElement::Position);
            case 'U': return LvElement::UB;
            // The answer of ReportError decides whether reading goes on after the error or stops
            // with it.
            case 'e': return ReportError("kaputt") ? LvElement::None : LvElement::Error;
            case 't': throw std::runtime_error("geplatzt");
            default: return LvElement::None;
        }
    }
    bool ReadHeader(CVunLvHeader& header) override {
        std::string mask = "M1122PPI";
        // The blanks must go first, or peek would see the one before the next word. A word that is
        // no mask stays in the stream as the first element.
        if ((m_words >> std::ws).peek() == 'M') {
            m_words >> mask;
        }
        // Without its "M" the default is 1122PPI: two group levels of two characters, a position
        // of two and an index of one.
        header.ozMask = LvOzMask::FromMaskText(mask.substr(1));
        return true;
    }
    bool ReadGruppe(CVunLvGruppe& group) override {
        // While implied groups are pending, the held word stays held. Letting it go here as well
        // would lose the element whose parents are still being announced.
        if (!TakePendingGroup(group)) {
            group.oz = m_oz;
            m_held = false;
        }
        return true;
    }
    bool ReadPosition(CVunLvPosition& position) override {
        position.oz = m_oz;
        // The total stays unset, so a total of 6 at the receiver was worked out by the import from
        // 2 units at 3.00.
        position.quantity = 2;
        position.unitPrice = 3;
        m_held = false;
        return true;
    }

private:
    // Needs the mask that ReadHeader supplied. An OZ that CheckOz refuses is neither tracked nor
    // held, so its word drops out and reading goes on with the next one. The result is None in
    // both cases, because a held element is announced by the following NextElement calls.
    LvElement Hold(LvElement element) {
        m_oz = LvOzValue::FromTextAndMask(m_word.substr(1), GetCurrentHeader()->ozMask);
        m_element = element;
        m_held = CheckOz(m_oz, element);
        if (m_held) {
            TrackOz(m_oz);
        }
        return LvElement::None;
    }

    std::string& m_trace;
    std::istringstream m_words;
    std::string m_word;
    LvOzValue m_oz;
    LvElement m_element = LvElement::None;
    bool m_held = false;
};

// Notes the delivered elements in the order of the callbacks. Brackets mark a group that was
// inferred, not named by a word of the file.
class Receiver : public CVunLvImport {
public:
    Receiver(LvImportSetup setup, std::string& trace) : CVunLvImport(std::move(setup), true), m_trace(trace) {}

    using CVunLvImport::m_header;
    std::vector<LvNumber> totals;
    bool throwAtEnd = false;

private:
    bool OnGruppe(CVunLvGruppe& group) override {
        m_trace += (group.inferred ? "(" + group.oz.formatted + ");" : group.oz.formatted + ";").Str();
        return true;
    }
    bool OnPosition(CVunLvPosition& position) override {
        m_trace += position.oz.formatted.Str() + ";";
        totals.push_back(position.total);
        return true;
    }
    // Returning false is how a receiver breaks off an import, so a "U" in the words stops it
    // without an error text.
    bool OnUB(CVunLvUB& /*subDescription*/) override { return false; }
    void OnEnd(bool ok) override {
        m_trace += ok ? "end;" : "end failed;";
        // Throws after the trace entry is written, so a second call of OnEnd would show up as a
        // second "end".
        if (throwAtEnd) {
            throw 0;
        }
    }

    std::string& m_trace;
};

class LvImport : public testing::Test {
protected:
    // The three factories make the same kind of driver, told apart by the name that the import
    // passes in. They keep a pointer to the fixture and write to its trace.
    LvImportSetup AllDrivers() {
        const auto create = [this](std::string_view name) { return std::make_unique<WordDriver>(name, m_trace); };
        return {create, create, create, "p.ini"};
    }

    // Clearing the trace first drops what earlier steps left in it, such as the "load" entries
    // from the construction of the receiver.
    bool Import(std::string_view words, int slot = LvImportSlot::kGaeb90) {
        m_trace.clear();
        return m_receiver.Import(test::WriteFile(m_folder / "lv", words), slot);
    }

    // Joins the error texts, one on each line, and leaves out messages of other severities, such
    // as notes.
    std::string Errors() const {
        std::string errors;
        for (const LvMessage& message : m_receiver.GetMessages()) {
            errors += message.severity == LvMessage::Severity::Error ? message.text.Str() + "\n" : "";
        }
        return errors;
    }

    ScriptedHost m_host;
    test::TempDir m_folder;
    std::string m_trace;
    // Must stay below m_trace: its initializer hands the trace to the drivers, and as the last
    // member it is destroyed first, while the drivers can still write their "save" entries.
    Receiver m_receiver{AllDrivers(), m_trace};
};

TEST_F(LvImport, DeliversTheElementsWithTheGroupsTheyImply) {
    EXPECT_TRUE(Import("1 P010210 ? P010220 P010220A P010310 G02 P020110A"));
    EXPECT_EQ(m_trace, "(01);(01.02);01.02.10;01.02.20;01.02.20.A;(01.03);01.03.10;02;(02.01);02.01.10.A;end;close;");
    // Five positions arrive, each with 2 * 3 = 6. Groups add no total.
    EXPECT_EQ(m_receiver.totals, std::vector<LvNumber>(5, 6));
    EXPECT_EQ(m_receiver.GetMessages().size(), 5U);
    EXPECT_EQ(m_host.percentages, (std::vector{50, 100}));
    EXPECT_EQ(m_host.openProgressDisplays + m_host.openWaitCursors, 0);

    // The same receiver starts afresh: "02" is no duplicate of the first file's group, and the
    // earlier messages are gone.
    EXPECT_TRUE(Import("1 G02"));
    EXPECT_EQ(m_trace, "02;end;close;");
    EXPECT_TRUE(m_receiver.GetMessages().empty());
}

TEST_F(LvImport, SkipsElementsWithABadOz) {
    EXPECT_TRUE(Import("1 G01 G01 P0102 G01021000"));
    EXPECT_EQ(m_trace, "01;end;close;");
    EXPECT_EQ(Errors(),
              "Die Ordnungszahl \"01\" ist in dieser Datei mehrfach vorhanden und schon einmal verarbeitet worden. "
              "Diese Gruppe kann deshalb nicht eingelesen und verarbeitet werden!\n"
              "Die Ordnungszahl \"01.02\" gehört gemäß dem Ordnungszahlen-Schema dieser Datei nicht zu einer Position. "
              "Diese Position kann deshalb nicht eingelesen und verarbeitet werden!\n"
              "Die Ordnungszahl \"01.02.10.00\" passt nicht in das Ordnungszahlen-Schema dieser Datei. "
              "Diese Gruppe kann deshalb nicht eingelesen und verarbeitet werden!\n"_ansi);
}

// With keepAsRead the duplicate is reported but still delivered, so two totals arrive, and both
// are unset because no price is worked out. The message therefore lacks the sentence about the
// element not being read.
TEST_F(LvImport, KeepsElementsAndPricesAsReadOnRequest) {
    m_receiver.keepAsRead = true;
    EXPECT_TRUE(Import("1 P010101 P010101"));
    EXPECT_EQ(m_receiver.totals, std::vector<LvNumber>(2));
    EXPECT_EQ(Errors(),
              "Die Ordnungszahl \"01.01.01\" ist in dieser Datei mehrfach vorhanden und schon einmal verarbeitet "
              "worden.\n");
}

TEST_F(LvImport, NotesHowTheOzsArePadded) {
    using enum LvOzFillStyle;
    for (const auto& [words, style] : {std::pair{"1 P10.10.10.0", Unknown},
                                       {"1 P10.01.10", Zeros},
                                       {"1 G1._", Blanks},
                                       {"1 G01 P1.1.1 G02", Mixed},
                                       {"1 Maa22PPI P0.1.10", Blanks}}) {
        EXPECT_TRUE(Import(words));
        EXPECT_EQ(m_receiver.m_header.ozFillStyle, style) << words;
    }
}

TEST_F(LvImport, EndsOnceAsFailedWhateverStopsIt) {
    // The three files stop at the receiver's refusal, at a reported error and at an exception. G01
    // behind each must not reach the trace, and the refusal alone shows the user nothing.
    for (const auto& [words, shown] :
         {std::pair{"1 U G01", ""}, {"1 error G01", "kaputt"}, {"1 throw G01", "geplatzt"}}) {
        m_host.messages.clear();
        EXPECT_FALSE(Import(words));
        EXPECT_EQ(m_trace, "end failed;close failed;") << words;
        const std::string intro = "Fehler beim Import der Datei \"" + (m_folder / "lv").string() + "\":\n";
        EXPECT_EQ(m_host.Transcript(), *shown ? intro + shown : "");
        EXPECT_EQ(m_host.openProgressDisplays + m_host.openWaitCursors, 0);
    }

    // Here the elements were read well and OnEnd was told so. Its exception still turns the result
    // and the closing into a failure, without a second OnEnd, and a thrown int has no text to
    // show.
    m_receiver.throwAtEnd = true;
    EXPECT_FALSE(Import("1"));
    EXPECT_EQ(m_trace, "end;close failed;");
    EXPECT_TRUE(m_host.Transcript().ends_with("Unbekannte Ausnahme"));
}

// The key is seen at the first poll, before G01 is delivered, and leaves a single message.
TEST_F(LvImport, StopsAtEsc) {
    m_host.escapeAtPoll = 1;
    EXPECT_FALSE(Import("1 G01"));
    EXPECT_EQ(m_trace, "end failed;close failed;");
    ASSERT_EQ(m_receiver.GetMessages().size(), 1U);
    EXPECT_EQ(m_receiver.GetMessages()[0].text, "Abbruch durch den Anwender!");
}

TEST_F(LvImport, NeitherEndsNorClosesAFileItCouldNotOpen) {
    EXPECT_FALSE(Import(""));
    EXPECT_FALSE(m_receiver.Import(m_folder / "missing"));
    // Covers both calls, as the second one bypasses the helper that clears the trace. It also
    // shows that no driver was probed for the missing file.
    EXPECT_EQ(m_trace, "");
    EXPECT_EQ(m_host.messages.size(), 1U);
}

TEST_F(LvImport, ProbesEachDriverOnce) {
    EXPECT_EQ(m_receiver.RegisterDriver(nullptr, "NULL"), 0);
    EXPECT_EQ(m_receiver.RegisterDriver(std::make_unique<WordDriver>("UGL", m_trace), "UGL"), 13);

    // The first driver asked may claim a slot that is not its own: GAEB90 answers 9, and the
    // import then runs with the driver of that slot.
    EXPECT_TRUE(Import("9", LvImportSlot::kNone));
    EXPECT_EQ(m_receiver.GetCurrentSlot(), LvImportSlot::kDulm);
    EXPECT_EQ(m_receiver.GetCurrentDriver()->GetName(), "GAEB2000");

    EXPECT_FALSE(Import("0", LvImportSlot::kNone));
    // GAEB2000 appears once although it also serves the Dulm slot.
    EXPECT_EQ(m_trace, "probe GAEB90;probe GAEB2000;probe GAEBDAXML;probe UGL;");
    EXPECT_NE(m_host.Transcript().find("hat ein unbekanntes Format"), std::string::npos);
    EXPECT_EQ(m_receiver.GetCurrentDriver(), nullptr);
}

// Looking for a file's type probes it, and its import right after takes that probe's slot; a probe may read the
// whole file.
TEST_F(LvImport, AnImportTakesTheProbeJustBeforeOfTheSameUnchangedFile) {
    const std::filesystem::path path = test::WriteFile(m_folder / "lv", "9 G01");
    const std::filesystem::path other = test::WriteFile(m_folder / "other", "1 G01");
    // One entry is enough, because the first driver already claims these files and ends the
    // search.
    constexpr std::string_view kProbes = "probe GAEB90;";

    EXPECT_EQ(m_receiver.ProbeDriver(path), LvImportSlot::kDulm);
    m_trace.clear();
    EXPECT_TRUE(m_receiver.Import(path, LvImportSlot::kNone));
    EXPECT_EQ(m_trace, "01;end;close;");
    // Once only,
    m_trace.clear();
    EXPECT_TRUE(m_receiver.Import(path, LvImportSlot::kNone));
    EXPECT_EQ(m_trace, std::string(kProbes) + "01;end;close;");
    // and not after another file was probed,
    m_receiver.ProbeDriver(path);
    m_receiver.ProbeDriver(other);
    m_trace.clear();
    EXPECT_TRUE(m_receiver.Import(path, LvImportSlot::kNone));
    EXPECT_EQ(m_trace, std::string(kProbes) + "01;end;close;");
    // nor where the file changed since.
    m_receiver.ProbeDriver(path);
    // The new content also changes the slot from 9 to 1, so a stale probe would show in the slot
    // as well as in the trace.
    test::WriteFile(path, "1 G01 G02");
    m_trace.clear();
    EXPECT_TRUE(m_receiver.Import(path, LvImportSlot::kNone));
    EXPECT_EQ(m_trace, "probe GAEB90;01;02;end;close;");
    EXPECT_EQ(m_receiver.GetCurrentSlot(), LvImportSlot::kGaeb90);
}

// Counts the calls of the factory to show that registering reserves a slot number without making
// the driver. Each driver loads its settings when it is made, which puts "load" right before its
// first use.
TEST_F(LvImport, MakesADeferredDriverWhenAnImportFirstGetsToIt) {
    int made = 0;
    const auto create = [&](std::string_view name) {
        ++made;
        return std::make_unique<WordDriver>(name, m_trace);
    };
    EXPECT_EQ(m_receiver.RegisterDeferredDriver(create, "UGL"), 13);
    EXPECT_EQ(m_receiver.RegisterDeferredDriver(create, "XC4"), 14);
    EXPECT_EQ(m_receiver.RegisterDeferredDriver(create, "RSX", [](const std::filesystem::path&) { return false; }), 15);
    // Registering cannot know that this factory will yield nothing, so it gets a slot, and the
    // failure comes at the import. A null factory is refused at once with 0.
    EXPECT_EQ(m_receiver.RegisterDeferredDriver([](std::string_view) { return nullptr; }, "NULL"), 16);
    EXPECT_EQ(m_receiver.RegisterDeferredDriver(nullptr, "NONE"), 0);

    // A driver before them claims the file.
    EXPECT_TRUE(Import("9", LvImportSlot::kNone));
    EXPECT_EQ(made, 0);

    EXPECT_TRUE(Import("1 G01", 14));
    EXPECT_EQ(m_trace, "load p.ini:XC4;01;end;close;");
    // The filter keeps the probe from making the third.
    EXPECT_FALSE(Import("0", LvImportSlot::kNone));
    // UGL is made here for its probe, while XC4 exists since the import from slot 14 and is not
    // loaded again. That makes two.
    EXPECT_EQ(m_trace, "probe GAEB90;probe GAEB2000;probe GAEBDAXML;load p.ini:UGL;probe UGL;probe XC4;");
    EXPECT_EQ(made, 2);
    // but not its slot from being read.
    EXPECT_TRUE(Import("1 G01", 15));
    EXPECT_EQ(m_trace, "load p.ini:RSX;01;end;close;");

    EXPECT_FALSE(Import("1 G01", 16));
    EXPECT_EQ(m_receiver.GetCurrentDriver(), nullptr);
}

// A missing factory is passed over silently and a throwing one is reported, but neither moves the
// other drivers: 2 and 9 stay filled, and the first added driver still gets 13.
TEST_F(LvImport, SlotsKeepTheirNumbersWhenDriversAreAbsent) {
    LvImportSetup setup = AllDrivers();
    setup.createGaeb90 = nullptr;
    setup.createGaebDaXml = [](std::string_view) -> std::unique_ptr<CVunLvImpDriver> { throw 0; };
    m_trace.clear();
    {
        // Lives in its own block, so that its destruction writes the "save" entries before the
        // trace is compared.
        Receiver receiver(setup, m_trace);
        for (int slot = 0; slot <= 13; ++slot) {
            EXPECT_EQ(receiver.GetDriver(slot) != nullptr, slot == 2 || slot == 9) << slot;
        }
        EXPECT_EQ(receiver.RegisterDriver(std::make_unique<WordDriver>("UGL", m_trace), "UGL"), 13);
    }
    EXPECT_EQ(m_trace, "load p.ini:GAEB2000;load p.ini:DULM;load p.ini:UGL;save GAEB2000;save GAEB2000;save UGL;");
    EXPECT_EQ(m_host.Transcript(), "Der Import-Treiber GAEBDAXML konnte nicht initialisiert werden!");
}

// A number is read to the very double that strtod reads of it, its sign, exponent and digits beyond a double's
// included; a value out of range is refused where strtod's is, and taken as its tiny value or zero where that is.
TEST(LvNumberText, ReadsTheDoubleThatStrtodReads) {
    std::string trace;
    WordDriver driver("Word", trace);
    for (const std::string_view text :
         {"0", "-0", "+12.5", "1,234,567.891", "12.", ".5", "-.5e-3", "3.14159265358979323846264338327950288", "0.1",
          "2.2250738585072011e-308", "4.9e-324", "1e-400", "999999999999999.9", "1e15", "+1E+3",
          "123456789012345678901234567890e-20", "1e400"}) {
        std::string plain(text);
        // strtod would stop at the first comma and read "1,234,567.891" as 1.
        std::erase(plain, ',');
        const double strtod = std::strtod(plain.c_str(), nullptr);
        const LvNumber read = driver.ReadNumberText(text, "Menge");
        // The limit is exclusive: 999999999999999.9 is read, while 1e15 is refused, and so is
        // 1e400, which strtod turns into infinity.
        if (std::abs(strtod) < 1e15) {
            ASSERT_TRUE(read.IsSet()) << text;
            // Compares the bits because == takes -0 and 0 for equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read.GetValue()), std::bit_cast<std::uint64_t>(strtod)) << text;
        } else {
            EXPECT_FALSE(read.IsSet()) << text;
        }
    }
}

}  // namespace
