/*
 * Checks the C-style path and registry helpers and CBasePath against the registry values,
 * environment and folder tree that SandboxTest provides. Most helpers fill a caller buffer and
 * return 1 or 0, and the tests pin down that a failure leaves the output empty rather than holding
 * a shortened path. Folder results depend on machine registry values, on the USERMODE and
 * DATABASEPATH keys of the system ini, and on environment variables such as ECRTL40_PREFIX and
 * XDG_DOCUMENTS_DIR. Several tests change these, and the sandbox restores them.
 */
#include "regcore/CBasePath.h"
#include "regcore/aecrbs_paths.h"

#include "platform/registry.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

class PathsTest : public testsupport::SandboxTest {
protected:
    // Runs a fn(char*) helper on a 260-byte buffer prefilled with x and returns the text, passing
    // the return code out when asked. The prefill has no terminator, so fn must write a terminated
    // string even when it fails.
    static std::string call(int (*fn)(char*), int* result = nullptr) {
        char out[260];
        std::memset(out, 'x', sizeof out);
        int r = fn(out);
        if (result) *result = r;
        return out;
    }
    std::string root() const { return sandbox.root().string(); }
};

// --- path-append rule -------------------------------------------------------

struct AddCase {
    const char* path;
    const char* element;
    const char* expected;
};

// Separators in the element are rewritten to the style the path already uses, backslash when it
// has none. One separator joins the two parts, and a trailing plus a leading separator merge into
// one: /a/ with //b keeps just one of the three slashes at the join. An empty or null element
// leaves the path unchanged and still returns 1.
TEST(AddPathTest, AppendsByTheStringRule) {
    const AddCase cases[] = {
        {"C:\\Data", "\\S001", "C:\\Data\\S001"},
        {"C:\\Data\\", "S001", "C:\\Data\\S001"},
        {"D:/x", "a\\b", "D:/x/a/b"},
        {"C:\\Data", "", "C:\\Data"},
        {"C:\\Data", "a/b", "C:\\Data\\a\\b"},
        {"/var/lib", "/Orven\\ECRTL40", "/var/lib/Orven/ECRTL40"},
        {"", "x", "\\x"},
        {"/a/", "//b", "/a//b"},
    };
    for (const AddCase& c : cases) {
        char path[260];
        std::strcpy(path, c.path);
        EXPECT_EQ(AecrbsAddPath(path, c.element), 1);
        EXPECT_STREQ(path, c.expected) << c.path << " + " << c.element;
    }
    char path[260] = "C:\\Data";
    EXPECT_EQ(AecrbsAddPath(path, nullptr), 1);
    EXPECT_STREQ(path, "C:\\Data");
}

TEST(AddPathTest, NeverWritesPastTheCallersBuffer) {
    char path[260 + 16];
    std::memset(path, '#', sizeof path);
    // 200 characters, a separator and 300 more exceed the 260 bytes a caller may own.
    std::string start(200, 'a');
    std::strcpy(path, start.c_str());
    std::string element(300, 'b');
    EXPECT_EQ(AecrbsAddPath(path, element.c_str()), 0);
    EXPECT_EQ(std::string(path), start);
    // The byte just past the 260 stays #, and the path above shows the failed call left the
    // original text in place.
    EXPECT_EQ(path[259 + 1], '#');
}

// --- registry ----------------------------------------------------------------

TEST_F(PathsTest, SubKeySuffixIsAppendedAsItIs) {
    sandbox.setUserValue("Left", "10", "\\PGMEDIT");
    // The suffix is put straight after the SYSTEM key path with no separator added, so a leading
    // backslash makes it a subkey.
    EXPECT_EQ(AecrbsCheckRegistryCurrentUserSystemKey("\\PGMEDIT"), 1);
    EXPECT_EQ(AecrbsCheckRegistryCurrentUserSystemKey("\\OTHER"), 0);
    EXPECT_TRUE(platform::registry::keyExists(platform::registry::Hive::CurrentUser,
                                              "SOFTWARE\\Orven\\ECRTL40\\SYSTEM\\PGMEDIT"));
    char out[16];
    AecrbsGetRegistryCurrentUserSystemString("\\PGMEDIT", out, sizeof out, "Left");
    EXPECT_STREQ(out, "10");
    // Without the leading backslash the suffix joins the last key name.
    sandbox.setUserValue("V", "x", "EXTRA");
    // Without the backslash, EXTRA joins the key name, making SYSTEMEXTRA.
    AecrbsGetRegistryCurrentUserSystemString("EXTRA", out, sizeof out, "V");
    EXPECT_STREQ(out, "x");
    EXPECT_TRUE(platform::registry::keyExists(platform::registry::Hive::CurrentUser,
                                              "SOFTWARE\\Orven\\ECRTL40\\SYSTEMEXTRA"));
}

