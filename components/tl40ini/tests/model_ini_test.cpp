// The model-wide answers (data files, barcode and base fields, program-file
// titles, export and import lists), the register and KIV variants built from
// a model and a store, and the remembered export and import folders.

#include "tl40ini/CTL40iniRegKivFIELDINF.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "regcore/aecrbs_paths.h"
#include "testsupport/Sandbox.h"

#include "platform/codepage.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

// The lists mix blanks, non-numbers, empty elements and repeats. PGMFILES keys "011" and "11" both
// name file 11, one title is quoted and one padded, and import FILES is empty.
constexpr const char* kLists =
    "[FILE_INF]\r\n"
    "DATAFILES= 40 , x, 41,,-2\r\n"
    "BARCODEFIELDS=2006,2101,2006\r\n"
    "[PGMFILES]\r\n"
    "011=\"Clerks\"\r\n"
    "005=Receipt options\r\n"
    "abc=not a file\r\n"
    "11=again\r\n"
    "040=  Sales journal  \r\n"
    "[FILE_EXPORT]\r\n"
    "FILES=21, 20,21 ,y,11\r\n"
    "[FILE_IMPORT]\r\n"
    "FILES=\r\n"
    "BASEFIELDS=201, 202\r\n";

class ModelIniTest : public testsupport::SandboxTest {
protected:
    std::string ini() const { return (sandbox.root() / "MODEL.INI").string(); }
    // path_ keeps the string alive, so the returned pointer stays valid until the next path() call
    // on this fixture.
    const char* path() const {
        path_ = ini();
        return path_.c_str();
    }
    mutable std::string path_;
};

// DATAFILES " 40 , x, 41,,-2" yields 40, 41 and -2: blanks are trimmed, while "x" and the empty
// element are skipped.
TEST_F(ModelIniTest, ListsIgnoreBlanksAndElementsThatAreNotNumbers) {
    Sandbox::writeFile(ini(), kLists);
    const CTL40iniFILEINF files(path());
    EXPECT_EQ(files.IsDataFile(40), 1);
    EXPECT_EQ(files.IsDataFile(41), 1);
    EXPECT_EQ(files.IsDataFile(-2), 1);
    EXPECT_EQ(files.IsDataFile(0), 0);
    EXPECT_EQ(files.IsDataFile(4), 0);

    const CTL40iniFIELDINF fields(path());
    EXPECT_EQ(fields.IsBarCodeField(2006), 1);
    EXPECT_EQ(fields.IsBarCodeField(2101), 1);
    EXPECT_EQ(fields.IsBarCodeField(210), 0);

    const CTL40iniFILE_IMPORT import(path());
    EXPECT_EQ(import.IsBaseField(201), 1);
    EXPECT_EQ(import.IsBaseField(202), 1);
    EXPECT_EQ(import.IsBaseField(2006), 0);
    // An empty FILES value gives no import files, and a failed lookup leaves fileNo as it was.
    EXPECT_EQ(import.GetFileValueCount(), 0);
    int fileNo = -5;
    EXPECT_EQ(import.GetFileValueFromIndex(0, &fileNo), 0);
    EXPECT_EQ(fileNo, -5);

    // Export list in list order, repeats dropped.
    const CTL40iniFILE_EXPORT exports(path());
    // "21, 20,21 ,y,11" gives 21, 20, 11: the repeat of 21 and "y" are dropped, and the first
    // occurrences keep their order.
    ASSERT_EQ(exports.GetValueCount(), 3);
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(exports.GetValueFromIndex(i, &fileNo), 1);
        got.push_back(fileNo);
    }
    EXPECT_EQ(got, (std::vector<int>{21, 20, 11}));
    fileNo = -5;
    EXPECT_EQ(exports.GetValueFromIndex(3, &fileNo), 0);
    // An index past the end, a negative index or a null out-pointer each answer 0 and leave fileNo
    // at -5.
    EXPECT_EQ(exports.GetValueFromIndex(-1, &fileNo), 0);
    EXPECT_EQ(exports.GetValueFromIndex(0, nullptr), 0);
    EXPECT_EQ(fileNo, -5);
}

