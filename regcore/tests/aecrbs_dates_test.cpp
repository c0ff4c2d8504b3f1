/*
 * Checks the date helpers against fixed expectations. AecrbsIntegerToDate turns a signed day
 * count, with 0 as 1998-01-01, into an eight-digit YYYYMMDD string and returns 1. Counts outside
 * years 0001 to 9999 return 0 with an empty string. The two clock functions must stamp local time,
 * which the last test shows by forcing a zone far from UTC and then restoring it.
 */
#include "regcore/aecrbs_base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

TEST(IntegerToDateTest, CountsDaysFromTheFirstOfJanuary1998) {
    struct Case {
        int days;
        const char* date;
    };
    // Leap years are handled: 730 days covering 1998 and 1999 reach 2000-01-01, 31 more reach
    // February 1 at 761, and 28 more give 789 as February 29, so 790 is March 1.
    const Case cases[] = {
        {0, "19980101"},       {31, "19980201"},      {365, "19990101"}, {-1, "19971231"},
        {-365, "19970101"},    {789, "20000229"},     {790, "20000301"}, {10000, "20250519"},
        {2922669, "99991231"}, {-729389, "00010101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // Eight digits plus the terminator.
        char out[9];
        EXPECT_EQ(AecrbsIntegerToDate(out, c.days), 1);
        EXPECT_STREQ(out, c.date);
    }
}

TEST(IntegerToDateTest, RefusesDaysBeyondFourDigitYears) {
    // The first two values lie one day past each end of the accepted range; the int extremes are
    // refused too.
    for (int days : {2922670, -729390, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(days);
        // Prefilled, so the empty result proves the function clears the buffer on refusal.
        char out[9] = "xxxxxxxx";
        EXPECT_EQ(AecrbsIntegerToDate(out, days), 0);
        EXPECT_STREQ(out, "");
    }
}

// Reads the clock through localtime_r, so the stamp follows whatever TZ tzset last loaded.
std::string localStamp(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The clock may tick between our reading and the function's: retry a few
// times until both fall in the same second.
TEST(NowTest, StampsAreLocalTime) {
    // A zone far from UTC shows that local time is used.
    const char* saved = std::getenv("TZ");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    const std::string savedTz = saved ? saved : "";
    // In POSIX TZ syntax this names a zone nine hours ahead of UTC.
    setenv("TZ", "JST-9", 1);
    // Makes the C library reread TZ before any local time is computed.
    tzset();
    bool matched = false;
    for (int attempt = 0; attempt < 5 && !matched; ++attempt) {
        const std::string before = localStamp("%Y%m%d%H%M%S");
        char full[15];
        char minute[13];
        EXPECT_EQ(AecrbsGetYYYYMMDDhhmmss(full), 1);
        // The minute stamp reports its length, 12, where the full stamp returns 1.
        EXPECT_EQ(AecrbsGetNowDateTime(minute), 12);
        const std::string after = localStamp("%Y%m%d%H%M%S");
        // Equal readings on both sides mean no second boundary fell between them, so the
        // function's stamps must match exactly.
        if (before == after) {
            EXPECT_EQ(std::string(full), before);
            EXPECT_EQ(std::string(minute), before.substr(0, 12));
            matched = true;
        }
    }
    // Puts the previous TZ back, or removes it if there was none, so later tests see the original
    // zone.
    if (saved) {
        setenv("TZ", savedTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_TRUE(matched);
}

}  // namespace