// Key names may hold any printable character, brackets too.
TEST_F(PathsTest, SubKeysWithBracketsAreWrittenAndReadBack) {
    // Writing with a null suffix makes the SYSTEM key itself exist, and the last read checks that
    // the bracket keys left its value alone.
    ASSERT_EQ(AecrbsSetRegistryCurrentUserSystemString(nullptr, "CURRENTSTORE", "001"), 1);
    const char* const suffixes[] = {"\\PGM[1]", "\\A]B", "\\[X]", "\\]"};
    for (const char* suffix : suffixes) {
        // Each key stores its own suffix as text, so reading it back shows that every suffix
        // reached a distinct key.
        EXPECT_EQ(AecrbsSetRegistryCurrentUserSystemString(suffix, "V", suffix), 1) << suffix;
        const uint32_t number = 5;
        EXPECT_EQ(AecrbsSetRegistryCurrentUserSystemValueDW(suffix, "N", &number), 1) << suffix;
    }
    for (const char* suffix : suffixes) {
        EXPECT_EQ(AecrbsCheckRegistryCurrentUserSystemKey(suffix), 1) << suffix;
        char out[16] = "junk";
        AecrbsGetRegistryCurrentUserSystemString(suffix, out, sizeof out, "V");
        EXPECT_STREQ(out, suffix);
        uint32_t number = 0;
        EXPECT_EQ(AecrbsGetRegistryCurrentUserSystemValueDWEx(suffix, &number, "N"), 1) << suffix;
        EXPECT_EQ(number, 5u) << suffix;
    }
    char out[16] = "junk";
    AecrbsGetRegistryCurrentUserSystemString(nullptr, out, sizeof out, "CURRENTSTORE");
    EXPECT_STREQ(out, "001");
}

