/*
 * Checks who owns what in the LV objects when they are cloned, assigned and reset. Extensions,
 * details and lists belong to their object and are copied with it, while a user object is merely
 * pointed to and shared. The tests copy an object, change the original and then look at the copy,
 * so that storage shared by mistake would show.
 */
#include "lvmodel/objects/objects.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Stands in for an extension that a driver hangs on an object. Clone has to build an OriginMark,
// or the copy would lose its text and fail the cast in the test below.
struct OriginMark : CVunLvTypeSpec {
    chain text;

    void Reset() override { text.Empty(); }
    std::unique_ptr<CVunLvTypeSpec> Clone() const override { return std::make_unique<OriginMark>(*this); }
};

TEST(LvObjects, ACloneOwnsItsExtensionsAndSharesTheUserObject) {
    // Declared before the objects that point to it, so it outlives them.
    CVunLvUserKavroObject note;
    CVunLvZuschlagsPosition original;
    original.userObject = &note;
    original.surchargePercent = 5;
    original.typeSpec.Emplace<OriginMark>().text = "Z";
    ASSERT_TRUE(original.CreateOrderPosition());
    original.order->articleNo = "4711";

    // Clones through the base class, so the surcharge survives only if the call reaches the Clone
    // of the derived type.
    const std::unique_ptr<CVunLvObject> clone = static_cast<const CVunLvObject&>(original).Clone();
    original.order->articleNo = "changed";
    original.typeSpec->Reset();

    const auto& copy = dynamic_cast<const CVunLvZuschlagsPosition&>(*clone);
    EXPECT_EQ(copy.surchargePercent, 5);
    EXPECT_EQ(copy.order->articleNo, "4711");
    EXPECT_EQ(dynamic_cast<const OriginMark&>(*copy.typeSpec).text, "Z");
    EXPECT_EQ(copy.userObject, &note);
}

TEST(LvObjects, DetailsAreMadeForWhatEmptyOnesDoNotHoldAndGoWithTheirPosition) {
    CVunLvPosition position;
    // Setting an empty number, an empty text or false creates no details, as reading them gives
    // the same empty values anyway. The first real value, 1.25 below, creates them.
    position.SetDetail(&LvPositionDetails::timeShare, LvNumber());
    position.SetDetail(&LvPositionDetails::ausfReference, chain());
    position.SetDetail(&LvPositionDetails::referenceDescription, false);
    position.SetUpShare(2, LvNumber());
    EXPECT_FALSE(position.HasDetails());
    EXPECT_TRUE(position.Details().bidderQuantity.IsNull());

    position.SetUpShare(2, 1.25);
    ASSERT_TRUE(position.HasDetails());
    position.SetDetail(&LvPositionDetails::bidderQuantity, 12.5);
    // Taken before the values are emptied, so the copy must still hold 12.5 and 1.25 afterwards.
    const std::unique_ptr<CVunLvObject> clone = position.Clone();
    // Once there, they take an empty value too.
    position.SetDetail(&LvPositionDetails::bidderQuantity, LvNumber());
    position.SetUpShare(2, LvNumber());
    EXPECT_TRUE(position.Details().bidderQuantity.IsNull());
    EXPECT_TRUE(position.Details().upShares[2].IsNull());

    const auto& copy = static_cast<const CVunLvPosition&>(*clone);
    EXPECT_EQ(copy.Details().bidderQuantity, 12.5);
    EXPECT_EQ(copy.Details().upShares[2], 1.25);
    position.Reset();
    EXPECT_FALSE(position.HasDetails());
}

TEST(LvObjects, ListsThatFewObjectsFillAreCopiedWithTheirItems) {
    CVunLvPosition position;
    EXPECT_TRUE(position.catalogAssigns.begin() == position.catalogAssigns.end());
    // An unfilled list holds no storage at all, yet it can be walked like an empty range.
    EXPECT_TRUE(position.catalogAssigns.empty() && position.catalogAssigns.data() == nullptr);
    position.catalogAssigns.push_back({.catalogId = "K", .code = "330"});
    position.userAttributes.emplace_back().name = "x";
    const std::unique_ptr<CVunLvObject> clone = position.Clone();
    position.catalogAssigns.front().code = "changed";
    position.userAttributes.clear();

    const auto& copy = static_cast<const CVunLvPosition&>(*clone);
    ASSERT_EQ(copy.catalogAssigns.size(), 1U);
    EXPECT_EQ(copy.catalogAssigns[0].code, "330");
    EXPECT_EQ(copy.userAttributes.at(0).name, "x");
    EXPECT_TRUE(position.userAttributes.empty());
    // After clear, at() must refuse index 0 instead of reaching into released items.
    EXPECT_THROW((void)position.userAttributes.at(0), std::out_of_range);

    const CVunLvPosition& itself = position;
    // Assigning a position to itself must keep its items. An assignment that cleared the target
    // before copying would lose "changed".
    position = itself;
    EXPECT_EQ(position.catalogAssigns.at(0).code, "changed");
}

// Walks an assignment through the states of the target: without an order it gains one of its own
// at another address, assigned to itself it keeps it, and from a source without one it loses it.
TEST(LvObjects, AssignmentCreatesAndRemovesExtensions) {
    CVunLvPosition withOrder;
    ASSERT_TRUE(withOrder.CreateOrderPosition());
    const CVunLvPosition without;

    CVunLvPosition target;
    target = withOrder;
    EXPECT_NE(target.order.Get(), withOrder.order.Get());
    const CVunLvPosition& itself = target;
    target = itself;
    EXPECT_TRUE(target.order);
    target = without;
    EXPECT_FALSE(target.order);
}

// Reset passes through to the attached user objects but leaves the pointers to them in place.
// Lists and the invoice extension belong to the header and go.
TEST(LvObjects, ResetKeepsUserObjectsAttachedAndResetsThem) {
    CVunLvUserKavroObject note;
    CVunLvUserKavroFileInfo fileInfo;
    note.text = "AutoGrp";
    fileInfo.docType = LvSourceDocType::Gaeb90;
    fileInfo.lvForm = 'A';
    fileInfo.profilePath = "vun.ini";
    fileInfo.sourcePath = "lv.d83";
    fileInfo.lvKind = 3;
    CVunLvHeader header;
    header.userObject = &note;
    header.source.userObject = &fileInfo;
    header.userAttributes.push_back({"VUN", "Info", "x"});
    ASSERT_TRUE(header.CreateInvoiceHeader());

    header.Reset();
    EXPECT_EQ(header.userObject, &note);
    EXPECT_EQ(header.source.FileInfo(), &fileInfo);
    EXPECT_EQ(note.text, "");
    // What a file told goes; what the program hands to the drivers stays.
    EXPECT_EQ(fileInfo.docType, LvSourceDocType::Unknown);
    EXPECT_EQ(fileInfo.lvForm, 0);
    EXPECT_EQ(fileInfo.sourcePath, "");
    EXPECT_EQ(fileInfo.profilePath, "vun.ini");
    EXPECT_EQ(fileInfo.lvKind, 3);
    EXPECT_TRUE(header.userAttributes.empty());
    EXPECT_FALSE(header.invoice);

    CVunLvZuschlagsPosition surcharge;
    surcharge.total = surcharge.surchargePercent = 5;
    // Called through the base type, Reset must still clear surchargePercent, which the derived
    // class adds.
    static_cast<CVunLvPosition&>(surcharge).Reset();
    EXPECT_TRUE(surcharge.total.IsNull() && surcharge.surchargePercent.IsNull());
}

}  // namespace
