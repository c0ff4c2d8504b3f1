// Names and folders of program files, and copying the defaults of a model
// into a store's maintenance folder.

#include "pgmtext/CPgmtextKivPgmFile.h"
#include "pgmtext/CPgmtextPgmFile.h"

#include "StoreFixture.h"

#include "platform/programfilelock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

using pgmtexttest::StoreTest;
using testsupport::Sandbox;
namespace fs = std::filesystem;

// A file name and the file number expected from it.
struct FileNoCase {
    const char* path;
    int expected;
};

// The number comes from the digits after "FILE" in the last path part, with either slash as
// separator and at most seven characters read, so FILE123456789P gives 1234567; any other form, or
// null, gives 0.
TEST(CPgmtextRegKivPgmFile, FileNumberFromFileName) {
    const CPgmtextRegKivPgmFile names;  // needs no store
    const FileNoCase cases[] = {
        {"FILE036P.TXT", 36},
        {"FILE005P.TXT", 5},
        {"/data/S001/M001/MAINTE/FILE005P.TXT", 5},
        {"C:\\x\\FILE005P.TXT", 5},
        {"/mixed\\dir/FILE010P.DAT", 10},
        {"FILE1234P.TXT", 1234},
        {"FILE123456789P.TXT", 1234567},  // only 7 characters after FILE
        {"FILE-12P.TXT", 0},
        {"README.TXT", 0},
        {"FIL", 0},
        {"", 0},
        {"/data/dir/", 0},
        {"/data/FILE9/", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.GetFileNoFromFileName(c.path), c.expected) << c.path;
    EXPECT_EQ(names.GetFileNoFromFileName(nullptr), 0);
}

// Zeros pad up to the width and the sign counts in it (-7 at width 3 is -07); a width of 0 or less
// adds no padding, and width 1000 gives 255 characters; leading digits are read and overflow
// clamps to INT_MAX.
TEST(CPgmtextRegKivPgmFile, NumberTexts) {
    const CPgmtextRegKivPgmFile names;
    char out[CPgmtextRegKivPgmFile::kPathSize];
    const struct {
        int number, width;
        std::string expected;
    } cases[] = {{7, 3, "007"}, {1234, 3, "1234"}, {7, 0, "7"},
                 {7, -4, "7"},  {-7, 3, "-07"},    {5, 1000, std::string(254, '0') + "5"}};
    for (const auto& c : cases) {
        names.ConvFileNoToString(c.number, out, c.width);
        EXPECT_EQ(out, c.expected) << c.number << "/" << c.width;
    }
    names.ConvFieldNoToString(4, out);
    EXPECT_STREQ(out, "004");
    EXPECT_EQ(names.ConvFileNoToInt("12abc"), 12);
    EXPECT_EQ(names.ConvFileNoToInt("abc"), 0);
    EXPECT_EQ(names.ConvFileNoToInt(nullptr), 0);
    EXPECT_EQ(names.ConvFieldNoToInt("99999999999"), INT_MAX);
}

// Each element is a base-class copy of an object made with no store, store 0 or store -3; every
// store-dependent call then returns 0 and leaves `out` as it was, and only naming from a model
// name works.
TEST(CPgmtextRegKivPgmFile, WithoutAStoreNothingIsNamedOrFound) {
    testsupport::Sandbox sandbox;
    for (const CPgmtextRegKivPgmFile& files :
         {CPgmtextRegKivPgmFile(), static_cast<CPgmtextRegKivPgmFile>(CPgmtextPgmFile()),
          static_cast<CPgmtextRegKivPgmFile>(CPgmtextPgmFile(0)),
          static_cast<CPgmtextRegKivPgmFile>(CPgmtextKivPgmFile(-3))}) {
        char out[CPgmtextRegKivPgmFile::kPathSize] = "untouched";
        files.CreatePgmFileName(7, out, 1);
        files.CreatePgmFileName(7, out, 1, 0, 1);
        EXPECT_STREQ(out, "untouched");
        EXPECT_EQ(files.GetMaintePath(out, 1), 0);
        files.GetDefaultPath(out);
        EXPECT_EQ(files.CreateMainteFullPath(7, out), 0);
        EXPECT_EQ(files.CreateDefaultFullPath(7, out), 0);
        EXPECT_STREQ(out, "untouched");
        EXPECT_EQ(files.CopyPgmFileDefaultToMainte(-1, 1), 0);
        EXPECT_EQ(files.DiffPgmFile(7, "a", "b", "caption"), 0);
        files.CreatePgmFileName(7, out, "TR301", 1);  // needs no store
        EXPECT_STREQ(out, "FILE007P.TXT");
    }
}

// CreatePgmFileName's arguments after `out` add the extension, pick .DAT over .TXT and prefix the
// maintenance folder: (7, out, 0) gives FILE007P, and (40, out, 1, 1, 1) the full path of
// FILE040P.DAT.
TEST_F(StoreTest, NamesAndFoldersOfBothKinds) {
    CPgmtextPgmFile reg(1);
    CPgmtextKivPgmFile kiv(2);
    char out[CPgmtextRegKivPgmFile::kPathSize];
    reg.CreatePgmFileName(7, out, 0);
    EXPECT_STREQ(out, "FILE007P");
    reg.CreatePgmFileName(1000, out, 1);
    EXPECT_STREQ(out, "FILE1000P.TXT");
    reg.CreatePgmFileName(0, out, 1, 1, 0);
    EXPECT_STREQ(out, "FILE000P.DAT");
    reg.CreatePgmFileName(40, out, 1, 1, 1);
    EXPECT_EQ(fs::path(out), regMainte() / "FILE040P.DAT");

    ASSERT_EQ(reg.GetMaintePath(out, 0), 1);
    EXPECT_EQ(fs::path(out), regMainte());
    ASSERT_EQ(kiv.GetMaintePath(out, 0), 1);
    EXPECT_EQ(fs::path(out), kivMainte(2));
    reg.GetDefaultPath(out);
    EXPECT_EQ(fs::path(out), regDefault());
    kiv.GetDefaultPath(out);
    EXPECT_EQ(fs::path(out), kivDefault());

    // CreateMainteFullPath returns 1 only when the file exists, yet writes the path either way;
    // the default folder finds data file 40 under its .DAT name.
    EXPECT_EQ(reg.CreateMainteFullPath(11, out), 1);
    EXPECT_EQ(fs::path(out), regMainte() / "FILE011P.TXT");
    EXPECT_EQ(reg.CreateMainteFullPath(99, out), 0);  // missing, still named
    EXPECT_EQ(fs::path(out), regMainte() / "FILE099P.TXT");
    EXPECT_EQ(reg.CreateDefaultFullPath(40, out), 1);  // the data file
    EXPECT_EQ(fs::path(out), regDefault() / "FILE040P.DAT");

    // A copy keeps everything.
    CPgmtextPgmFile copy = reg;
    EXPECT_EQ(copy.CreateMainteFullPath(11, out), 1);
    // The model record carries over as well.
    EXPECT_STREQ(copy.GetModelRecord().ModelName, "TR301");
}

// With 0 the maintenance folder is only named; with 1 it is also created.
TEST_F(StoreTest, MaintenanceFolderIsMadeOnRequest) {
    CPgmtextKivPgmFile kiv(1);
    fs::remove_all(kivMainte());
    char out[CPgmtextRegKivPgmFile::kPathSize];
    EXPECT_EQ(kiv.GetMaintePath(out, 0), 1);
    EXPECT_FALSE(fs::exists(kivMainte()));
    EXPECT_EQ(kiv.GetMaintePath(out, 1), 1);
    EXPECT_TRUE(fs::is_directory(kivMainte()));
}

// File -1 means every default file; mode 0 copies only files missing from the maintenance folder,
// mode 1 overwrites all of them, and a number with no default file returns 1 and creates nothing.
TEST_F(StoreTest, CopyDefaultsFillsGapsOrRefreshesAll) {
    CPgmtextPgmFile reg(1);
    fs::remove(regMainte() / "FILE011P.TXT");
    fs::remove(regMainte() / "FILE040P.DAT");
    Sandbox::writeFile(regMainte() / "FILE012P.TXT", "edited\r\n");
    ASSERT_EQ(reg.CopyPgmFileDefaultToMainte(-1, 0), 1);
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE011P.TXT"),
              Sandbox::readFile(regDefault() / "FILE011P.TXT"));
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE040P.DAT"),
              Sandbox::readFile(regDefault() / "FILE040P.DAT"));
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE012P.TXT"), "edited\r\n");

    ASSERT_EQ(reg.CopyPgmFileDefaultToMainte(12, 0), 1);  // present: kept
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE012P.TXT"), "edited\r\n");
    ASSERT_EQ(reg.CopyPgmFileDefaultToMainte(-1, 1), 1);
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE012P.TXT"),
              Sandbox::readFile(regDefault() / "FILE012P.TXT"));
    EXPECT_EQ(reg.CopyPgmFileDefaultToMainte(77, 1), 1);  // nothing shipped: nothing to do
    EXPECT_FALSE(fs::exists(regMainte() / "FILE077P.TXT"));
}