TEST_F(PathsTest, UserKeyExistsWhenOnlyAKeyBelowItHoldsValues) {
    // Before anything is written, null and empty suffixes both name the SYSTEM key itself, which
    // does not exist yet.
    EXPECT_EQ(AecrbsCheckRegistryCurrentUserSystemKey(nullptr), 0);
    EXPECT_EQ(AecrbsCheckRegistryCurrentUserSystemKey(""), 0);
    sandbox.setUserValue("Left", "10", "\\PGMEDIT\\WINDOW");
    struct Case {
        const char* suffix;
        int exists;
    };
    // A key that holds only a subkey with values still counts as existing. Names match whole and
    // without regard to case: pgmedit finds PGMEDIT, while PGMED and WIN are prefixes, not keys.
    const Case cases[] = {
        {nullptr, 1},
        {"", 1},
        {"\\PGMEDIT", 1},
        {"\\pgmedit", 1},
        {"\\PGMEDIT\\WINDOW", 1},
        {"\\PGMED", 0},
        {"\\PGMEDIT\\WIN", 0},
        {"\\OTHER", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AecrbsCheckRegistryCurrentUserSystemKey(c.suffix), c.exists)
            << (c.suffix ? c.suffix : "null");
}

TEST_F(PathsTest, StringReadsOfMissingWrongTypeOrOversizedValuesAreEmpty) {
    uint32_t dw = 7;
    ASSERT_EQ(AecrbsSetRegistryCurrentUserSystemValueDW(nullptr, "Number", &dw), 1);
    ASSERT_EQ(AecrbsSetRegistryCurrentUserSystemString(nullptr, "Text", "abcdef"), 1);
    char out[8];
    struct {
        const char* name;
        uint32_t size;
        const char* expected;
    } cases[] = {{"Text", 8, "abcdef"}, {"Text", 6, ""}, {"Number", 8, ""}, {"Missing", 8, ""}};
    for (const auto& c : cases) {
        std::strcpy(out, "junk");
        EXPECT_EQ(AecrbsGetRegistryCurrentUserSystemString(nullptr, out, c.size, c.name), 1);
        EXPECT_STREQ(out, c.expected) << c.name << " size " << c.size;
    }
}

TEST_F(PathsTest, DWordReadsTellAbsentFromZero) {
    uint32_t value = 42;
    ASSERT_EQ(AecrbsSetRegistryCurrentUserSystemValueDW(nullptr, "N", &value), 1);
    uint32_t out = 1;
    // The plain read returns 1 with 0 for a missing value, so it cannot tell absent from zero. The
    // Ex variant returns 0 and leaves the output alone, also for a string holding digits.
    EXPECT_EQ(AecrbsGetRegistryCurrentUserSystemValueDW(nullptr, &out, "N"), 1);
    EXPECT_EQ(out, 42u);
    EXPECT_EQ(AecrbsGetRegistryCurrentUserSystemValueDW(nullptr, &out, "Missing"), 1);
    EXPECT_EQ(out, 0u);
    out = 5;
    EXPECT_EQ(AecrbsGetRegistryCurrentUserSystemValueDWEx(nullptr, &out, "Missing"), 0);
    EXPECT_EQ(out, 5u);
    sandbox.setUserValue("S", "12");
    EXPECT_EQ(AecrbsGetRegistryCurrentUserSystemValueDWEx(nullptr, &out, "S"), 0);
    EXPECT_EQ(out, 5u);
    // InstallPath holds text, so the machine DWORD read fails on it as well.
    EXPECT_EQ(AecrbsGetRegistryLocalMachineSystemValueDWEx(nullptr, &out, "InstallPath"), 0);
}

TEST_F(PathsTest, DesktopRegisterReadsAbsentEmptyAndOverlongValuesAs999) {
    // Buffers of four characters with guards behind them.
    struct Guarded {
        char value[4];
        char guard[8];
    } branch{}, store{}, reg{};
    std::memset(&branch, '#', sizeof branch);
    std::memset(&store, '#', sizeof store);
    std::memset(&reg, '#', sizeof reg);

    sandbox.setUserValue("CURRENTBRANCH", "");
    // The branch value is empty, the store value is not set and the register value has 5000
    // characters; all three read as 999, which fills the four bytes with its terminator.
    sandbox.setUserValue("CURRENTREGISTER", std::string(5000, '7'));
    EXPECT_EQ(AecrbsGetDesktopRegister(branch.value, store.value, reg.value), 1);
    EXPECT_STREQ(branch.value, "999");
    EXPECT_STREQ(store.value, "999");
    EXPECT_STREQ(reg.value, "999");
    // The guard bytes after each value show nothing was written past its four bytes.
    for (const Guarded* g : {&branch, &store, &reg})
        EXPECT_EQ(std::string(g->guard, sizeof g->guard), std::string(8, '#'));

    ASSERT_EQ(AecrbsSetDesktopRegister("001", "012", "003"), 1);
    AecrbsGetDesktopRegister(branch.value, store.value, reg.value);
    EXPECT_STREQ(branch.value, "001");
    EXPECT_STREQ(store.value, "012");
    EXPECT_STREQ(reg.value, "003");
    // A null argument fails the whole set.
    EXPECT_EQ(AecrbsSetDesktopRegister("001", nullptr, "003"), 0);
}

// --- installation paths ----------------------------------------------------------

TEST_F(PathsTest, InstallValuesAreReturnedAsStoredAndMissingOnesFail) {
    EXPECT_EQ(call(AecrbsGetTL40InstallPath), sandbox.installDir().string());
    EXPECT_EQ(call(AecrbsGetTL40RegisterPath), sandbox.registerDir().string());
    sandbox.removeMachineValue("KivPath");
    int result = -1;
    // A missing value, or one of 300 characters, gives 0 and an empty string.
    EXPECT_EQ(call(AecrbsGetTL40KivPath, &result), "");
    EXPECT_EQ(result, 0);
    sandbox.setMachineValue("SystemPath", std::string(300, 's'));
    EXPECT_EQ(call(AecrbsGetTL40SystemPath, &result), "");
    EXPECT_EQ(result, 0);
}

struct InstallValueLengthCase {
    std::size_t length;  // of the stored value
    int result;
};

// Installation values are read into 256 bytes: 255 characters are the most.
TEST_F(PathsTest, InstallValuesOf255CharactersAreTheLongest) {
    // Each value is a slash followed by length minus one v's: 255 characters plus a terminator
    // fill the 256 bytes, and 256 characters do not fit.
    const InstallValueLengthCase cases[] = {{254, 1}, {255, 1}, {256, 0}, {259, 0}};
    for (const InstallValueLengthCase& c : cases) {
        const std::string value = "/" + std::string(c.length - 1, 'v');
        sandbox.setMachineValue("InstallPath", value);
        int result = -1;
        EXPECT_EQ(call(AecrbsGetTL40InstallPath, &result), c.result == 1 ? value : "") << c.length;
        EXPECT_EQ(result, c.result) << c.length;
    }
}

// Folders stored as relative names would depend on the folder a program
// was started in: they read as unavailable, and the fallbacks apply.
TEST_F(PathsTest, RelativeStoredFoldersAreNeverUsed) {
    // install has no root, and C:\ECRTL40\TEMPLATE is not absolute on this POSIX platform, so both
    // values are refused.
    sandbox.setMachineValue("InstallPath", "install");
    sandbox.setMachineValue("TemplatePath", "C:\\ECRTL40\\TEMPLATE");
    int result = -1;
    EXPECT_EQ(call(AecrbsGetTL40InstallPath, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(call(AecrbsGetTL40TemplatePath, &result), "");
    EXPECT_EQ(result, 0);

    // A relative DATABASEPATH is ignored: the database folder falls back to its default under the
    // mode-1 common folder.
    sandbox.writeSystemIni("[CONFIG]\r\nUSERMODE=1\r\nDATABASEPATH=data\\db\r\n");
    EXPECT_EQ(call(AecrbsGetTL40AppDataFolder), root() + "/common-appdata");
    EXPECT_EQ(call(AecrbsGetTL40DataBasePath), root() + "/common-appdata/Orven/ECRTL40/DATABASE/");

    CBasePath base;
    // SetBackupFolder accepts the relative name, but GetBackupFolder then gives the default backup
    // folder under documents.
    ASSERT_EQ(base.SetBackupFolder("backup"), 1);
    char out[260];
    EXPECT_EQ(base.GetBackupFolder(out), 1);
    EXPECT_EQ(std::string(out), root() + "/documents/Orven/ECRTL40/BACKUPDB");
}

struct ModeCase {
    int mode;
    bool databasePath;
    const char* appData;  // relative to the sandbox root
    const char* database;
    const char* temp;
};

TEST_F(PathsTest, FolderTreeFollowsUserModeAndDatabasePath) {
    // Only mode 1 selects the common folder; 0, 2 and 7 use the local one. DATABASEPATH is
    // returned as the database folder in every mode. It also becomes the application data folder,
    // and the base of the temporary folder, only in mode 1.
    const ModeCase cases[] = {
        {0, false, "local-appdata", "local-appdata/Orven/ECRTL40/DATABASE/",
         "local-appdata/Orven/ECRTL40/TEMP/"},
        {1, false, "common-appdata", "common-appdata/Orven/ECRTL40/DATABASE/",
         "common-appdata/Orven/ECRTL40/TEMP/"},
        {2, false, "local-appdata", "local-appdata/Orven/ECRTL40/DATABASE/",
         "local-appdata/Orven/ECRTL40/TEMP/"},
        {1, true, "shared", "shared", "shared/Orven/ECRTL40/TEMP/"},
        {0, true, "local-appdata", "shared", "local-appdata/Orven/ECRTL40/TEMP/"},
        {2, true, "local-appdata", "shared", "local-appdata/Orven/ECRTL40/TEMP/"},
        {7, false, "local-appdata", "local-appdata/Orven/ECRTL40/DATABASE/",
         "local-appdata/Orven/ECRTL40/TEMP/"},
    };
    for (const ModeCase& c : cases) {
        std::string ini = "[CONFIG]\r\nUSERMODE=" + std::to_string(c.mode) + "\r\n";
        if (c.databasePath) ini += "DATABASEPATH=" + root() + "/shared\r\n";
        sandbox.writeSystemIni(ini);
        const std::string where = "mode " + std::to_string(c.mode);
        EXPECT_EQ(call(AecrbsGetTL40AppDataFolder), root() + "/" + c.appData) << where;
        EXPECT_EQ(call(AecrbsGetTL40DataBasePath), root() + "/" + c.database) << where;
        EXPECT_EQ(call(AecrbsGetTL40TempPath), root() + "/" + c.temp) << where;
    }
}

TEST_F(PathsTest, RootAndSystemIni) {
    EXPECT_EQ(call(AecrbsGetTL40AppDataRootPath), root() + "/common-appdata/Orven/ECRTL40/");
    // The root path and the system ini path both come from the AppDataPath machine value; without
    // it, both are empty.
    EXPECT_EQ(CBasePath().GetSystemIniPath(), sandbox.systemIni().string());
    sandbox.removeMachineValue("AppDataPath");
    int result = -1;
    EXPECT_EQ(call(AecrbsGetTL40AppDataRootPath, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(CBasePath().GetSystemIniPath(), "");
}

// Restores the current folder when it goes out of scope.
class InFolder {
public:
    // The previous folder is saved before the change, so the destructor restores it even when an
    // assertion leaves the test early.
    explicit InFolder(const fs::path& folder) : saved_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(saved_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path saved_;
};

TEST_F(PathsTest, StraySystemIniInTheCurrentFolderIsNeverRead) {
    // With AppDataPath removed no system ini can be found, and the one in the current folder must
    // not be taken instead, so mode 0 and the local folders apply.
    sandbox.removeMachineValue("AppDataPath");
    const fs::path elsewhere = sandbox.root() / "elsewhere";
    Sandbox::writeFile(elsewhere / "ECRTL40.ini",
                       "[CONFIG]\r\nUSERMODE=1\r\nDATABASEPATH=" + root() + "/stray\r\n");
    const InFolder cwd(elsewhere);
    uint32_t mode = 7;
    EXPECT_EQ(AecrbsGetTL40UserMode(&mode), 1);
    EXPECT_EQ(mode, 0u);
    EXPECT_EQ(call(AecrbsGetTL40AppDataFolder), root() + "/local-appdata");
    EXPECT_EQ(call(AecrbsGetTL40DataBasePath), root() + "/local-appdata/Orven/ECRTL40/DATABASE/");
}

TEST_F(PathsTest, LocalTemporaryPathFallsBackToTheSystemTemporaryFolder) {
    // TempPath is taken relative to the local application data folder. Without it the path falls
    // back to the system temporary folder, which then exists.
    EXPECT_EQ(CBasePath().GetLocalTemporaryPath(), root() + "/local-appdata/Orven/ECRTL40/TEMP/");
    sandbox.removeMachineValue("TempPath");
    EXPECT_EQ(CBasePath().GetLocalTemporaryPath(), root() + "/tmp/");
    EXPECT_TRUE(fs::is_directory(sandbox.root() / "tmp"));
}

// Shell folders are handed out without a trailing separator, also when the
// environment names them with one.
TEST_F(PathsTest, DocumentsFolderHasNoTrailingSeparator) {
    const std::string docs = root() + "/docs";
    fs::create_directories(docs);
    const char* saved = std::getenv("XDG_DOCUMENTS_DIR");
    // The previous value is kept so the end of the test can put it back or unset it.
    const std::optional<std::string> restore =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    // With an empty prefix the documents folder comes from XDG_DOCUMENTS_DIR.
    setenv("ECRTL40_PREFIX", "", 1);  // the sandbox restores it
    // No slash, one slash and two trailing slashes must all give the same folder.
    for (const std::string& value : {docs, docs + "/", docs + "//"}) {
        setenv("XDG_DOCUMENTS_DIR", value.c_str(), 1);
        EXPECT_EQ(call(AecrbsGetTL40UserDataFolder), docs) << value;
        EXPECT_EQ(call(AecrbsGetTL40BackUpDefaultFolder), docs + "/Orven/ECRTL40/BACKUPDB")
            << value;
    }
    if (restore)
        setenv("XDG_DOCUMENTS_DIR", restore->c_str(), 1);
    else
        unsetenv("XDG_DOCUMENTS_DIR");
}

TEST_F(PathsTest, MissingDataBasePathValueFallsBackOrFails) {
    sandbox.removeMachineValue("DataBasePath");
    int result = -1;
    // Without the DataBasePath machine value or an ini override, the database path fails with
    // empty output.
    EXPECT_EQ(call(AecrbsGetTL40DataBasePath, &result), "");
    EXPECT_EQ(result, 0);
}

TEST_F(PathsTest, UserModeAndBackupFolder) {
    uint32_t mode = 9;
    // With no USERMODE key the mode reads 0, whatever the output held before.
    EXPECT_EQ(AecrbsGetTL40UserMode(&mode), 1);
    EXPECT_EQ(mode, 0u);
    sandbox.setUserMode(1);
    AecrbsGetTL40UserMode(&mode);
    EXPECT_EQ(mode, 1u);

    CBasePath base;
    char out[260];
    // The default is BACKUPDB under the documents folder, and a stored absolute folder comes back
    // as it was set.
    EXPECT_EQ(base.GetBackupFolder(out), 1);
    EXPECT_EQ(std::string(out), root() + "/documents/Orven/ECRTL40/BACKUPDB");
    ASSERT_EQ(base.SetBackupFolder("/mnt/usb"), 1);
    base.GetBackupFolder(out);
    EXPECT_STREQ(out, "/mnt/usb");
}

struct UserModeTextCase {
    const char* text;
    uint32_t mode;  // as AecrbsGetTL40UserMode reports it
};

// "USERMODE" is decimal text converted like atoi; only a real 1 moves the data.
TEST_F(PathsTest, UserModeIsDecimalTextLikeAtoi) {
    // Conversion follows atoi: leading spaces and a plus sign are skipped and digits stop at the
    // first other character, so 0x1 gives 0. -1 shows as 0xFFFFFFFF in the unsigned output.
    const UserModeTextCase cases[] = {
        {"1", 1},
        {" 1 ", 1},
        {"1abc", 1},
        {"+1", 1},
        {"0x1", 0},
        {"x1", 0},
        {"01", 1},
        {"-1", 0xFFFFFFFFu},
        {"2147483647", 2147483647u},
        // Beyond 32 bits the number stays large instead of wrapping round to 1.
        {"4294967297", 2147483647u},
    };
    for (const UserModeTextCase& c : cases) {
        sandbox.writeSystemIni(std::string("[CONFIG]\r\nUSERMODE=") + c.text + "\r\n");
        uint32_t mode = 12345;
        EXPECT_EQ(AecrbsGetTL40UserMode(&mode), 1);
        EXPECT_EQ(mode, c.mode) << c.text;
        // Only a mode of exactly 1 selects the common folder, so -1 and the large values stay
        // local.
        EXPECT_EQ(call(AecrbsGetTL40AppDataFolder),
                  root() + (c.mode == 1 ? "/common-appdata" : "/local-appdata"))
            << c.text;
    }
}

// Names of folders too long for a path buffer are never handed out cut short:
// the shorter path would be another folder.
TEST_F(PathsTest, BackupFolderTooLongForTheBufferIsNoFolder) {
    // Documents folder of 250 characters: with "/Orven/ECRTL40/BACKUPDB" the
    // default backup folder would need 273.
    const std::size_t pad = 250 - root().size() - std::string("/documents").size() - 1;
    const fs::path prefix = sandbox.root() / std::string(pad, 'p');
    fs::create_directories(prefix);
    ASSERT_EQ((prefix / "documents").string().size(), 250u);
    setenv("ECRTL40_PREFIX", prefix.c_str(), 1);  // the sandbox restores it

    char out[260];
    std::strcpy(out, "junk");
    // The default folder would need 273 characters, so it is not handed out shortened: the call
    // fails with empty output. GetBackupFolder still returns 1, but with an empty name. The
    // 250-character documents folder itself still fits.
    EXPECT_EQ(AecrbsGetTL40BackUpDefaultFolder(out), 0);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "junk");
    EXPECT_EQ(CBasePath().GetBackupFolder(out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(call(AecrbsGetTL40UserDataFolder), (prefix / "documents").string());
}

TEST_F(PathsTest, ModelFolderTooLongForTheBufferIsEmpty) {
    // RegisterPath of 245 characters: "/MODELA" fits (252), "/DEFAULT" after it
    // does not (260).
    const std::string registerPath = "/" + std::string(244, 'r');
    // RegisterPath and KivPath get the same 245-character value, so both kinds of folder are
    // tested at that length.
    sandbox.setMachineValue("RegisterPath", registerPath);
    sandbox.setMachineValue("KivPath", registerPath);
    CBasePath base;
    char out[260];
    ASSERT_EQ(base.GetRegisterModelPath("MODELA", out), 1);
    EXPECT_EQ(std::string(out), registerPath + "/MODELA");

    struct {
        // A pointer to a const member function, so one loop drives the default and plain folders
        // of both kinds.
        int (CBasePath::*fn)(const char*, char*) const;
        const char* model;
    } cases[] = {{&CBasePath::GetRegisterModelDefaultPath, "MODELA"},
                 {&CBasePath::GetKivModelDefaultPath, "MODELA"},
                 {&CBasePath::GetRegisterModelPath, "MODEL_NAME_FAR_TOO_LONG"},
                 {&CBasePath::GetKivModelPath, "MODEL_NAME_FAR_TOO_LONG"}};
    for (const auto& c : cases) {
        std::strcpy(out, "junk");
        EXPECT_EQ((base.*c.fn)(c.model, out), 0) << c.model;
        EXPECT_STREQ(out, "") << c.model;
    }
}

TEST_F(PathsTest, ModelFolders) {
    CBasePath base;
    char out[260];
    ASSERT_EQ(base.GetRegisterModelDefaultPath("MODELA", out), 1);
    EXPECT_EQ(std::string(out), (sandbox.registerDir() / "MODELA" / "DEFAULT").string());
    ASSERT_EQ(base.GetKivModelPath("KIVA", out), 1);
    EXPECT_EQ(std::string(out), (sandbox.kivDir() / "KIVA").string());
    sandbox.removeMachineValue("RegisterPath");
    // Without RegisterPath the model folder cannot be built.
    EXPECT_EQ(base.GetRegisterModelPath("MODELA", out), 0);

    struct {
        void (CBasePath::*fn)(int, char*) const;
        int number;
        const char* expected;
    } names[] = {{&CBasePath::CreateBranchNoDirName, 1, "B001"},
                 {&CBasePath::CreateStoreNoDirName, 12, "S012"},
                 {&CBasePath::CreateKivMenuImageFileName, 7, "IMG00007"},
                 {&CBasePath::CreateKivMenuImageIconName, 123, "ICO00123"}};
    for (const auto& n : names) {
        (base.*n.fn)(n.number, out);
        EXPECT_STREQ(out, n.expected);
    }
}

// --- folders and temporary files ----------------------------------------------

TEST_F(PathsTest, MakeDirectoryCreatesParentsOpenToEveryone) {
    const fs::path deep = sandbox.root() / "a" / "b" / "c";
    // A trailing separator is accepted and every missing parent is created; the check on a shows
    // that parents also get others-write.
    EXPECT_EQ(AecrbsMakeDirectory((deep.string() + "/").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(fs::status(sandbox.root() / "a").permissions() & fs::perms::others_write,
              fs::perms::others_write);
    // An existing folder, a null path and an empty path all return 1.
    EXPECT_EQ(AecrbsMakeDirectory(deep.c_str()), 1);
    EXPECT_EQ(AecrbsMakeDirectory(nullptr), 1);
    EXPECT_EQ(AecrbsMakeDirectory(""), 1);

    Sandbox::writeFile(sandbox.root() / "file", "x");
    // A path that runs through a regular file fails, as does a name far past 255 characters.
    EXPECT_EQ(AecrbsMakeDirectory((sandbox.root() / "file" / "sub").c_str()), 0);
    EXPECT_EQ(AecrbsMakeDirectory(("/" + std::string(300, 'x')).c_str()), 0);
}

struct FolderLengthCase {
    std::size_t length;    // of the folder path without `trailing`
    const char* trailing;  // separators after it
    bool ex;               // AecrbsMakeDirectoryEx instead of AecrbsMakeDirectory
    int result;
};

// A folder path may hold 255 characters; one trailing "\\" and then one
// trailing "/" do not count, so the Ex variant, which adds a separator, takes
// the same folders as the plain one.
TEST_F(PathsTest, MakeDirectoryTakesFoldersOf255CharactersWithOrWithoutSeparator) {
    const FolderLengthCase cases[] = {
        {255, "", false, 1},    {255, "/", false, 1}, {255, "\\", false, 1},
        {255, "/\\", false, 1}, {255, "", true, 1},   {255, "/", true, 1},
        {256, "", false, 0},    {256, "/", false, 0}, {256, "", true, 0},
    };
    char tag = 'a';
    for (const FolderLengthCase& c : cases) {
        // <root>/<tag>/<padding> of exactly c.length characters, new for each case.
        const std::string parent = root() + "/" + std::string(1, tag++);
        // Each case gets a new parent letter, so a folder made by an earlier case cannot make a
        // later one pass. The padding leaves room for the parent and its slash, so the folder has
        // exactly c.length characters.
        const std::string folder = parent + "/" + std::string(c.length - parent.size() - 1, 'f');
        ASSERT_EQ(folder.size(), c.length);
        const std::string arg = folder + c.trailing;
        const int result =
            c.ex ? AecrbsMakeDirectoryEx(arg.c_str()) : AecrbsMakeDirectory(arg.c_str());
        const std::string label =
            std::to_string(c.length) + " '" + c.trailing + "'" + (c.ex ? " ex" : "");
        EXPECT_EQ(result, c.result) << label;
        // A refused path must leave no folder behind.
        EXPECT_EQ(fs::is_directory(folder), c.result == 1) << label;
    }
}

// The calls that need the system temporary folder fail and leave their
// output empty.
void expectNoSystemTemporaryFolder() {
    char out[260];
    std::strcpy(out, "junk");
    EXPECT_EQ(AecrbsGetTempPath(out), 0);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "junk");
    EXPECT_EQ(AecrbsMakeTempFileEx(out, "T", ".x", 1), 0);
    EXPECT_STREQ(out, "");
}

// Where the system temporary folder cannot be named, nothing falls back to a
// folder outside the installation: the calls that need it fail.
TEST_F(PathsTest, UnavailableSystemTemporaryFolderFailsTheCallsThatNeedIt) {
    // TempPath is removed and a file sits where the system temporary folder would be, so no
    // temporary folder can be had.
    sandbox.removeMachineValue("TempPath");
    Sandbox::writeFile(sandbox.root() / "tmp", "a file where the folder would be");
    expectNoSystemTemporaryFolder();
    char out[260];
    std::strcpy(out, "junk");
    // Without TempPath, AecrbsMakeTempFile also needs the system folder, so it fails here too.
    EXPECT_EQ(AecrbsMakeTempFile(out, "T", ".x"), 0);
    EXPECT_STREQ(out, "");

    // The suite's own folder still serves the calls that use it.
    sandbox.setMachineValue("TempPath", "Orven/ECRTL40/TEMP");
    EXPECT_EQ(AecrbsMakeTempFile(out, "T", ".x"), 1);
    EXPECT_TRUE(fs::exists(out));
    std::strcpy(out, "junk");
    EXPECT_EQ(AecrbsMakeTempFileEx(out, "T", ".x", 1), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(PathsTest, RelativePrefixGivesNoTemporaryFolderAtAll) {
    setenv("ECRTL40_PREFIX", "relative/prefix", 1);  // the sandbox restores it
    expectNoSystemTemporaryFolder();
}

TEST_F(PathsTest, TempPathIsCreatedAndFallsBackToTheSystemFolder) {
    char out[260];
    // The suite temporary folder is created and returned with a trailing slash; without TempPath
    // the system folder is returned instead.
    ASSERT_EQ(AecrbsGetTempPath(out), 1);
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_EQ(std::string(out), root() + "/local-appdata/Orven/ECRTL40/TEMP/");
    sandbox.removeMachineValue("TempPath");
    ASSERT_EQ(AecrbsGetTempPath(out), 1);
    EXPECT_EQ(std::string(out), root() + "/tmp/");
}

TEST_F(PathsTest, TempFilesWithinOneSecondCountUp) {
    char first[260], second[260];
    // Up to three attempts, because the counter restarts each second; a pair that crossed a second
    // is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(AecrbsMakeTempFileEx(first, "T", ".csv", 1), 1);
        ASSERT_EQ(AecrbsMakeTempFileEx(second, "T", ".csv", 1), 1);
        const std::string a = first, b = second;
        // "<folder>T<10-digit stamp><4-digit counter>.csv"
        const std::size_t stamp = a.size() - 4 - 4 - 10;
        if (a.substr(stamp, 10) != b.substr(stamp, 10)) continue;  // crossed a second
        // stamp - 1 drops the prefix letter T, leaving the system folder that an Ex flag of 1
        // selects.
        EXPECT_EQ(a.substr(0, stamp - 1), root() + "/tmp/");
        EXPECT_EQ(a.substr(stamp + 10, 4), "0000");
        EXPECT_EQ(b.substr(stamp + 10, 4), "0001");
        EXPECT_TRUE(fs::exists(a));
        EXPECT_TRUE(fs::exists(b));
        // The file is created empty.
        EXPECT_EQ(fs::file_size(a), 0u);
        return;
    }
    FAIL() << "never stayed within one second";
}

TEST_F(PathsTest, TempFileDefaultsAndFailure) {
    char out[260];
    // A null prefix and extension give the Aecr prefix and no extension: 4 + 10 + 4 characters.
    ASSERT_EQ(AecrbsMakeTempFile(out, nullptr, nullptr), 1);
    const std::string name = fs::path(out).filename().string();
    EXPECT_EQ(name.substr(0, 4), "Aecr");
    EXPECT_EQ(name.size(), 4u + 10u + 4u);
    EXPECT_EQ(fs::path(out).parent_path(), fs::path(root() + "/local-appdata/Orven/ECRTL40/TEMP"));

    // A temporary folder that cannot be created fails with an empty output.
    sandbox.setMachineValue("TempPath", "blocked/TEMP");
    // A file named blocked sits where the TempPath folder's parent must go, so creating it fails.
    Sandbox::writeFile(sandbox.localAppData() / "blocked", "a file in the way");
    EXPECT_EQ(AecrbsMakeTempFileEx(out, "X", "", 0), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(PathsTest, CreateTempFileNameNeverRepeatsAndCreatesNothing) {
    char a[260], b[260];
    // CreateTempFileName only builds a name under the given folder: two calls give different
    // names, neither creates a file, and a null output fails.
    ASSERT_EQ(CBasePath::CreateTempFileName(root().c_str(), "P", ".tmp", a), 1);
    ASSERT_EQ(CBasePath::CreateTempFileName(root().c_str(), "P", ".tmp", b), 1);
    EXPECT_STRNE(a, b);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(std::string(a).substr(0, root().size() + 2), root() + "/P");
    EXPECT_EQ(CBasePath::CreateTempFileName(root().c_str(), "P", ".tmp", nullptr), 0);
}

}  // namespace
