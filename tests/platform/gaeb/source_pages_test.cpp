#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gaeb/gaeb_document.h"
#include "platform/gaeb/source_pages.h"
#include "platform/os/tree_memory.h"

namespace {

const std::size_t kPage = os::SystemPageSize();

struct LetGoStep {
    std::size_t begin;
    std::size_t end;
    std::vector<bool> pagesBack;  // after this step, of the text's four pages
};

// Spans let go of one after another, out of order: a page goes back once spans that join cover it, and never while
// one byte of it may be pointed into.
TEST(GaebSourcePages, APageGoesBackOnceWhatWasLetGoOfCoversIt) {
    const std::vector<LetGoStep> steps = {
        {kPage / 2, kPage + 10, {false, false, false, false}},
        {3 * kPage + 5, 4 * kPage, {false, false, false, false}},
        {kPage + 10, 3 * kPage + 5, {false, true, true, true}},  // joins both
        {0, kPage / 2 - 1, {false, true, true, true}},           // one byte short of the span after it
        {kPage / 2 - 1, kPage / 2, {true, true, true, true}},
        {kPage, 2 * kPage, {true, true, true, true}},  // again
    };
    char* text = static_cast<char*>(std::aligned_alloc(kPage, 4 * kPage));
    ASSERT_NE(text, nullptr);
    std::fill_n(text, 4 * kPage, 'x');
    GaebSourcePages pages;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        pages.LetGo({text, 4 * kPage}, steps[step].begin, steps[step].end);
        for (std::size_t page = 0; page < 4; ++page) {
            const char* first = text + page * kPage;
            const char expected = steps[step].pagesBack[page] ? '\0' : 'x';
            EXPECT_TRUE(std::all_of(first, first + kPage, [&](char c) { return c == expected; }))
                << "step " << step << ", page " << page;
        }
    }
    std::free(text);
}

// Elements of some megabytes each, parsed in place, which leave the tree one after another; what stays reads as it
// was, also a text that was moved out of an element before the element left.
TEST(GaebSourcePages, WhatStaysInTheTreeKeepsItsText) {
    const std::string filling(kPage, 'x');
    std::string bytes = R"(<GAEB><Info Name="head">before</Info><Body>)";
    for (int item = 0; item < 6; ++item) {
        bytes += "<Item Nr=\"" + std::to_string(item) + "\"><Text>" + filling + "</Text><End>" + std::to_string(item) +
                 "</End></Item>\n";
    }
    bytes += "</Body><Tail>after</Tail></GAEB>";
    for (const bool moving : {false, true}) {
        GaebDocument document(GaebSyntax::DaXml);
        ASSERT_TRUE(document.LoadBytes(bytes));
        const GaebNode root = document.Root();
        const GaebNode body = root.Child("Body");
        if (moving) {
            body.FirstChild().NextSibling().Child("Text").MoveInto(root.Child("Tail"));
        }
        while (body.FirstChild().NextSibling()) {
            body.FirstChild().Remove();
        }
        EXPECT_EQ(root.Child("Info").Utf8Attribute("Name"), "head");
        EXPECT_EQ(root.Child("Info").Utf8Text(), "before");
        EXPECT_EQ(root.Child("Tail").Utf8Text(), "after");
        EXPECT_EQ(body.FirstChild().Utf8Attribute("Nr"), "5");
        EXPECT_EQ(body.FirstChild().Child("Text").Utf8Text(), filling);
        EXPECT_EQ(body.FirstChild().Child("End").Utf8Text(), "5");
        if (moving) {
            EXPECT_EQ(root.Child("Tail").Child("Text").Utf8Text(), filling);
        }
    }
}

}  // namespace
