/*
 * Checks how the language texts are found, loaded and handed out. A TL40LANG.xml in the
 * application-data root is preferred over one in the install folder, one in the current folder is
 * never used, and a failed load leaves no texts. langFile builds the XML, and each test writes it
 * into the sandbox, calls ReloadLangDatas and then looks texts up with LoadXmlResString. The
 * fixture saves the system code page, then restores it, deletes both files and reloads in
 * TearDown, since both the texts and the code page are process-wide.
 */
#include "regcore/CResourceLangDatas.h"
#include "regcore/LoadXmlResString.h"

#include "platform/codepage.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

// A language file with one text per (section, key, text) triple.
std::string langFile(std::initializer_list<std::array<std::string, 3>> texts) {
    // Each triple gets its own section element, so a section name may repeat. Names and texts are
    // pasted in as they are, so callers pass XML-safe strings.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TL40LANG version=\"1\">\n";
    for (const auto& [section, key, text] : texts)
        xml += "<section name=\"" + section + "\"><text key=\"" + key + "\">" + text +
               "</text></section>\n";
    return xml + "</TL40LANG>\n";
}

// Lays language files into the sandbox and reloads the process-wide texts;
// afterwards the texts are released again so that no other test sees them.
class LangTest : public testsupport::SandboxTest {
protected:
    void SetUp() override { savedCodePage_ = platform::codepage::systemCodePage(); }
    void TearDown() override {
        platform::codepage::setSystemCodePage(savedCodePage_);
        std::error_code ec;
        // The error_code overloads keep TearDown from throwing when a file was never written or is
        // a folder.
        fs::remove_all(appDataFile(), ec);
        fs::remove_all(installFile(), ec);
        (void)ReloadLangDatas();
    }

    fs::path appDataFile() const { return sandbox.appDataRoot() / "TL40LANG.xml"; }
    fs::path installFile() const { return sandbox.installDir() / "TL40LANG.xml"; }

    const std::string sample_ = langFile({
        {"regcore", "CRDS_MODE_PRO", "Professional"},
        {"regcore", "CRDS_RUL_MSG_DATABASE", "Database"},
        {"uibase", "CRDC_BTN_OK", "OK"},
        {"regcore", "CRDS_ARABIC", "\xd8\xad\xd9\x81\xd8\xb8"},  // ha fa za
        {"regcore", "CRDS_MIXED", "\xd8\xad\xd9\x81\xd8\xb8 \xe6\x97\xa5 \xe2\x82\xac"},  // + 日 €
    });

private:
    // SetUp overwrites this default with the real code page before any test runs.
    unsigned savedCodePage_ = 1252;
};

struct LookupCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(LangTest, FileInTheInstallFolderAnswersLookups) {
    Sandbox::writeFile(installFile(), sample_);
    ASSERT_EQ(ReloadLangDatas(), 1);
    // A lookup needs both section and key to match. Anything else yields an empty string, not an
    // error.
    const LookupCase cases[] = {
        {"regcore", "CRDS_MODE_PRO", "Professional"},
        {"regcore", "CRDS_RUL_MSG_DATABASE", "Database"},
        {"uibase", "CRDC_BTN_OK", "OK"},
        {"regcore", "CRDC_BTN_OK", ""},   // key of another section
        {"regcore", "CRDS_NO_SUCH", ""},  // unknown key
        {"nosuch", "CRDS_MODE_PRO", ""},  // unknown section
        {"regcore", "", ""},              // empty key
        {"regcore", "Restore defaults", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(LoadXmlResString(c.section, c.key), c.expected);
    }
}

TEST_F(LangTest, FileInTheAppDataRootWins) {
    Sandbox::writeFile(installFile(), langFile({{"regcore", "CRDS_MODE_PRO", "from install"}}));
    Sandbox::writeFile(appDataFile(), langFile({{"regcore", "CRDS_MODE_PRO", "from app data"}}));
    ASSERT_EQ(ReloadLangDatas(), 1);
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "from app data");

