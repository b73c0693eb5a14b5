/*
 * Checks against the system maths library that loading a binding fills both function pointers or
 * leaves both null.
 */
#include "framework/dyn_bind.h"

#include <gtest/gtest.h>

namespace {

struct MathBinding : CVunDynBindBase {
    MathBinding() : CVunDynBindBase("libm.so.6") {}
    std::vector<EntryPoint> ListEntryPoints() override { return {{root, "sqrt"}, {other, otherName}}; }

    double (*root)(double) = nullptr;
    double (*other)(double) = nullptr;
    const char* otherName = "floor";
};

TEST(DynBind, BindsAllOrNone) {
    MathBinding math;
    ASSERT_TRUE(math.Load());
    EXPECT_EQ(math.root(9), 3);
    // Both pointers are still set from the first load, so the failed one has to clear them.
    math.otherName = "missing";
    EXPECT_FALSE(math.Load());
    EXPECT_FALSE(math.root || math.other);
}

}  // namespace
