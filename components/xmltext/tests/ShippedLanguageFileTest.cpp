// The English language file shipped in resources/ has a text for every key
// the code looks up. The keys are taken from the sources themselves: every
// string literal of the form of a resource key ("CRDS_", "CRDC_", "CRDD_",
// "CRD_" and upper-case words) in a source file outside the tests, so a new
// key without a text fails here.

#include "xmltext/CReadLangDatas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ECR_SOURCE_DIR;

// The section a module looks its keys up in, by the module's folder (a
// module with keys that is missing here fails the test until it is added).
// Programs fall back to "uibase" when their own section has no text.
struct Module {
    const char* folder;
    const char* section;
};
const Module kModules[] = {
    {"regcore", "regcore"},
    {"components/uibase", "uibase"},
    {"components/tl40brc", "tl40brc"},
    {"pgmtext", "pgmtext"},
    {"pgmcsv", "pgmcsv"},
    {"settings/clerkset", "CLERKSET"},
    {"settings/printset", "PRINTSET"},
    {"settings/taxset", "TAXSET"},
    // The shell's own texts are looked up in the program's section first and
    // then in "uibase", which must hold them.
    {"settings/shell", "uibase"},
};

// Folders whose sources are not the code's own.
const std::set<std::string> kSkipped = {"build", "tests", "docs",   "resources",
                                        "fuzz",  "bench", "sample", ".git"};

struct UsedKey {
    std::string section;  // empty: the module's section
    std::string key;
    std::string where;
};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".ui";
}

// Every key literal of every source, with the section named beside it in a
// LoadXmlResString("section", "KEY") call when there is one.
std::vector<UsedKey> keysInSources() {
    static const std::regex keyLiteral("\"(CRD[SCD]?_[A-Z0-9_]+)\"");
    static const std::regex call("LoadXmlResString\\(\\s*\"([^\"]*)\"\\s*,\\s*\"(CRD[A-Z0-9_]*)\"");
    std::vector<UsedKey> keys;
    for (auto it = fs::recursive_directory_iterator(kSourceDir); it != fs::end(it); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (kSkipped.count(name) != 0 || name.starts_with("build"))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isSource(it->path())) continue;
        const std::string text = readText(it->path());
        const std::string where = fs::relative(it->path(), kSourceDir).generic_string();
        std::map<std::string, std::string> named;  // key -> section of a direct call
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
            named[(*m)[2]] = (*m)[1];
        for (std::sregex_iterator m(text.begin(), text.end(), keyLiteral), end; m != end; ++m) {
            const std::string key = (*m)[1];
            const auto found = named.find(key);
            keys.push_back({found != named.end() ? found->second : "", key, where});
        }
    }
    return keys;
}

const Module* moduleOf(const std::string& where) {
    for (const Module& module : kModules)
        if (where.starts_with(std::string(module.folder) + "/")) return &module;
    return nullptr;
}

class ShippedLanguageFile : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path path = kSourceDir / "resources" / "TL40LANG.xml";
        ASSERT_EQ(reader_.CreateDocuments(path.u16string().c_str()), CReadLangDatas::kOk);
    }

    std::u16string text(const std::string& section, const std::string& key) {
        const char16_t* found = nullptr;
        const std::u16string wideSection(section.begin(), section.end());
        const std::u16string wideKey(key.begin(), key.end());
        if (reader_.LoadXmlResString(wideSection.c_str(), wideKey.c_str(), &found) !=
                CReadLangDatas::kOk ||
            found == nullptr)
            return {};
        return found;
    }

    CReadLangDatas reader_;
};

TEST_F(ShippedLanguageFile, HasATextForEveryKeyTheCodeUses) {
    const std::vector<UsedKey> keys = keysInSources();
    // The scan itself must see the keys it is known to find.
    std::set<std::string> seen;
    for (const UsedKey& k : keys) seen.insert(k.key);
    for (const char* known : {"CRDS_RUL_MSG_DATABASE", "CRDS_MODE_PRO", "CRDS_RUL_MSGFAILE_EXEC",
                              "CRDS_RUL_MSG_RESTORECONNECTINFO"})
        EXPECT_EQ(seen.count(known), 1u) << known << " not found in the sources";

    for (const UsedKey& k : keys) {
        SCOPED_TRACE(k.where + ": " + k.key);
        std::string section = k.section;
        bool uibaseFallback = false;
        if (section.empty()) {
            const Module* module = moduleOf(k.where);
            ASSERT_NE(module, nullptr) << "a key in a module without a section in kModules";
            section = module->section;
            uibaseFallback = section != "regcore" && section != "uibase";
        }
        const bool hasText =
            !text(section, k.key).empty() || (uibaseFallback && !text("uibase", k.key).empty());
        EXPECT_TRUE(hasText) << "no text in section " << section;
    }
}

TEST_F(ShippedLanguageFile, HasTheTextsOfTheSharedDialogs) {
    // The common captions the programs' dialogs take from "uibase".
    for (const char* key : {"CRDC_BTN_HELP", "CRDC_BTN_UPDATE", "CRDC_BTN_CANCEL", "CRDC_BTN_OK"})
        EXPECT_NE(text("uibase", key), u"") << key;
    EXPECT_EQ(text("regcore", "CRDS_MODE_PRO"), u"Professional");
}

}  // namespace