    // A folder of that name in the application-data root is not the file.
    fs::remove(appDataFile());
    // A folder where the file should be is passed over, and the install file is used instead.
    fs::create_directories(appDataFile());
    ASSERT_EQ(ReloadLangDatas(), 1);
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "from install");
}

TEST_F(LangTest, WithoutTheAppDataValueTheInstallFolderIsUsed) {
    Sandbox::writeFile(installFile(), sample_);
    // With the AppDataPath machine value removed, the application-data root is not searched at
    // all.
    sandbox.removeMachineValue("AppDataPath");
    ASSERT_EQ(ReloadLangDatas(), 1);
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "Professional");
}

TEST_F(LangTest, FileInTheCurrentFolderIsNeverLoaded) {
    sandbox.removeMachineValue("AppDataPath");
    // With neither machine value set, nothing loads even though a file sits in the current folder:
    // the reload returns 0 and the texts are empty.
    sandbox.removeMachineValue("InstallPath");
    const fs::path elsewhere = sandbox.root() / "elsewhere";
    Sandbox::writeFile(elsewhere / "TL40LANG.xml", sample_);
    const fs::path saved = fs::current_path();
    fs::current_path(elsewhere);
    const int loaded = ReloadLangDatas();
    const std::string text = LoadXmlResString("regcore", "CRDS_MODE_PRO");
    fs::current_path(saved);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(text, "");
}

TEST_F(LangTest, MissingOrBrokenFileGivesEmptyTexts) {
    Sandbox::writeFile(installFile(), sample_);
    ASSERT_EQ(ReloadLangDatas(), 1);
    ASSERT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "Professional");

    // Nothing of the earlier file survives a failed load.
    fs::remove(installFile());
    // Removing the file and reloading returns 0 and drops the texts of the earlier successful
    // load.
    EXPECT_EQ(ReloadLangDatas(), 0);
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "");

    // Half of the file is broken XML, and it fails the same way.
    Sandbox::writeFile(installFile(), sample_.substr(0, sample_.size() / 2));
    EXPECT_EQ(ReloadLangDatas(), 0);
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "");

    Sandbox::writeFile(installFile(),
                       "\x7f"
                       "ELF\x02\x01\x01 binary junk");
    EXPECT_EQ(ReloadLangDatas(), 0);
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "");
}

TEST_F(LangTest, TextsArriveInTheSystemCodePage) {
    Sandbox::writeFile(appDataFile(), sample_);
    ASSERT_EQ(ReloadLangDatas(), 1);
    platform::codepage::setSystemCodePage(1256);
    // The code page is switched after ReloadLangDatas and still changes the result, so texts are
    // converted from UTF-8 at each lookup.
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_ARABIC"), "\xcd\xdd\xd9");
    // The Japanese character has no place in 1256; the euro sign has.
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MIXED"), "\xcd\xdd\xd9 _ \x80");

    platform::codepage::setSystemCodePage(1252);
    // In this code page each of the three characters becomes one '_'.
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_ARABIC"), "___");
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MIXED"), "___ _ \x80");
}

TEST_F(LangTest, SectionsAndKeysAreReadInTheSystemCodePage) {
    // "é" in a key: byte 0xE9 in 1252, U+00E9 in the file.
    Sandbox::writeFile(appDataFile(), langFile({{"caf\xc3\xa9", "CL\xc3\x89", "found"}}));
    ASSERT_EQ(ReloadLangDatas(), 1);
    platform::codepage::setSystemCodePage(1252);
    // Section and key are passed in the system code page and still find names that the file holds
    // in UTF-8.
    EXPECT_EQ(LoadXmlResString("caf\xe9", "CL\xc9"), "found");
}

struct CutCase {
    const char* name;
    unsigned codePage;
    std::string utf8;
    std::string expected;
};