// Order follows the keys in the section (11, 5, 40), not their numeric order. Quotes around
// "Clerks" and blanks around "Sales journal" are removed.
TEST_F(ModelIniTest, ProgramFilesInKeyOrderWithTheirTitles) {
    Sandbox::writeFile(ini(), kLists);
    const CTL40iniPGMFILES list(path());
    ASSERT_EQ(list.GetValueCount(), 3);  // "abc" is no file, "11" repeats 011
    const std::pair<int, const char*> expected[] = {
        {11, "Clerks"}, {5, "Receipt options"}, {40, "Sales journal"}};
    for (int i = 0; i < 3; ++i) {
        int fileNo = 0;
        char title[CTL40iniPGMFILES::kTitleSize];
        ASSERT_EQ(list.GetValueFromIndex(i, &fileNo, title), 1);
        EXPECT_EQ(fileNo, expected[i].first);
        EXPECT_STREQ(title, expected[i].second);
    }
    int fileNo = 0;
    // A null title buffer is allowed; only the file number is written.
    EXPECT_EQ(list.GetValueFromIndex(1, &fileNo, nullptr), 1);
    EXPECT_EQ(fileNo, 5);
    fileNo = -1;
    char title[CTL40iniPGMFILES::kTitleSize] = "untouched";
    EXPECT_EQ(list.GetValueFromIndex(3, &fileNo, title), 0);
    EXPECT_EQ(fileNo, -1);
    EXPECT_STREQ(title, "untouched");

    EXPECT_EQ(list.GetValueFromFileNo(40, title), 1);
    EXPECT_STREQ(title, "Sales journal");
    // An unknown file number answers 0 and empties the title buffer.
    EXPECT_EQ(list.GetValueFromFileNo(12, title), 0);
    EXPECT_STREQ(title, "");
}

// 255 't' plus one double-byte character do not fit, so under 932 the character is dropped whole,
// and the byte at kTitleSize keeps its 'Z'.
TEST_F(ModelIniTest, LongTitleIsCutToTheBufferOnACharacterBoundary) {
    const unsigned saved = platform::codepage::systemCodePage();
    platform::codepage::setSystemCodePage(932);
    Sandbox::writeFile(ini(), "[PGMFILES]\r\n001=" + std::string(255, 't') + "\x82\xa0" + "\r\n");
    char title[CTL40iniPGMFILES::kTitleSize + 8];
    std::memset(title, 'Z', sizeof title);
    EXPECT_EQ(CTL40iniPGMFILES(path()).GetValueFromFileNo(1, title), 1);
    EXPECT_EQ(std::string(title), std::string(255, 't'));
    EXPECT_EQ(title[CTL40iniPGMFILES::kTitleSize], 'Z');
    platform::codepage::setSystemCodePage(saved);
}

