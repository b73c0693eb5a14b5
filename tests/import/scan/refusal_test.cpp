// How a file that no reader took is told by its first bytes.
#include <gtest/gtest.h>

#include "import/scan/refusal/utf16_start.h"
#include "import/scan/refusal/xml_family.h"
#include "lvmodel/driver/xml_encoding.h"

namespace {

using namespace std::string_literals;

std::string Utf16(std::string_view text, bool little = true) {
    std::string wide = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : text) {
        wide += little ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return wide;
}

TEST(XmlFamily, IsToldByTheRootWhateverFollowsIt) {
    const std::pair<std::string, DocTypeCode> cases[] = {
        {"<?xml version='1.0' encoding='UTF-8'?>\n<raw.bestek><raw.contr", DocTypeCode::Rsx},
        {"\xEF\xBB\xBF<raw.raamovereenkomst/>", DocTypeCode::Rsx},
        {"<!-- von Hand --><?pi x?>\r\n<XMLExportData2>&#0;", DocTypeCode::Itwo},
        {"<!DOCTYPE XC4 [<!ENTITY a 'b>c'>]><XC4><stavba/></XC4><XC4/>", DocTypeCode::Xc4},
        {"<x:VUNLV xmlns:x='urn:v'>\0", DocTypeCode::Xml},
        {"<_VUNLV", DocTypeCode::Xml},
        // Cut inside the root's name: the one family whose roots begin so, and none where two do.
        {"<?xml version='1.0'?>\n<raw.be", DocTypeCode::Rsx},
        {"<XC", DocTypeCode::Xc4},
        {"<X", DocTypeCode::Auto},
        {"<raw.bes>", DocTypeCode::Auto},
        {Utf16("<?xml version='1.0' encoding='UTF-8'?><onlv xmlns='x'>"), DocTypeCode::OnormXml},
        {Utf16("<onlb>", false), DocTypeCode::OnormXml},
        {"<\0o\0n\0l\0v\0>\0"s, DocTypeCode::OnormXml},
        {"<GAEB xmlns='http://www.gaeb.de/GAEB_DA_XML/200407'>", DocTypeCode::Auto},
        {"<VUNLV2/>", DocTypeCode::Auto},
        {"<!-- never closed <XC4>", DocTypeCode::Auto},
        {"Position <XC4>", DocTypeCode::Auto},
        {"", DocTypeCode::Auto},
    };
    for (const auto& [start, type] : cases) {
        EXPECT_EQ(XmlFamilyOf(start), type) << start;
    }
}

TEST(XmlFamily, TellsAnEncodingThatADeclarationInUtf16NamesFalsely) {
    const std::string declaration = "<?xml version='1.0' encoding='UTF-8'?><XC4/>";
    EXPECT_EQ(EncodingDeclaredAgainstUtf16(Utf16(declaration)), "UTF-8");
    EXPECT_EQ(EncodingDeclaredAgainstUtf16(Utf16(declaration, false).substr(2)), "UTF-8");
    EXPECT_EQ(EncodingDeclaredAgainstUtf16(Utf16("<?xml version=\"1.0\" encoding=\"utf-16\"?><XC4/>")), "");
    EXPECT_EQ(EncodingDeclaredAgainstUtf16(Utf16("<?xml version='1.0'?><XC4/>")), "");
    EXPECT_EQ(EncodingDeclaredAgainstUtf16(declaration), "");
}

TEST(Utf16Start, IsDecodedUpToItsLastLineEnd) {
    EXPECT_EQ(DecodedUtf16Start(Utf16("KOP\xE4\r\nPOA cut")), "KOP\xE4\r\n");
    EXPECT_EQ(DecodedUtf16Start(Utf16("V;050;A\n", false)), "V;050;A\n");
    EXPECT_EQ(DecodedUtf16Start(Utf16("no line end")), "no line end");
    // Without a mark, by the side of its zeros.
    EXPECT_EQ(DecodedUtf16Start(Utf16("KOP\xE4  04.00\r\nPOA", true).substr(2)), "KOP\xE4  04.00\r\n");
    EXPECT_EQ(DecodedUtf16Start(Utf16("V;050;A;20250408\n", false).substr(2)), "V;050;A;20250408\n");
    // A byte-order mark of UTF-32, UTF-32 without one, NUL bytes, and texts in one byte with a few NULs are none of it.
    EXPECT_EQ(DecodedUtf16Start("\xFF\xFE\0\0K\0\0\0"s), std::nullopt);
    EXPECT_EQ(DecodedUtf16Start("K\0\0\0O\0\0\0P\0\0\0\r\0\0\0\n\0\0\0"s), std::nullopt);
    EXPECT_EQ(DecodedUtf16Start(std::string(64, '\0')), std::nullopt);
    EXPECT_EQ(DecodedUtf16Start("KOP\r\n"), std::nullopt);
    EXPECT_EQ(DecodedUtf16Start("V;050;A;2025\0408;EUR;Katalog\0;\r\n"s), std::nullopt);
}

}  // namespace