TEST_F(LangTest, LongTextsAreCutOnACharacterBoundary) {
    const std::string ideograph = "\xe6\x97\xa5";  // 日, two bytes in 932
    std::string ideographs;
    std::string ideographs932;
    // 600 characters take 1200 bytes in 932, well past the cut.
    for (int i = 0; i < 600; ++i) ideographs += ideograph, ideographs932 += "\x93\xfa";
    // Texts are cut to at most 1023 bytes. 2000 single bytes give 1023. In 932, two-byte
    // characters stop at 1022 so that no half character remains, and after a leading 'a' they
    // reach 1 + 1022 = 1023. The four-byte sequence becomes one '_' at byte 1023, and the 'z'
    // after it is cut.
    const CutCase cases[] = {
        {"fits exactly", 1252, std::string(1023, 'a'), std::string(1023, 'a')},
        {"single bytes", 1252, std::string(2000, 'a'), std::string(1023, 'a')},
        {"double bytes", 932, ideographs, ideographs932.substr(0, 1022)},
        {"double bytes after one", 932, "a" + ideographs, "a" + ideographs932.substr(0, 1022)},
        {"replaced pair at the end", 1252, std::string(1022, 'a') + "\xf0\x9f\x98\x80z",
         std::string(1022, 'a') + "_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox::writeFile(appDataFile(), langFile({{"regcore", "CRDS_LONG", c.utf8}}));
        ASSERT_EQ(ReloadLangDatas(), 1);
        // The code page is set after the reload, and the expected bytes depend on it.
        platform::codepage::setSystemCodePage(c.codePage);
        EXPECT_EQ(LoadXmlResString("regcore", "CRDS_LONG"), c.expected);
    }
}

TEST_F(LangTest, OverlongKeysFindNothing) {
    // A 1023-character key is found. A 1024-character key or section finds nothing, even though
    // the file holds that key.
    const std::string longest(1023, 'K');
    const std::string overlong(1024, 'K');
    Sandbox::writeFile(appDataFile(), langFile({{"regcore", longest, "longest"},
                                                {"regcore", overlong, "overlong"}}));
    ASSERT_EQ(ReloadLangDatas(), 1);
    EXPECT_EQ(LoadXmlResString("regcore", longest), "longest");
    EXPECT_EQ(LoadXmlResString("regcore", overlong), "");
    EXPECT_EQ(LoadXmlResString(std::string(1024, 's'), "CRDS_MODE_PRO"), "");
}

TEST_F(LangTest, OwnInstanceLoadsAndReleases) {
    Sandbox::writeFile(installFile(), sample_);
    CResourceLangDatas datas;
    // A fresh instance has no texts until LoadDocumentDatas is called, and ReleaseDocumentDatas
    // empties it again.
    EXPECT_EQ(datas.LoadResString("regcore", "CRDS_MODE_PRO"), "");
    ASSERT_EQ(datas.LoadDocumentDatas(), 1);
    EXPECT_EQ(datas.LoadResString("regcore", "CRDS_MODE_PRO"), "Professional");
    EXPECT_EQ(datas.ReleaseDocumentDatas(), 1);
    EXPECT_EQ(datas.LoadResString("regcore", "CRDS_MODE_PRO"), "");
    // The process-wide texts are another instance, untouched by this one.
    EXPECT_EQ(LoadXmlResString("regcore", "CRDS_MODE_PRO"), "");
}

TEST_F(LangTest, FileIsLoadedWhenTheLibraryIsLoaded) {
    // A fresh process started inside this sandbox finds the texts without
    // any call: the library loaded them while it was being loaded.
    Sandbox::writeFile(appDataFile(), sample_);
    // The threadsafe style runs the child as a new start of the test binary, so the library loads
    // afresh there instead of inheriting this process's texts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool loaded = LoadXmlResString("regcore", "CRDS_MODE_PRO") == "Professional";
            // The child process made its own sandbox on its way here.
            std::error_code ec;
            fs::remove_all(sandbox.root(), ec);
            std::_Exit(loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
