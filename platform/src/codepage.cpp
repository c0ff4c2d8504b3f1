/*
 * Converts text between the system's 8-bit code page and UTF-8 or UTF-16, and tells which bytes
 * start a double-byte character. The code page is read once from the registry value ACP, falling
 * back to 1252, and kept in an atomic that setSystemCodePage can override. ASCII text is returned
 * as it is; any other text goes through an iconv converter cached per thread. Each sequence iconv
 * rejects becomes U+FFFD toward UTF-8 or '_' toward the code page. The UTF-16 forms pass through
 * UTF-8 using the unicode helpers.
 */
#include "platform/codepage.h"

#include "platform/registry.h"
#include "platform/unicode.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform::codepage {

namespace {

constexpr unsigned kDefaultCodePage = 1252;
// 0 means not read yet; systemCodePage fills it on first use.
std::atomic<unsigned> g_codePage{0};

unsigned readInstalledCodePage() {
    auto value = registry::readValue(registry::Hive::LocalMachine,
                                     "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", "ACP");
    // A missing value, a DWORD of 0, or text that is empty or not all digits all give 1252.
    if (!value) return kDefaultCodePage;
    if (value->type == registry::ValueType::DWord)
        return value->dword ? value->dword : kDefaultCodePage;
    unsigned cp = 0;
    for (char c : value->text) {
        // The limit check comes before the multiply, so the value stays far below unsigned
        // overflow. Example: "936" becomes 9, then 93, then 936.
        if (c < '0' || c > '9' || cp > 100000) return kDefaultCodePage;
        cp = cp * 10 + unsigned(c - '0');
    }
    return cp ? cp : kDefaultCodePage;
}

std::string iconvName(unsigned cp) {
    return "CP" + std::to_string(cp);
}

// One converter per direction and code page and thread; iconv_open is slow.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    [[nodiscard]] bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; on an invalid or unrepresentable sequence, `onError`
    // appends a replacement and tells how many input bytes to skip.
    template <typename OnError>
    std::string convert(std::string_view in, OnError onError) {
        std::string out;
        out.reserve(in.size() * 2 + 8);
        // Resets the shift state, because a cached converter may still hold state from an earlier
        // call.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[1024];
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r != static_cast<std::size_t>(-1)) continue;
            // E2BIG only means the 1 KiB buffer is full; it was just appended, so the loop goes on
            // with the rest.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace and step over the offending bytes.
            std::size_t skip = onError(std::string_view(src, left), out);
            // A skip of 0, or one past the remaining input, becomes 1 byte, so the loop always
            // moves forward.
            if (skip == 0 || skip > left) skip = left < 1 ? left : 1;
            src += skip;
            left -= skip;
            // Clears whatever partial state the rejected bytes left behind before conversion
            // resumes.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& converter(const std::string& to, const std::string& from) {
    // Entries live until the thread ends, so the returned reference stays valid. A converter that
    // failed to open is cached as well, so it is not opened again.
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> cache;
    auto& slot = cache[{to, from}];
    if (!slot) slot = std::make_unique<Converter>(to, from);
    return *slot;
}

// Example: 0xE3 gives 3. A continuation byte or an invalid lead byte gives 1.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

unsigned systemCodePage() {
    unsigned cp = g_codePage.load(std::memory_order_relaxed);
    // Two threads may both read the registry at once; both store the same value. Setting 0 makes
    // the next call read it again.
    if (cp == 0) {
        cp = readInstalledCodePage();
        g_codePage.store(cp, std::memory_order_relaxed);
    }
    return cp;
}

void setSystemCodePage(unsigned codePage) {
    g_codePage.store(codePage, std::memory_order_relaxed);
}

bool isLeadByte(unsigned char byte, unsigned codePage) {
    // Only the four listed code pages have lead bytes; every other code page has none.
    switch (codePage) {
        case 932:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950:
            return byte >= 0x81 && byte <= 0xFE;
        default:
            return false;
    }
}

std::string toUtf8(std::string_view text, unsigned codePage) {
    if (isAscii(text)) return std::string(text);
    Converter& c = converter("UTF-8", iconvName(codePage));
    // If iconv does not know the code page, the text comes back unconverted.
    if (!c.ok()) return std::string(text);
    return c.convert(text, [](std::string_view, std::string& out) {
        out += "\xEF\xBF\xBD";  // U+FFFD
        return std::size_t{1};
    });
}

std::string fromUtf8(std::string_view text, unsigned codePage) {
    if (isAscii(text)) return std::string(text);
    Converter& c = converter(iconvName(codePage), "UTF-8");
    if (!c.ok()) return std::string(text);
    return c.convert(text, [](std::string_view rest, std::string& out) {
        out += '_';
        // Skips one whole UTF-8 character, so each unrepresentable character becomes a single '_'.
        return utf8Length(static_cast<unsigned char>(rest.front()));
    });
}

std::string toUtf8(std::string_view text) {
    return toUtf8(text, systemCodePage());
}
std::string fromUtf8(std::string_view text) {
    return fromUtf8(text, systemCodePage());
}

std::u16string toUtf16(std::string_view text) {
    return unicode::utf8ToUtf16(toUtf8(text));
}

// Lone surrogates become U+FFFD, which no 8-bit code page holds: '_'.
std::string fromUtf16(std::u16string_view text) {
    return fromUtf8(unicode::utf16ToUtf8(text));
}

bool isLeadByte(unsigned char byte) {
    return isLeadByte(byte, systemCodePage());
}

}  // namespace platform::codepage
