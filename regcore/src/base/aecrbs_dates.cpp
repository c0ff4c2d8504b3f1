// Date strings in the machine's local time.

#include "regcore/aecrbs_base.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "CApiGuard.h"

namespace {

bool localNow(std::tm& now) {
    const std::time_t seconds = std::time(nullptr);
    return localtime_r(&seconds, &now) != nullptr;
}

// Copies a formatted stamp of `length` characters; the caller's buffer
// holds exactly that many and the terminator, so a clock that is out of the
// four-digit year range is refused rather than allowed to overrun it.
int copyStamp(char* out, const char* text, std::size_t length) {
    if (std::strlen(text) != length) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, text, length + 1);
    return static_cast<int>(length);
}

// The local time as "YYYYMMDDhhmm" or, with seconds, "YYYYMMDDhhmmss";
// the number of characters written, 0 when the clock cannot be read.
int formatNow(char* out, bool withSeconds) {
    if (out == nullptr) return 0;
    std::tm now{};
    if (!localNow(now)) {
        out[0] = '\0';
        return 0;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    const std::size_t length = withSeconds ? 14 : 12;
    if (std::strlen(text) != 14) {
        out[0] = '\0';
        return 0;
    }
    text[length] = '\0';
    return copyStamp(out, text, length);
}

}  // namespace

int AecrbsGetNowDateTime(char* out) {
    return regcore::base::guarded(0, [&]() -> int { return formatNow(out, false); });
}

int AecrbsGetYYYYMMDDhhmmss(char* out) {
    return regcore::base::guarded(0, [&]() -> int { return formatNow(out, true) > 0 ? 1 : 0; });
}

int AecrbsIntegerToDate(char* out, int days) {
    return regcore::base::guarded(0, [&]() -> int {
        if (out == nullptr) return 0;
        using namespace std::chrono;
        // Day numbers far outside the calendar would give a year of more than
        // four digits and overrun the caller's nine-character buffer; such
        // numbers are refused with an empty output. The civil arithmetic runs on
        // 64-bit day counts so that no int day number overflows it.
        const sys_days base = sys_days{year{1998} / January / 1};
        const long long serial = static_cast<long long>(base.time_since_epoch().count()) + days;
        constexpr long long kFirst = -719162;  // 0001-01-01
        constexpr long long kLast = 2932896;   // 9999-12-31
        if (serial < kFirst || serial > kLast) {
            out[0] = '\0';
            return 0;
        }
        const year_month_day date{sys_days{sys_days::duration{serial}}};
        char text[64];
        std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        return copyStamp(out, text, 8) > 0 ? 1 : 0;
    });
}
