/*
 * Tests CTL40iniReg, which locates a model's shipped default INI and its per-store copy and reads
 * values from them. The store copy lives in a folder chosen by the sandbox's user mode, store
 * number and model kind. Constructing it for a store in user mode 1 also compares INIFILEVER of
 * both files. When they differ, the store copy is backed up and rebuilt from the default, keeping
 * chosen user values. The fixture builds the expected paths itself and reads results back through
 * platform::profile, so each test states the layout it relies on.
 */
#include "regcore/CTL40iniReg.h"

#include "platform/profile.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

// Used both as the model's folder name and as the stem of its INI file name.
constexpr const char* kModel = "MODELA";

// Version 3 default; MACHINE_TYPE 300 does not fit in eight bits, and NEWKEY, FILE_EXPORT and T2
// exist only here, so the rebuild must add them.
const char* const kDefaultIni =
    "[SYSTEM]\nINIFILEVER=3\nMACHINE_TYPE=300\n"
    "[FILE_INF]\nPGMICONS=default icons\nNEWKEY=new in 3\n"
    "[FILE_EXPORT]\nINIPATH=default export\n"
    "[FILE_IMPORT]\nINIPATH=\n"
    "[FIELD_TITLES]\nT1=Default title 1\nT2=Default title 2\n"
    "[PGMFILES]\n001=Default file 1\n002=Default file 2\n"
    "[PGMICONTITLE]\n001=Default icon 1\n"
    "[FILE0001]\nF1D=1\nF2E=default\nFX=default fx\n"
    "[FILE0099]\nF9M=default\n";

// Version 2 store copy. In FILE0001 the test expects F1D and FXD carried, F2E (empty) and FX not
// carried, and D, F, XD and FYd dropped; FILE0099's F9M is carried and FILE0100 is dropped.
const char* const kStoreIni =
    "[SYSTEM]\nINIFILEVER=2\nMACHINE_TYPE=7\n"
    "[FILE_INF]\nPGMICONS=my icons\n"
    "[FILE_IMPORT]\nINIPATH=/my/import\n"
    "[FIELD_TITLES]\nT1=My title 1\nT3=My extra title\n"
    "[PGMFILES]\n001=\" My file 1 \"\n005=My file 5\n"
    "[PGMICONTITLE]\n001=My \"icon\"\n"
    "[FILE0001]\nF1D=9\nF2E=\nFX=mine\nFXD=carried\nD=no\nF=no\nXD=no\nFYd=no\n"
    "[FILE0099]\nF9M=store\n"
    "[FILE0100]\nF1D=out of range\n";

class TL40iniRegTest : public testsupport::SandboxTest {
protected:
    // Default INI path: register or kiv folder, then the model folder, then "<model>.INI".
    fs::path defaultIni(bool kiv = false) const {
        return (kiv ? sandbox.kivDir() : sandbox.registerDir()) / kModel /
               (std::string(kModel) + ".INI");
    }
    // The database folder of user mode 1 (common application data) or of
    // the other modes (local application data).
    fs::path storeIni(int store, bool mode1, bool kiv = false) const {
        // Store folder name, for example store 12 gives "S012". Sixteen bytes hold any int
        // formatted this way.
        char storeDir[16];
        std::snprintf(storeDir, sizeof storeDir, "S%03d", store);
        return ((mode1 ? sandbox.commonAppData() : sandbox.localAppData()) / "Orven" / "ECRTL40" /
                "DATABASE" / storeDir / (kiv ? "O001" : "M001") / (std::string(kModel) + ".INI"));
    }
    // Lexically normalises a returned path so that ".." parts or doubled separators still compare
    // equal to the fixture's paths.
    static fs::path normal(const char* path) { return fs::path(path).lexically_normal(); }
    // Returns nullopt for an absent key, which lets the tests tell "dropped" apart from "empty".
    static std::optional<std::string> value(const fs::path& ini, const char* section,
                                            const char* key) {
        return platform::profile::readString(ini.string(), section, key);
    }

