// libFuzzer target: the language-file reader on arbitrary bytes.
//
// Loading must fail cleanly or build an index whose every answer is a valid,
// zero-terminated text; nothing may crash, leak or read out of bounds.

#include "xmltext/CReadLangDatas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Keys and sections the suite really uses, and some the input may carry.
constexpr const char16_t* kSections[] = {u"regcore", u"uibase", u"a", u""};
constexpr const char16_t* kKeys[] = {u"CRDS_MODE_PRO", u"CRDC_BTN_OK", u"k", u"", u"\xFFFD"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CReadLangDatas reader;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const int rc = reader.CreateDocumentsFromText(input);
    if (rc != CReadLangDatas::kOk) {
        if (reader.IsLoaded() || reader.TextCount() != 0) __builtin_trap();
        const char16_t* text = u"x";
        if (reader.LoadXmlResString(u"regcore", u"CRDS_MODE_PRO", &text) !=
                CReadLangDatas::kErrNotLoaded ||
            text != nullptr)
            __builtin_trap();
        return 0;
    }
    std::size_t total = 0;
    for (const char16_t* section : kSections) {
        for (const char16_t* key : kKeys) {
            const char16_t* text = nullptr;
            if (reader.LoadXmlResString(section, key, &text) == CReadLangDatas::kOk) {
                if (text == nullptr) __builtin_trap();
                total += std::u16string_view(text).size();  // reads up to the terminator
            }
        }
    }
    (void)total;
    (void)reader.DeleteDocuments();
    return 0;
}
