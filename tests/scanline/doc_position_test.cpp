/*
 * Pins how a position is clamped to its text and how a rectangle of columns and lines maps to
 * pixels and back through a view.
 */
#include "scanline/doc_position.h"

#include <gtest/gtest.h>

namespace {

struct TenLines final : ScanLineCounter {
    int GetLineCount() const override { return 10; }
};

TEST(DocPosition, StaysWithinTheText) {
    CScanDocPos position;
    EXPECT_EQ(position.Down(), 1) << "frozen without an owner";

    const TenLines document;
    position.SetOwner(&document);
    position.Set(300, 10);
    EXPECT_EQ(position.Column(), 257);
    EXPECT_EQ(position.Down(5), 11);
    EXPECT_EQ(position.Column(), 1);
    EXPECT_EQ(position.Up(50), 1);
}

TEST(DocRect, ConvertsToAndFromPixels) {
    const ScanViewGeometry view{.textArea = {10, 20, 410, 220},
                                .charWidth = 8,
                                .lineHeight = 10,
                                .firstColumn = 5,
                                .firstLine = 100,
                                .lineCount = 500};
    CScanDocRect rect;
    // Corners may come in either order and the far edges are exclusive: left is 10 + (7 - 5) * 8 =
    // 26, bottom 20 + (103 - 100) * 10 = 50.
    rect.Set(9, 103, 7, 101);
    EXPECT_EQ(rect.ToPixels(view), (PixelRect{26, 30, 42, 50}));

    CScanDocRect dragged;
    // Columns round to the nearest edge, 35 / 8 to 4, but lines widen to whole ones, 21 / 10 to 3.
    dragged.FromPixels({23, 35, 45, 41}, view);
    EXPECT_EQ(dragged, rect);

    rect.Set(1, CScanDocRect::kUnbounded, 6, CScanDocRect::kUnbounded);
    EXPECT_FALSE(rect.IsEmpty());
    EXPECT_TRUE(rect.Contains(5, 9999));
    EXPECT_FALSE(rect.Contains(6, 1));
    EXPECT_EQ(rect.ToPixels(view), (PixelRect{10, 20, 18, 220}));

    rect.Set(1, 1, 257, 100);
    EXPECT_FALSE(rect.IsVisible(view));
}

}  // namespace