// One copy fails (its target is a folder); the result says so and the other
// files are still copied.
TEST_F(StoreTest, CopyDefaultsReportsAFailedCopyAndGoesOn) {
    CPgmtextPgmFile reg(1);
    fs::remove(regMainte() / "FILE006P.TXT");
    // A folder holding a file sits where FILE006P.TXT belongs, so copying onto that name fails.
    fs::create_directories(regMainte() / "FILE006P.TXT" / "blocker");
    fs::remove(regMainte() / "FILE005P.TXT");
    fs::remove(regMainte() / "FILE036P.TXT");
    EXPECT_EQ(reg.CopyPgmFileDefaultToMainte(-1, 1), 0);
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE005P.TXT"),
              Sandbox::readFile(regDefault() / "FILE005P.TXT"));
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE036P.TXT"),
              Sandbox::readFile(regDefault() / "FILE036P.TXT"));
}

// The locked file keeps its edited content and the result is 0, while the other files are still
// refreshed.
TEST_F(StoreTest, CopyDefaultsLeavesAFileOpenForEditing) {
    CPgmtextPgmFile reg(1);
    Sandbox::writeFile(regMainte() / "FILE011P.TXT", "being edited\r\n");
    platform::ProgramFileLock editor(regMainte() / "FILE011P.TXT");
    ASSERT_TRUE(editor.locked());
    EXPECT_EQ(reg.CopyPgmFileDefaultToMainte(-1, 1), 0);
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE011P.TXT"), "being edited\r\n");
    EXPECT_EQ(Sandbox::readFile(regMainte() / "FILE012P.TXT"),
              Sandbox::readFile(regDefault() / "FILE012P.TXT"));
}

