#include <regex>

#include <gtest/gtest.h>

#include "platform/gaeb/gaeb_document.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// The stamp's clock is the only thing that may differ between two saves.
std::string Unstamped(std::string bytes) {
    static const std::regex stamp("<(Date|Time)>[^<]*</(Date|Time)>|\\[(Datum|Uhrzeit)\\][^\\[]*\\[end\\]");
    return std::regex_replace(bytes, stamp, "");
}

struct Group {
    GaebNode element;
    GaebLateValue id = 0;
};

// Three groups of two items; each item has a late id, and the third group refers back to the first item. What is
// written ahead is done the way an exporter does it: a group once the next one has begun.
class Lv {
public:
    Lv(GaebDocument& document, GaebSyntax syntax, const fs::path* writeAheadBeside)
        : m_document(document), m_isXml(syntax == GaebSyntax::DaXml) {
        const GaebNode root = document.Root();
        root.AddChild(Name("GAEBInfo", "GAEBInfo")).AddText(Name("ProgSystem", "Datum"), "Mine");
        const GaebNode award = root.AddChild(Name("Award", "Vergabe"));
        award.AddText("DP", "83");
        m_info = m_isXml ? GaebNode() : award.AddChild("VergabeInfo");
        const GaebNode boq = award.AddChild(Name("BoQ", "LV"));
        m_info = m_isXml ? boq.AddChild("BoQInfo") : m_info;
        m_body = m_isXml ? boq.AddChild("BoQBody") : boq;
        for (int number = 1; number <= 3; ++number) {
            const GaebNode group = AddGroup(number);
            if (writeAheadBeside && number > 1) {
                if (!m_document.IsWritingAhead()) {
                    EXPECT_TRUE(m_document.BeginWritingAhead(m_body, *writeAheadBeside));
                }
                m_document.WriteAheadThrough(m_previous);
            }
            m_previous = group;
        }
        // Added to the head last, and among the children of the element written ahead: both stand in their places.
        m_info.AddText(Name("Name", "Waehrung"), "Halle");
        if (m_isXml) {
            m_body.AddChild("Remark").AddText("VUN:Note", "last");
            boq.AddChild("BoQBkdn");  // comes before the body
        } else {
            m_body.AddText("Bez", "Ende");
        }
        for (std::size_t index = 0; index < m_ids.size(); ++index) {
            m_document.Settle(m_ids[index], "ID" + std::to_string(10000000 + index));
        }
    }

private:
    std::string_view Name(std::string_view xml, std::string_view gaeb2000) const { return m_isXml ? xml : gaeb2000; }

    GaebNode AddGroup(int number) {
        const GaebNode group = m_body.AddChild(Name("BoQCtgy", "LVBereich"));
        const GaebNode items = m_isXml ? group.AddChild("BoQBody").AddChild("Itemlist") : group;
        if (m_isXml) {
            group.SetAttribute("RNoPart", std::to_string(number));
            group.AddChild("Totals").AddNumber("Total", number, 2);
            group.AddText("LblTx", "Gruppe \x84" + std::to_string(number));  // comes first
        } else {
            group.AddText("OZ", std::to_string(number));
        }
        for (int item = 1; item <= 2; ++item) {
            const GaebNode element = items.AddChild(Name("Item", "Position"));
            if (m_isXml) {
                m_ids.push_back(element.SetLateAttribute("ID", std::size_t{10}));
                element.AddText("Qty", "1.000");
                element.AddChild("x:Private").HideFromSchema();
            } else {
                element.AddText("Text", "eine\nZeile");
            }
        }
        if (m_isXml && number == 3) {
            items.FirstChild().AddChild("RefRNo").SetLateAttribute("IDRef", m_ids.front());
            items.FirstChild().AddChild("y:Other");
        }
        return group;
    }

    GaebDocument& m_document;
    bool m_isXml;
    GaebNode m_info;
    GaebNode m_body;
    GaebNode m_previous;
    std::vector<GaebLateValue> m_ids;
};

TEST(GaebWrittenAhead, SavesWhatTheWholeTreeWouldHaveSaved) {
    const test::TempDir folder;
    for (const GaebSyntax syntax : {GaebSyntax::DaXml, GaebSyntax::Gaeb2000}) {
        GaebDocument whole(syntax);
        const Lv wholeLv(whole, syntax, nullptr);
        ASSERT_TRUE(whole.Save(folder / "whole"));

        GaebDocument ahead(syntax);
        const fs::path target = folder / "ahead";
        const Lv aheadLv(ahead, syntax, &target);
        // The first two groups have left the tree.
        EXPECT_EQ(ahead.ToBytes().find("Gruppe \xE2\x80\x9E"
                                       "1"),
                  std::string::npos);
        ASSERT_TRUE(ahead.Save(target));

        const std::string saved = test::ReadFile(target);
        EXPECT_EQ(Unstamped(saved), Unstamped(test::ReadFile(folder / "whole"))) << static_cast<int>(syntax);
        if (syntax == GaebSyntax::DaXml) {
            EXPECT_NE(saved.find("<RefRNo IDRef=\"ID10000000\"/>"), std::string::npos);
            EXPECT_LT(saved.find(" xmlns:x="), saved.find(" xmlns:y="));
        }
    }
}

TEST(GaebWrittenAhead, WithoutRoomBesideTheTargetTheTreeKeepsEverything) {
    const test::TempDir folder;
    GaebDocument document(GaebSyntax::DaXml);
    const GaebNode body = document.Root().AddChild("BoQBody");
    const GaebNode group = body.AddChild("BoQCtgy");
    EXPECT_FALSE(document.BeginWritingAhead(body, folder / "absent" / "a.x86"));
    EXPECT_FALSE(document.IsWritingAhead());
    document.WriteAheadThrough(group);
    EXPECT_EQ(body.FirstChild(), group);
    ASSERT_TRUE(document.Save(folder / "a.x86"));
    EXPECT_NE(test::ReadFile(folder / "a.x86").find("<BoQCtgy/>"), std::string::npos);
}

}  // namespace
