// Real files of other programs go through the tree unharmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/gaeb_sniffer.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

// Joins the markup of the root's children but leaves out GAEBInfo, which saving stamps anew, so
// that it could differ between sample and copy. The root's own tag and attributes take no part in
// the comparison either.
std::string WithoutStamp(const GaebDocument& document) {
    std::string markup;
    for (const GaebNode part : document.Root().Children()) {
        markup += part.Is("GAEBInfo") ? "" : part.Utf8Markup();
    }
    return markup;
}

// Turns the children round, but for those whose order is their meaning: lists, texts and repeats of one name.
void Shuffle(GaebNode element) {
    static const std::set<std::string_view> kOrdered{"BoQBody", "Itemlist", "DetailTxt", "OutlTxt", "WgChange"};
    // The children are gathered before any of them moves, since MoveBefore() changes the sibling
    // order that the loop follows.
    std::vector<GaebNode> children;
    for (const GaebNode child : element.Children()) {
        Shuffle(child);
        children.push_back(child);
    }
    const auto isMarkup = [](GaebNode child) { return child.Name()[0] >= 'a'; };
    if (kOrdered.contains(element.Name()) || std::ranges::any_of(children, isMarkup)) {
        return;
    }
    // Each run of one name goes to the front as a block, and front stays fixed within a run to
    // keep its order: A B1 B2 C becomes B1 B2 A C, then C B1 B2 A. Elements with the first child's
    // name are not moved.
    GaebNode front;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i == 0 || children[i].Name() != children[i - 1].Name()) {
            front = element.FirstChild();
        }
        if (children[i].Name() != children[0].Name()) {
            children[i].MoveBefore(front);
        }
    }
}

bool IsValid(const std::filesystem::path& path) {
    return test::RunLvCheck({"validate", path}).status == 0;
}

class GaebSample : public testing::TestWithParam<const char*> {};

TEST_P(GaebSample, SavesAndLoadsToTheSameTree) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const auto sample = test::ReferenceSample(GetParam());
    const bool isXml = SniffGaebFile(sample).format == GaebFormat::DaXml;
    GaebDocument document(isXml ? GaebSyntax::DaXml : GaebSyntax::Gaeb2000);
    ASSERT_TRUE(document.Load(sample));
    EXPECT_TRUE(document.Messages().empty());
    const std::string tree = WithoutStamp(document);
    if (isXml) {
        Shuffle(document.Root());
        // Had nothing moved, the comparison after saving would not show that the order is
        // restored.
        ASSERT_NE(WithoutStamp(document), tree);
    }

    const test::TempDir folder;
    const auto copy = folder / GetParam();
    ASSERT_TRUE(document.Save(copy));
    ASSERT_TRUE(document.Load(copy));
    EXPECT_TRUE(WithoutStamp(document) == tree);
    EXPECT_EQ(test::RunLvCheck({"compare", sample, copy}).status, 0);
    // Validity is asked of the copy only where the sample is XML and valid itself.
    EXPECT_TRUE(!isXml || !IsValid(sample) || IsValid(copy));
}

INSTANTIATE_TEST_SUITE_P(, GaebSample,
                         testing::Values("bauausfuehrung.x83", "bauausfuehrung.x84", "geoelektrik.p83",
                                         "geoelektrik.x83", "photovoltaik-3.2.x83", "photovoltaik.p83",
                                         "photovoltaik.x83", "rohbau.p83", "rohbau.x83", "texterstellung.x81"));

}  // namespace