// An empty name, a missing file and a name with ".." all answer none: the folder is emptied,
// setting one is refused, and no file is created.
TEST_F(ModelIniTest, MissingOrUnnamedIniAnswersNone) {
    for (const char* source : {"", "/nowhere/MODEL.INI", "bad/../name.INI"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(CTL40iniFILEINF(source).IsDataFile(40), 0);
        EXPECT_EQ(CTL40iniPGMFILES(source).GetValueCount(), 0);
        EXPECT_EQ(CTL40iniFILExxxx(source).GetPGMFieldCnt(1), 0);
        char folder[CTL40iniFILE_IMPORT::kFolderSize] = "x";
        EXPECT_EQ(CTL40iniFILE_IMPORT(source).GetImportPath(folder), 0);
        EXPECT_STREQ(folder, "");
        EXPECT_EQ(CTL40iniFILE_IMPORT(source).SetImportPath("/tmp"), 0);
    }
    // A null source gives an empty INI path, both alone and with store and kind.
    EXPECT_EQ(CTL40iniFILEINF(nullptr).GetIniFilePath(), "");
    EXPECT_EQ(CTL40iniFILEINF(nullptr, 1, 0).GetIniFilePath(), "");
    EXPECT_FALSE(fs::exists("/nowhere/MODEL.INI"));
}

// An installation with one register and one KIV model, each shipped and
// copied into store 1 with its own answers.
class ModelVariantTest : public testsupport::SandboxTest {
protected:
    // Each of the four copies carries its own title and data-file number, so an answer shows which
    // file was read. Register store copies sit under S001/M001, KIV copies under S001/O001.
    void SetUp() override {
        sandbox.setUserMode(1);
        char buffer[300] = {};
        ASSERT_EQ(AecrbsGetTL40DataBasePath(buffer), 1);
        database = buffer;
        writeModel(sandbox.registerDir() / "TR9" / "TR9.INI", 9, "default register");
        writeModel(database / "S001" / "M001" / "TR9.INI", 9, "store register");
        writeModel(sandbox.kivDir() / "KV9" / "KV9.INI", 19, "default kiv");
        writeModel(database / "S001" / "O001" / "KV9.INI", 19, "store kiv");
    }

    static void writeModel(const fs::path& where, int dataFile, const std::string& title) {
        Sandbox::writeFile(where, "[SYSTEM]\r\nINIFILEVER=1\r\n[FILE_INF]\r\nDATAFILES=" +
                                      std::to_string(dataFile) + "\r\n[PGMFILES]\r\n001=" + title +
                                      "\r\n[FILE_EXPORT]\r\nINIPATH=\r\n");
    }

    // Takes the shared base type so register and KIV variants both fit. It answers "" when file 1
    // has no title.
    static std::string title(const CTL40iniRegKivPGMFILES& list) {
        char text[CTL40iniPGMFILES::kTitleSize] = {};
        list.GetValueFromFileNo(1, text);
        return text;
    }

    fs::path database;
};

TEST_F(ModelVariantTest, VariantsReadTheirKindsStoreCopyOrDefault) {
    // Store 1 with kind 0 reads the store copy. Store 0, a negative store or no store arguments
    // read the default model.
    EXPECT_EQ(title(CTL40iniPGMFILES("TR9", 1, 0)), "store register");
    EXPECT_EQ(title(CTL40iniPGMFILES("TR9", 0, 0)), "default register");
    EXPECT_EQ(title(CTL40iniPGMFILES("TR9", -3, 0)), "default register");
    EXPECT_EQ(title(CTL40iniPGMFILES("TR9")), "default register");
    EXPECT_EQ(title(CTL40iniKivPGMFILES("KV9", 1, 1)), "store kiv");
    EXPECT_EQ(title(CTL40iniKivPGMFILES("KV9")), "default kiv");
    EXPECT_EQ(CTL40iniKivPGMFILES("KV9", 1, 1).GetKind(), 1);
    EXPECT_EQ(CTL40iniPGMFILES("TR9", 1, 0).GetKind(), 0);
    // The KIV model is not a register model and the other way round.
    EXPECT_EQ(title(CTL40iniPGMFILES("KV9", 1, 0)), "");
    EXPECT_EQ(title(CTL40iniKivPGMFILES("TR9", 1, 1)), "");
    EXPECT_EQ(CTL40iniFILEINF("TR9", 1, 0).IsDataFile(9), 1);
    EXPECT_EQ(CTL40iniKivFILEINF("KV9", 1, 1).IsDataFile(19), 1);
    // A path is taken as it is.
    const std::string storeCopy = (database / "S001" / "O001" / "KV9.INI").string();
    EXPECT_EQ(CTL40iniKivPGMFILES(storeCopy.c_str()).GetIniFilePath(), storeCopy);
    EXPECT_EQ(title(CTL40iniKivPGMFILES(storeCopy.c_str())), "store kiv");
    // Names that are no plain folder names locate nothing.
    EXPECT_EQ(CTL40iniPGMFILES("../TR9", 1, 0).GetIniFilePath(), "");
    EXPECT_EQ(CTL40iniPGMFILES("", 1, 0).GetIniFilePath(), "");
}

TEST_F(ModelVariantTest, FoldersAreRememberedInTheStoreCopy) {
    const CTL40iniFILE_EXPORT exports("TR9", 1, 0);
    const CTL40iniFILE_IMPORT imports("TR9", 1, 0);
    char folder[CTL40iniFILE_EXPORT::kFolderSize] = "x";
    // No folder is remembered yet, so the answer is 0 and the buffer is emptied.
    EXPECT_EQ(exports.GetExportPath(folder), 0);
    EXPECT_STREQ(folder, "");

    // The trailing blank in the export folder is stored and read back unchanged.
    ASSERT_EQ(exports.SetExportPath("/home/shop/csv out "), 1);
    ASSERT_EQ(imports.SetImportPath("/home/shop/in"), 1);
    EXPECT_EQ(CTL40iniFILE_EXPORT("TR9", 1, 0).GetExportPath(folder), 1);
    EXPECT_STREQ(folder, "/home/shop/csv out ");  // blanks survive
    EXPECT_EQ(CTL40iniFILE_IMPORT("TR9", 1, 0).GetImportPath(folder), 1);
    EXPECT_STREQ(folder, "/home/shop/in");
    // Not in the default, nor in the KIV model.
    EXPECT_EQ(CTL40iniFILE_EXPORT("TR9", 0, 0).GetExportPath(folder), 0);
    EXPECT_EQ(CTL40iniKivFILE_EXPORT("KV9", 1, 1).GetExportPath(folder), 0);
    // The import folder lands under FILE_IMPORT INIPATH of the M001 store copy.
    EXPECT_EQ(platform::profile::readString((database / "S001" / "M001" / "TR9.INI").string(),
                                            "FILE_IMPORT", "INIPATH"),
              "/home/shop/in");

    // Refused: too long, line breaks, null; nothing changes.
    const std::string tooLong(261, 'd');
    EXPECT_EQ(exports.SetExportPath(tooLong.c_str()), 0);
    EXPECT_EQ(exports.SetExportPath("/a\r\n[SYSTEM]"), 0);
    EXPECT_EQ(exports.SetExportPath(nullptr), 0);
    EXPECT_EQ(exports.GetExportPath(nullptr), 0);
    EXPECT_EQ(CTL40iniFILE_EXPORT("TR9", 1, 0).GetExportPath(folder), 1);
    EXPECT_STREQ(folder, "/home/shop/csv out ");
    // 260 characters is the longest folder accepted; 261 was refused above.
    const std::string longest(260, 'e');
    EXPECT_EQ(exports.SetExportPath(longest.c_str()), 1);
    EXPECT_EQ(exports.GetExportPath(folder), 1);
    EXPECT_EQ(std::string(folder), longest);

    // An empty folder forgets; a store without its copy gets no new file.
    EXPECT_EQ(exports.SetExportPath(""), 1);
    EXPECT_EQ(exports.GetExportPath(folder), 0);
    // Store 2 has no copy, so setting a folder is refused and no S002 folder is created.
    EXPECT_EQ(CTL40iniFILE_EXPORT("TR9", 2, 0).SetExportPath("/x"), 0);
    EXPECT_FALSE(fs::exists(database / "S002"));
}

// A 400-character INIPATH does not fit the buffer. It reads as none, the buffer is emptied, and
// nothing is written at or past kFolderSize.
TEST_F(ModelVariantTest, RememberedFolderTooLongForTheBufferReadsAsNone) {
    Sandbox::writeFile(database / "S001" / "M001" / "TR9.INI",
                       "[FILE_IMPORT]\r\nINIPATH=" + std::string(400, 'f') + "\r\n");
    char folder[CTL40iniFILE_IMPORT::kFolderSize + 4];
    std::memset(folder, 'Z', sizeof folder);
    EXPECT_EQ(CTL40iniFILE_IMPORT("TR9", 1, 0).GetImportPath(folder), 0);
    EXPECT_STREQ(folder, "");
    EXPECT_EQ(folder[CTL40iniFILE_IMPORT::kFolderSize], 'Z');
}

}  // namespace