    // User mode 1 with a default INI of version 3 and a store copy of version 2.
    void prepareUpgrade() {
        // Mode 1 puts the store copy under common application data, the only mode in which the
        // tests expect a version check.
        sandbox.setUserMode(1);
        Sandbox::writeFile(defaultIni(), kDefaultIni);
        Sandbox::writeFile(storeIni(1, true), kStoreIni);
    }
    // A temporary copy left beside the store's copy: the ".TMP" of old or a
    // temporary file of the atomic writer (".<name>.XXXXXX").
    bool leftovers() const {
        // Store 1 in mode 1 is the copy that the upgrade tests rebuild.
        const fs::path store = storeIni(1, true);
        if (fs::exists(store.string() + ".TMP")) return true;
        if (!fs::exists(store.parent_path())) return false;
        // A prefix such as ".MODELA.INI."; rfind at position 0 tests whether a file name starts
        // with it.
        const std::string hidden = "." + store.filename().string() + ".";
        for (const auto& entry : fs::directory_iterator(store.parent_path()))
            if (entry.path().filename().string().rfind(hidden, 0) == 0) return true;
        return false;
    }
};

// --- Paths -----------------------------------------------------------------------------

TEST_F(TL40iniRegTest, ModelConstructorNamesTheThreeFiles) {
    // The default only has to exist for GetDefaultIniFilePath(…, 0) and GetModelInstallPath to
    // return 1.
    Sandbox::writeFile(defaultIni(), "[SYSTEM]\n");
    const CTL40iniReg reg(kModel, 12, 0);
    char path[CTL40iniReg::kPathSize];

    // The return value says whether the file exists, and the path is filled in either way: the
    // "_EZ" variant returns 0 yet still names its path.
    EXPECT_EQ(reg.GetDefaultIniFilePath(path, 0), 1);
    EXPECT_EQ(normal(path), defaultIni());
    EXPECT_EQ(reg.GetDefaultIniFilePath(path, 1), 0);  // no easy variant shipped
    EXPECT_EQ(normal(path), defaultIni().parent_path() / "MODELA_EZ.INI");
    // Store 12 in the default user mode points into local application data, and the call returns 0
    // because no store copy exists there.
    EXPECT_EQ(reg.GetDbIniFilePath(path), 0);
    EXPECT_EQ(normal(path), storeIni(12, false));

    char name[CTL40iniReg::kModelNameSize];
    reg.GetModelIndentName(name);
    EXPECT_STREQ(name, kModel);
    EXPECT_EQ(reg.GetModelInstallPath(path), 1);
    EXPECT_EQ(normal(path), defaultIni().parent_path());
}

// A third argument of 1 selects the kiv folders, and the store copy's subfolder becomes O001
// instead of M001.
TEST_F(TL40iniRegTest, KivModelsLieInTheKivFolders) {
    sandbox.setUserMode(1);
    const CTL40iniReg reg(kModel, 3, 1);
    char path[CTL40iniReg::kPathSize];
    reg.GetDefaultIniFilePath(path, 0);
    EXPECT_EQ(normal(path), defaultIni(true));
    reg.GetDbIniFilePath(path);
    EXPECT_EQ(normal(path), storeIni(3, true, true));
    reg.GetModelInstallPath(path);
    EXPECT_EQ(normal(path), defaultIni(true).parent_path());
}

// Store numbers 0 and -1 have no store copy, so the store INI path is the default itself, which
// exists, giving 1.
TEST_F(TL40iniRegTest, WithoutAStoreTheStoreIniIsTheDefault) {
    Sandbox::writeFile(defaultIni(), "[SYSTEM]\n");
    for (const int store : {0, -1}) {
        const CTL40iniReg reg(kModel, store, 0);
        char path[CTL40iniReg::kPathSize];
        EXPECT_EQ(reg.GetDbIniFilePath(path), 1);
        EXPECT_EQ(normal(path), defaultIni());
    }
}