// The KIV maintenance folder is removed first, so the copy has to recreate it before filling it.
TEST_F(StoreTest, KivDefaultsGoToTheKivFolder) {
    CPgmtextKivPgmFile kiv(2);
    fs::remove_all(kivMainte(2));
    ASSERT_EQ(kiv.CopyPgmFileDefaultToMainte(-1, 0), 1);
    for (const char* name : {"FILE001P.TXT", "FILE002P.TXT", "FILE003P.TXT"})
        EXPECT_EQ(Sandbox::readFile(kivMainte(2) / name), Sandbox::readFile(kivDefault() / name))
            << name;
}

}  // namespace

namespace {

// A store whose register model is not in the model table: no default folder,
// so no default file is named (a bare file name would be a path relative to
// wherever the program runs).
TEST_F(StoreTest, StoreWithUnknownModelNamesNoDefaults) {
    // Store 4's row names register model 999.
    const fs::path table = database / "STORE.edb";
    Sandbox::writeFile(table,
                       Sandbox::readFile(table) +
                           "\"4\",\"Pier\",\"\",\"\",\"1\",\"401\",\"1\",\"999\",\"1\",\"1\","
                           "\"0\",\"20240101090000\",\"0\"\r\n");
    CPgmtextPgmFile reg(4);
    char out[CPgmtextRegKivPgmFile::kPathSize] = "untouched";
    reg.GetDefaultPath(out);
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(reg.CreateDefaultFullPath(11, out), 0);
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(reg.GetMaintePath(out, 0), 1);  // the store's own folder is known
    EXPECT_EQ(fs::path(out), regMainte(4));
    EXPECT_EQ(reg.CopyPgmFileDefaultToMainte(11, 1), 1);  // nothing shipped, nothing copied
    EXPECT_FALSE(fs::exists(regMainte(4) / "FILE011P.TXT"));
}

}  // namespace
