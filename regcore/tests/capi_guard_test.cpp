// The one mechanism every exported C function runs its body through: no
// exception reaches a C caller; it becomes the function's failure value.

#include "../src/base/CApiGuard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

using regcore::base::guarded;
using regcore::base::guardedVoid;

TEST(CApiGuardTest, AnExceptionBecomesTheFailureValue) {
    EXPECT_EQ(guarded(0, []() -> int { throw std::bad_alloc(); }), 0);
    EXPECT_EQ(guarded(-1LL, []() -> long long { throw std::runtime_error("x"); }), -1LL);
    EXPECT_EQ(guarded(nullptr, []() -> char* { throw 42; }), nullptr);
    EXPECT_NO_THROW(guardedVoid([] { throw std::string("anything"); }));
}

TEST(CApiGuardTest, TheBodysResultPassesThrough) {
    EXPECT_EQ(guarded(0, [] { return 1; }), 1);
    static char text[] = "x";
    EXPECT_EQ(guarded(nullptr, [] { return text; }), text);
    int calls = 0;
    guardedVoid([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

}  // namespace