// The path constructor uses one file as both the default and the store INI and has no model name.
TEST_F(TL40iniRegTest, WrapperUsesTheGivenFileForBoth) {
    const fs::path file = sandbox.root() / "other.ini";
    Sandbox::writeFile(file, "[SYSTEM]\nINIFILEVER=5\nMACHINE_TYPE=2\n");
    const CTL40iniReg reg(file.c_str(), 0);
    char path[CTL40iniReg::kPathSize];
    EXPECT_EQ(reg.GetDbIniFilePath(path), 1);
    EXPECT_EQ(fs::path(path), file);
    EXPECT_EQ(reg.GetDefaultIniFilePath(path, 0), 1);
    EXPECT_EQ(fs::path(path), file);
    // Prefilled with "stale" to prove that the name is overwritten with an empty string.
    char name[CTL40iniReg::kModelNameSize] = "stale";
    reg.GetModelIndentName(name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(reg.GetKeyValueInt("SYSTEM", "INIFILEVER"), 5);
    EXPECT_EQ(reg.GetMachineID(), 2);
}

// Each name must be rejected: 21 characters, a relative path component, empty, null, and a
// 305-character path. Every path getter must then return 0 and write an empty string over "stale".
TEST_F(TL40iniRegTest, UnusableNamesLeaveEveryPathEmpty) {
    const std::string overlongPath = "/" + std::string(300, 'p') + ".ini";
    const CTL40iniReg regs[] = {
        CTL40iniReg("M23456789012345678901", 1, 0),  // 21 characters
        CTL40iniReg("../MODELA", 1, 0),
        CTL40iniReg("", 1, 0),
        CTL40iniReg(static_cast<const char*>(nullptr), 1, 0),
        CTL40iniReg(overlongPath.c_str(), 0),
    };
    for (const CTL40iniReg& reg : regs) {
        char path[CTL40iniReg::kPathSize] = "stale";
        EXPECT_EQ(reg.GetDbIniFilePath(path), 0);
        EXPECT_STREQ(path, "");
        EXPECT_EQ(reg.GetDefaultIniFilePath(path, 0), 0);
        EXPECT_STREQ(path, "");
        EXPECT_EQ(reg.GetModelInstallPath(path), 0);
    }
}

// Twenty characters is the longest model name that is kept.
TEST_F(TL40iniRegTest, TwentyCharacterModelNameIsKept) {
    const CTL40iniReg reg("M2345678901234567890", 1, 0);
    char name[CTL40iniReg::kModelNameSize];
    reg.GetModelIndentName(name);
    EXPECT_STREQ(name, "M2345678901234567890");
}

// --- Values ------------------------------------------------------------------------------

TEST_F(TL40iniRegTest, IntegersFromTheDefaultStringsFromTheStoreCopy) {
    Sandbox::writeFile(defaultIni(), kDefaultIni);
    // Store 1 outside mode 1 lies in local application data and is not version-checked, so the
    // version-2 copy is read as written. The 5000-character value tests the cut at 4095.
    Sandbox::writeFile(storeIni(1, false),
                       std::string(kStoreIni) + "[LONG]\nV=" + std::string(5000, 'x') + "\n");
    const CTL40iniReg reg(kModel, 1, 0);
    // Integers come from the default (3), not from the store copy (2).
    EXPECT_EQ(reg.GetKeyValueInt("SYSTEM", "INIFILEVER"), 3);
    EXPECT_EQ(reg.GetKeyValueInt("SYSTEM", "MISSING"), 0);
    EXPECT_EQ(reg.GetKeyValueString("FILE_INF", "PGMICONS"), "my icons");
    // Strings come only from the store copy: NEWKEY exists only in the default, so it reads as
    // empty rather than falling back.
    EXPECT_EQ(reg.GetKeyValueString("FILE_INF", "NEWKEY"), "");
    EXPECT_EQ(reg.GetKeyValueString("LONG", "V"), std::string(4095, 'x'));
    // GetMachineID gives the store copy's MACHINE_TYPE (7), not the default's 300.
    EXPECT_EQ(reg.GetMachineID(), 7);
    EXPECT_EQ(reg.GetKeyValueInt(nullptr, "X"), 0);
    EXPECT_EQ(reg.GetKeyValueString("SYSTEM", nullptr), "");
}

// With store 0 the store INI is the default, so 300 is read and cut to its low eight bits: 300 &
// 0xFF = 44.
TEST_F(TL40iniRegTest, MachineIdIsEightBits) {
    Sandbox::writeFile(defaultIni(), kDefaultIni);
    const CTL40iniReg reg(kModel, 0, 0);
    EXPECT_EQ(reg.GetMachineID(), 300 & 0xFF);
}

// IsNumeric accepts only non-empty text of digits and '?'; an empty string, a letter, a blank, a
// sign or null gives 0.
TEST(TL40iniRegHelpersTest, NumericTextAndKeyNames) {
    struct Case {
        const char* text;
        int numeric;
    };
    const Case cases[] = {{"123", 1}, {"0?9", 1}, {"???", 1}, {"", 0},
                          {"12a", 0}, {" 12", 0}, {"-1", 0},  {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CTL40iniReg::IsNumeric(c.text), c.numeric) << (c.text ? c.text : "(null)");

    const CTL40iniReg reg("/nowhere.ini", 0);
    char key[12];
    // File keys are padded to three digits (7 gives "007"), while field keys are written unpadded.
    // INT_MIN takes 11 characters plus the terminator, which exactly fills the 12-byte buffer.
    reg.CreateFileNoKeyName(7, key);
    EXPECT_STREQ(key, "007");
    reg.CreateFieldNoKeyName(1234, key);
    EXPECT_STREQ(key, "1234");
    reg.CreateFieldNoKeyName(-2147483647 - 1, key);
    EXPECT_STREQ(key, "-2147483648");
}

// --- Copying the default ----------------------------------------------------------------

TEST_F(TL40iniRegTest, CopyDefaultCreatesTheStoreFolderAndHonoursFailIfExists) {
    // The read-only default checks that the copy made from it can still be written.
    Sandbox::writeFile(defaultIni(), kDefaultIni);
    fs::permissions(defaultIni(), fs::perms::owner_read | fs::perms::group_read);
    CTL40iniReg reg(kModel, 4, 0);
    const fs::path store = storeIni(4, false);

    // An argument of 1 means "fail if the copy exists". The first call succeeds and must also
    // create the missing S004/M001 folders.
    EXPECT_EQ(reg.CopyDefaultIniFileToDbIniFile(1), 1);
    EXPECT_EQ(Sandbox::readFile(store), kDefaultIni);
    // The store's copy belongs to the user even when the shipped file is read-only.
    EXPECT_NE(fs::status(store).permissions() & fs::perms::owner_write, fs::perms::none);

    // With 1 an existing copy is left alone and 0 is returned; with 0 it is overwritten.
    Sandbox::writeFile(store, "changed");
    EXPECT_EQ(reg.CopyDefaultIniFileToDbIniFile(1), 0);
    EXPECT_EQ(Sandbox::readFile(store), "changed");
    EXPECT_EQ(reg.CopyDefaultIniFileToDbIniFile(0), 1);
    EXPECT_EQ(Sandbox::readFile(store), kDefaultIni);
}

// Without a default the copy fails and creates no store file.
TEST_F(TL40iniRegTest, CopyDefaultNeedsTheDefault) {
    CTL40iniReg reg(kModel, 4, 0);
    EXPECT_EQ(reg.CopyDefaultIniFileToDbIniFile(0), 0);
    EXPECT_FALSE(fs::exists(storeIni(4, false)));
}

// With store 0 the source and destination are the same file. Copying with 0 reports success
// without changing it, and with 1 it fails because the file exists.
TEST_F(TL40iniRegTest, CopyDefaultWithoutAStoreLeavesTheDefault) {
    Sandbox::writeFile(defaultIni(), kDefaultIni);
    CTL40iniReg reg(kModel, 0, 0);
    EXPECT_EQ(reg.CopyDefaultIniFileToDbIniFile(0), 1);
    EXPECT_EQ(reg.CopyDefaultIniFileToDbIniFile(1), 0);
    EXPECT_EQ(Sandbox::readFile(defaultIni()), kDefaultIni);
}

// --- Version check ---------------------------------------------------------------------

TEST_F(TL40iniRegTest, NewerDefaultRebuildsTheStoreCopyKeepingTheUsersValues) {
    // The rebuild happens inside the constructor.
    prepareUpgrade();
    const fs::path store = storeIni(1, true);
    const CTL40iniReg reg(kModel, 1, 0);

    // The backup holds the old store copy byte for byte, and no temporary file remains.
    EXPECT_EQ(Sandbox::readFile(store.string() + ".BAK"), kStoreIni);
    EXPECT_FALSE(leftovers());
    char path[CTL40iniReg::kPathSize];
    EXPECT_EQ(reg.GetDbIniFilePath(path), 1);
    EXPECT_EQ(normal(path), store);

    struct Expect {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // Expected contents after the rebuild; nullopt means the key must be absent.
    const Expect expected[] = {
        {"SYSTEM", "INIFILEVER", "3"},  // the default's layout
        {"SYSTEM", "MACHINE_TYPE", "300"},
        {"FILE_INF", "PGMICONS", "my icons"},
        {"FILE_INF", "NEWKEY", "new in 3"},
        {"FILE_EXPORT", "INIPATH", "default export"},  // the store had none
        {"FILE_IMPORT", "INIPATH", "/my/import"},
        {"FIELD_TITLES", "T1", "My title 1"},
        {"FIELD_TITLES", "T2", "Default title 2"},
        {"FIELD_TITLES", "T3", "My extra title"},
        {"PGMFILES", "001", " My file 1 "},  // blanks survive in quotes
        {"PGMFILES", "002", "Default file 2"},
        {"PGMFILES", "005", "My file 5"},
        {"PGMICONTITLE", "001", "My \"icon\""},
        {"FILE0001", "F1D", "9"},
        {"FILE0001", "F2E", "default"},  // empty in the store: not carried
        {"FILE0001", "FX", "default fx"},
        {"FILE0001", "FXD", "carried"},
        {"FILE0001", "D", std::nullopt},
        {"FILE0001", "F", std::nullopt},
        {"FILE0001", "XD", std::nullopt},
        {"FILE0001", "FYd", std::nullopt},  // ends in a lower-case d
        {"FILE0099", "F9M", "store"},
        {"FILE0100", "F1D", std::nullopt},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(value(store, e.section, e.key), e.value) << e.section << "/" << e.key;
    // The rebuild must never touch the shipped default.
    EXPECT_EQ(Sandbox::readFile(defaultIni()), kDefaultIni);
}

// Any version difference triggers the rebuild, even to a lower version, and the user's PGMFILES
// entry is still carried.
TEST_F(TL40iniRegTest, OlderDefaultAlsoReplacesTheStoreCopy) {
    sandbox.setUserMode(1);
    Sandbox::writeFile(defaultIni(), "[SYSTEM]\nINIFILEVER=1\n");
    Sandbox::writeFile(storeIni(1, true), "[SYSTEM]\nINIFILEVER=2\n[PGMFILES]\n001=Mine\n");
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_EQ(value(storeIni(1, true), "SYSTEM", "INIFILEVER"), "1");
    EXPECT_EQ(value(storeIni(1, true), "PGMFILES", "001"), "Mine");
}

TEST_F(TL40iniRegTest, EqualVersionsOrOtherModesLeaveTheStoreCopy) {
    struct Case {
        int mode;
        const char* storeVersion;
    };
    // Mode 1 with equal versions (3 and 3), then every other mode with versions that differ (3 and
    // 2): none of them may rebuild, back up or leave a ".TMP".
    const Case cases[] = {{1, "3"}, {0, "2"}, {2, "2"}, {3, "2"}, {4, "2"}, {-1, "2"}};
    for (const Case& c : cases) {
        sandbox.setUserMode(c.mode);
        const bool mode1 = c.mode == 1;
        const fs::path store = storeIni(1, mode1);
        const std::string old = std::string("[SYSTEM]\nINIFILEVER=") + c.storeVersion + "\n";
        Sandbox::writeFile(defaultIni(), kDefaultIni);
        Sandbox::writeFile(store, old);
        const CTL40iniReg reg(kModel, 1, 0);
        EXPECT_EQ(Sandbox::readFile(store), old) << "mode " << c.mode;
        EXPECT_FALSE(fs::exists(store.string() + ".BAK")) << "mode " << c.mode;
        EXPECT_FALSE(fs::exists(store.string() + ".TMP")) << "mode " << c.mode;
    }
}

// Store 0 must not create the DATABASE tree even in mode 1.
TEST_F(TL40iniRegTest, StoreZeroNeverCopies) {
    sandbox.setUserMode(1);
    Sandbox::writeFile(defaultIni(), kDefaultIni);
    const CTL40iniReg reg(kModel, 0, 0);
    EXPECT_EQ(Sandbox::readFile(defaultIni()), kDefaultIni);
    EXPECT_FALSE(fs::exists(defaultIni().string() + ".BAK"));
    EXPECT_FALSE(fs::exists(defaultIni().string() + ".TMP"));
    EXPECT_FALSE(fs::exists(sandbox.commonAppData() / "Orven" / "ECRTL40" / "DATABASE"));
}

// When the folder exists but the copy does not, a plain copy of the default is expected, with no
// backup.
TEST_F(TL40iniRegTest, MissingStoreCopyIsBuiltFromTheDefault) {
    sandbox.setUserMode(1);
    Sandbox::writeFile(defaultIni(), kDefaultIni);
    fs::create_directories(storeIni(1, true).parent_path());
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_EQ(Sandbox::readFile(storeIni(1, true)), kDefaultIni);
    EXPECT_FALSE(fs::exists(storeIni(1, true).string() + ".BAK"));
    EXPECT_FALSE(leftovers());
}

// When the store folder is missing, the constructor must not create it.
TEST_F(TL40iniRegTest, MissingStoreFolderIsNotCreated) {
    sandbox.setUserMode(1);
    Sandbox::writeFile(defaultIni(), kDefaultIni);
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_FALSE(fs::exists(storeIni(1, true).parent_path()));
}

TEST_F(TL40iniRegTest, MissingDefaultNeverReplacesTheStoreCopy) {
    // Version 0 (no default) differs from 2, but there is nothing to build from.
    sandbox.setUserMode(1);
    Sandbox::writeFile(storeIni(1, true), kStoreIni);
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_EQ(Sandbox::readFile(storeIni(1, true)), kStoreIni);
    EXPECT_FALSE(fs::exists(storeIni(1, true).string() + ".BAK"));
    EXPECT_FALSE(leftovers());
}

TEST_F(TL40iniRegTest, ADefaultThatCannotBeReadWholeLeavesTheStoreCopy) {
    prepareUpgrade();
    const fs::path store = storeIni(1, true);
    // A folder where the default INI should be: its version reads as 0, so
    // the versions differ, but there is nothing to build the copy from.
    fs::remove(defaultIni());
    // A directory that has a child cannot be read as a file or simply removed.
    fs::create_directories(defaultIni() / "inside");
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_EQ(Sandbox::readFile(store), kStoreIni);
    EXPECT_FALSE(fs::exists(store.string() + ".BAK"));
    EXPECT_FALSE(leftovers());
}

TEST_F(TL40iniRegTest, TheRebuiltCopyIsWrittenInOneStepWithoutATemporaryCopy) {
    prepareUpgrade();
    const fs::path store = storeIni(1, true);
    // A ".TMP" of an older run is no obstacle and is not ours to remove.
    fs::create_directories(store.string() + ".TMP");
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_EQ(value(store, "SYSTEM", "INIFILEVER"), "3");
    EXPECT_EQ(Sandbox::readFile(store.string() + ".BAK"), kStoreIni);
    // The directory is left as it was, which shows the rebuild neither used nor removed it.
    EXPECT_TRUE(fs::is_directory(store.string() + ".TMP"));
    fs::remove(store.string() + ".TMP");
    EXPECT_FALSE(leftovers());
}

TEST_F(TL40iniRegTest, FailingBackupLeavesTheStoreCopy) {
    prepareUpgrade();
    const fs::path store = storeIni(1, true);
    // A non-empty directory where the backup goes makes the backup fail, so the rebuild must be
    // abandoned and the store copy left unchanged.
    fs::create_directories(store.string() + ".BAK/inside");
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_EQ(Sandbox::readFile(store), kStoreIni);
    EXPECT_FALSE(leftovers());
}

TEST_F(TL40iniRegTest, OlderBackupIsReplaced) {
    prepareUpgrade();
    const fs::path store = storeIni(1, true);
    // An existing backup must be overwritten with the current store copy.
    Sandbox::writeFile(store.string() + ".BAK", "older backup");
    const CTL40iniReg reg(kModel, 1, 0);
    EXPECT_EQ(Sandbox::readFile(store.string() + ".BAK"), kStoreIni);
    EXPECT_EQ(value(store, "SYSTEM", "INIFILEVER"), "3");
}

TEST_F(TL40iniRegTest, ReadOnlyDefaultGivesAWritableStoreCopy) {
    prepareUpgrade();
    fs::permissions(defaultIni(), fs::perms::owner_read | fs::perms::group_read);
    const CTL40iniReg reg(kModel, 1, 0);
    const fs::path store = storeIni(1, true);
    EXPECT_EQ(value(store, "SYSTEM", "INIFILEVER"), "3");
    // Owner write permission must be set on the store copy even though the default is read-only.
    EXPECT_NE(fs::status(store).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(TL40iniRegTest, CarriedListsBeyondTheFirstKeyBuffer) {
    prepareUpgrade();
    // 250 keys of 9 characters: 2,500 bytes of key names.
    std::string titles = "[SYSTEM]\nINIFILEVER=2\n[FIELD_TITLES]\n";
    char line[64];
    for (int i = 0; i < 250; ++i) {
        // For example "TITLE_007=Mine 7". Each nine-character name plus its terminator takes 10
        // bytes.
        std::snprintf(line, sizeof line, "TITLE_%03d=Mine %d\n", i, i);
        titles += line;
    }
    Sandbox::writeFile(storeIni(1, true), titles);
    const CTL40iniReg reg(kModel, 1, 0);
    const fs::path store = storeIni(1, true);
    // The first and last of the 250 keys must be carried, and the default's T1 must still be added
    // beside them.
    EXPECT_EQ(value(store, "FIELD_TITLES", "TITLE_000"), "Mine 0");
    EXPECT_EQ(value(store, "FIELD_TITLES", "TITLE_249"), "Mine 249");
    EXPECT_EQ(value(store, "FIELD_TITLES", "T1"), "Default title 1");
}

}  // namespace
