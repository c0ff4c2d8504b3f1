/*
 * Loads a language XML file with pugixml into a two-level hash index, section to key to UTF-16
 * text. CreateDocuments checks the path's type and size, reads the bytes under a cap and hands
 * them to CreateDocumentsFromText. That function parses the bytes, checks the root and version,
 * and builds a fresh Index that it installs only once complete. Both drop the old index first, so
 * any failure leaves nothing loaded. LoadXmlResString does two hash probes by view and returns a
 * pointer into the stored string.
 */
#include "xmltext/CReadLangDatas.h"

#include "platform/files.h"
#include "platform/unicode.h"

#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unordered_map>

namespace {

// Hash tables that answer lookups by string_view, so that a lookup never
// builds a string.
struct U16Hash {
    using is_transparent = void;
    // Stored u16string keys convert to views, so inserts and by-view lookups hash the same way;
    // with equal_to<> this lets find take a u16string_view.
    std::size_t operator()(std::u16string_view text) const noexcept {
        return std::hash<std::u16string_view>{}(text);
    }
};
using KeyMap = std::unordered_map<std::u16string, std::u16string, U16Hash, std::equal_to<>>;
using SectionMap = std::unordered_map<std::u16string, KeyMap, U16Hash, std::equal_to<>>;

constexpr const char* kRootName = "TL40LANG";
constexpr const char* kSectionName = "section";
constexpr const char* kTextName = "text";

// The character data directly inside an element (text and CDATA pieces,
// comments and nested elements left out).
std::string elementText(const pugi::xml_node& element) {
    // Joins the text and CDATA pieces; for "a<!-- note -->b<b>ignored</b>c" the result is "abc".
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

std::u16string_view view(const char16_t* text) {
    // Needs a non-null pointer; each caller checks for null first.
    return std::u16string_view(text, std::char_traits<char16_t>::length(text));
}

}  // namespace

// count holds the distinct (section, key) entries; first-wins duplicates are not counted.
struct CReadLangDatas::Index {
    SectionMap sections;
    std::size_t count = 0;
};

CReadLangDatas::CReadLangDatas() = default;
CReadLangDatas::~CReadLangDatas() = default;

int CReadLangDatas::CreateDocuments(const char16_t* path) {
    // Resetting before any check makes every early return leave nothing loaded.
    index_.reset();
    if (path == nullptr) return kErrInvalidArgument;

    const std::filesystem::path file(platform::unicode::utf16ToUtf8(view(path)));
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // not_found is tested before ec, so a missing file gets its own code whatever ec holds.
    if (status.type() == std::filesystem::file_type::not_found) return kErrFileNotFound;
    // Folders and other non-regular entries count as unreadable.
    if (ec || status.type() != std::filesystem::file_type::regular) return kErrFileRead;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return kErrFileRead;
    // The size is checked before reading, so an oversized file is refused without being read.
    if (size > kMaxFileBytes) return kErrFileTooLarge;

    // The cap applies again while reading, in case the file grew meanwhile.
    const auto bytes = platform::files::readWhole(file, kMaxFileBytes);
    if (!bytes) return kErrFileRead;
    // Validation and indexing are shared with the in-memory loader.
    return CreateDocumentsFromText(*bytes);
}

int CReadLangDatas::CreateDocumentsFromText(std::string_view document) {
    index_.reset();
    // Direct callers rely on this reset as well, so a refused document also unloads.
    if (document.size() > kMaxFileBytes) return kErrFileTooLarge;

    pugi::xml_document xml;
    // Whitespace-only texts are kept: a text of one blank is a text.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(document.data(), document.size(), options, pugi::encoding_auto);
    if (!parsed) return kErrNotXml;

    const pugi::xml_node root = xml.document_element();
    // The parser takes fragments; a document has exactly one root element.
    for (pugi::xml_node next = root.next_sibling(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element) return kErrNotXml;
    // The root name is compared case-sensitively, so <tl40lang> is refused.
    if (!root || std::strcmp(root.name(), kRootName) != 0) return kErrNotLanguageFile;
    const pugi::xml_attribute version = root.attribute("version");
    // A missing version is accepted; a version that is present must be exactly "1".
    if (version && std::strcmp(version.value(), "1") != 0) return kErrUnsupportedVersion;

    // Built apart from index_ and moved in at the end, so a half-built index is never visible.
    auto index = std::make_unique<Index>();
    for (pugi::xml_node section = root.child(kSectionName); section;
         section = section.next_sibling(kSectionName)) {
        const pugi::xml_attribute name = section.attribute("name");
        // Sections without a name are skipped, together with their texts.
        if (!name) continue;
        // A section may appear more than once; its entries are merged.
        KeyMap& keys = index->sections[platform::unicode::utf8ToUtf16(name.value())];
        // Only <text> children are read; other elements such as <note> are skipped.
        for (pugi::xml_node text = section.child(kTextName); text;
             text = text.next_sibling(kTextName)) {
            const char* key = text.attribute("key").value();
            // A missing key attribute reads as an empty string, so texts without a key are
            // skipped.
            if (*key == '\0') continue;
            // The first text of a key wins, as a reader scanning the file
            // from the top would find it.
            if (keys.try_emplace(platform::unicode::utf8ToUtf16(key),
                                 platform::unicode::utf8ToUtf16(elementText(text)))
                    .second)
                ++index->count;
        }
    }
    index_ = std::move(index);
    return kOk;
}

int CReadLangDatas::LoadXmlResString(const char16_t* section, const char16_t* key,
                                     const char16_t** text) const {
    // The output is cleared before the argument checks, so every failure leaves null where there
    // is an output.
    if (text != nullptr) *text = nullptr;
    if (section == nullptr || key == nullptr || text == nullptr) return kErrInvalidArgument;
    if (!index_) return kErrNotLoaded;

    const auto keys = index_->sections.find(view(section));
    if (keys == index_->sections.end()) return kErrKeyNotFound;
    const auto entry = keys->second.find(view(key));
    if (entry == keys->second.end()) return kErrKeyNotFound;
    *text = entry->second.c_str();
    return kOk;
}

int CReadLangDatas::DeleteDocuments() {
    // Resetting an empty pointer is allowed, so releasing twice also returns kOk.
    index_.reset();
    return kOk;
}

std::size_t CReadLangDatas::TextCount() const {
    return index_ ? index_->count : 0;
}

const char16_t* CReadLangDatas::GetErrorMessage(int code) {
    switch (code) {
        case kOk:
            return u"The operation completed successfully.";
        case kErrInvalidArgument:
            return u"A required argument is missing.";
        case kErrFileNotFound:
            return u"The language file was not found.";
        case kErrFileRead:
            return u"The language file cannot be read.";
        case kErrFileTooLarge:
            return u"The language file is too large.";
        case kErrNotXml:
            return u"The language file is not well-formed XML; it may be damaged or incomplete.";
        case kErrNotLanguageFile:
            return u"The file is not a language file.";
        case kErrUnsupportedVersion:
            return u"The language file was written for another version of the suite.";
        case kErrNotLoaded:
            return u"No language file is loaded.";
        case kErrKeyNotFound:
            return u"The text was not found in the language file.";
        default:
            return u"Unknown error.";
    }
}

const char16_t* CReadLangDatas::GetModuleName() {
    return u"xmltext";
}
