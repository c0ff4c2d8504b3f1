// ecrtl40-setup laying the sample installation out in a sandbox prefix: every
// piece in place, the sample data consistent, a second run keeping the user's
// data, --reset restoring the sample, and nothing touched outside the prefix.

#include "SampleSetup.h"

#include "regcore/aecrbs_paths.h"
#include "testsupport/Sandbox.h"
#include "testsupport/SystemHelpers.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"

#include "platform/profile.h"
#include "platform/programfilelock.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

// The sample's source folder from the build. The installed files are compared with it byte for
// byte.
const fs::path kSample = ECRTL40_SAMPLE_SOURCE_DIR;

// Reads a user value the way the setup writes it. "<missing>" stands for an absent value, so a
// test can check that the setup never wrote it.
std::string userValue(const char* name) {
    const auto value = platform::registry::readValue(platform::registry::Hive::CurrentUser,
                                                     "SOFTWARE\\Orven\\ECRTL40\\SYSTEM", name);
    return value ? value->text : std::string("<missing>");
}

// Gives "<failed>" when the regcore call does not return 1, so a failed lookup never matches an
// expected path.
std::string regcorePath(int (*get)(char*)) {
    char buffer[260] = {};
    return get(buffer) == 1 ? std::string(buffer) : std::string("<failed>");
}

class SetupTest : public testsupport::SandboxTest {
protected:
    // Empties both streams first, so each check sees only this run's messages. Clears the INI
    // cache afterwards, so later reads see what the run wrote. The `reset` argument overrides
    // options.reset.
    int run(bool reset = false, ecrsample::SetupOptions options = {}) {
        options.reset = reset;
        output.str({});
        errors.str({});
        const int result = ecrsample::runSetup(options, output, errors);
        platform::profile::clearCache();
        return result;
    }

    fs::path database() const { return sandbox.appDataRoot() / "DATABASE"; }
    fs::path storeTable() const { return database() / "STORE.edb"; }

    std::ostringstream output;
    std::ostringstream errors;
};

TEST_F(SetupTest, LaysOutEveryPieceOfTheInstallation) {
    ASSERT_EQ(run(), 0) << errors.str();
    const fs::path install = sandbox.root() / "install";

    // Machine values, read back the way the suite reads them.
    EXPECT_EQ(regcorePath(AecrbsGetTL40InstallPath), install.string());
    EXPECT_EQ(regcorePath(AecrbsGetTL40RegisterPath), (install / "REGISTER").string());
    EXPECT_EQ(regcorePath(AecrbsGetTL40KivPath), (install / "KIV").string());
    EXPECT_EQ(regcorePath(AecrbsGetTL40SystemPath), (install / "SYSTEM").string());
    EXPECT_EQ(regcorePath(AecrbsGetTL40TemplatePath), (install / "TEMPLATE").string());
    // Appending "" adds a trailing separator, so these two regcore paths are expected to end in
    // one. For example, ".../DATABASE" becomes ".../DATABASE/".
    EXPECT_EQ(fs::path(regcorePath(AecrbsGetTL40AppDataRootPath)), sandbox.appDataRoot() / "");
    EXPECT_EQ(fs::path(regcorePath(AecrbsGetTL40DataBasePath)), database() / "");

    // Shipped files.
    for (const char* table : {"STORE.edb", "BRANCH.edb", "REGISTER.edb", "KIV.edb"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Sandbox::readFile(install / "TEMPLATE" / table),
                  Sandbox::readFile(kSample / "template" / table));
    }
    for (const char* table : {"REGMODEL.edb", "KIVMODEL.edb"}) {
        EXPECT_EQ(Sandbox::readFile(install / "SYSTEM" / table),
                  Sandbox::readFile(kSample / "system" / table));
    }
    EXPECT_TRUE(fs::is_directory(install / "REGISTER"));
    EXPECT_TRUE(fs::is_directory(install / "KIV"));

    // System INI (user mode 1) and language file in the application-data root.
    EXPECT_EQ(Sandbox::readFile(sandbox.systemIni()), Sandbox::readFile(kSample / "ECRTL40.ini"));
    // The user mode comes from the system INI the setup copied, whose CONFIG USERMODE is 1.
    uint32_t mode = 0;
    AecrbsGetTL40UserMode(&mode);
    EXPECT_EQ(mode, 1u);
    const fs::path lang = fs::path(ECRTL40_SAMPLE_SOURCE_DIR) / ".." / "resources" / "TL40LANG.xml";
    // The setup skips the language file when no resources folder holds it, so the file is checked
    // only where the source tree has it.
    if (fs::exists(lang)) {
        EXPECT_EQ(Sandbox::readFile(sandbox.appDataRoot() / "TL40LANG.xml"),
                  Sandbox::readFile(lang));
    }

    // Database: the sample tables, the rest from the template; store folders.
    EXPECT_EQ(Sandbox::readFile(storeTable()),
              Sandbox::readFile(kSample / "database" / "STORE.edb"));
    EXPECT_EQ(Sandbox::readFile(database() / "REGISTER.edb"),
              Sandbox::readFile(kSample / "database" / "REGISTER.edb"));
    EXPECT_EQ(Sandbox::readFile(database() / "BRANCH.edb"),
              Sandbox::readFile(kSample / "template" / "BRANCH.edb"));
    EXPECT_EQ(Sandbox::readFile(database() / "KIV.edb"),
              Sandbox::readFile(kSample / "template" / "KIV.edb"));
    EXPECT_TRUE(fs::is_directory(database() / "S001" / "M001"));
    EXPECT_TRUE(fs::is_directory(database() / "S001" / "O001"));
    // TEMP is the suite's temporary folder, made next to the database.
    EXPECT_TRUE(fs::is_directory(sandbox.appDataRoot() / "TEMP"));

    // Active store.
    char branch[4] = {}, store[4] = {}, reg[4] = {};
    AecrbsGetDesktopRegister(branch, store, reg);
    EXPECT_STREQ(branch, "001");
    EXPECT_STREQ(store, "001");
    EXPECT_STREQ(reg, "001");

    // It says where things went.
    EXPECT_NE(output.str().find(storeTable().string()), std::string::npos) << output.str();
    EXPECT_NE(output.str().find(sandbox.systemIni().string()), std::string::npos);
}

// The sample's tables and INI agree: the store's models are found and their
// names are those of the model lists.
TEST_F(SetupTest, SampleStoreAndModelsAgreeWithTheModelLists) {
    ASSERT_EQ(run(), 0) << errors.str();
    STORE_EDB store{};
    ASSERT_EQ(CTL40edbStore().GetStoreFromStoreNo(1, &store), 1);
    EXPECT_STRNE(store.StoreName, "");
    // The sample's store 1 uses register model 301, the number the ECR_LIST entry must carry.
    EXPECT_EQ(store.RegModelNo, 301);

    const std::string ini = sandbox.systemIni().string();
    // Each model list holds exactly one entry "01" with eight comma-separated columns: the model
    // number, then the model name. The lambda returns the columns even when a check fails, which
    // is why the callers check the size before indexing.
    auto listEntry = [&](const char* section) {
        EXPECT_EQ(platform::profile::readString(ini, section, "TOTALCOUNT"), "1");
        const std::string entry = platform::profile::readString(ini, section, "01").value_or("");
        std::vector<std::string> columns;
        std::stringstream split(entry);
        for (std::string column; std::getline(split, column, ',');) columns.push_back(column);
        EXPECT_EQ(columns.size(), 8u) << entry;
        return columns;
    };

    const auto ecr = listEntry("ECR_LIST");
    MODEL_EDB reg{};
    CTL40edbModel regModels;
    regModels.InitMemberVariable();
    ASSERT_EQ(regModels.GetModelFromModelNo(store.RegModelNo, &reg), 1);
    ASSERT_GE(ecr.size(), 2u);
    EXPECT_EQ(ecr[0], "301");
    EXPECT_EQ(ecr[1], reg.ModelName);
    EXPECT_STRNE(reg.MachineTypeName, "");

    const auto kivList = listEntry("KIV_LIST");
    MODEL_EDB kiv{};
    CTL40edbKivModel kivModels;
    kivModels.InitMemberVariable();
    ASSERT_EQ(kivModels.GetModelFromModelNo(store.KivModelNo, &kiv), 1);
    ASSERT_GE(kivList.size(), 2u);
    EXPECT_EQ(kivList[0], std::to_string(store.KivModelNo));
    EXPECT_EQ(kivList[1], kiv.ModelName);

    // The sample INI's switches. The rerun test changes DETAILSET to see whether the setup keeps
    // it.
    for (const auto& [section, key, value] : {std::tuple{"CONFIG", "USERMODE", "1"},
                                              {"CONFIG", "DETAILSET", "ON"},
                                              {"CONFIG", "CSVFILE", "ON"},
                                              {"CONFIG", "OPTIONS", "ON"},
                                              {"FILECOMMCONV", "CONVARABIC", "OFF"},
                                              {"FILECOMMCONV", "ARABICRTLRD", "OFF"}}) {
        EXPECT_EQ(platform::profile::readString(ini, section, key), value) << key;
    }
}

// Changes a user would make, and damage to the shipped files.
class SetupRerunTest : public SetupTest {
protected:
    // Makes the changes a user would make between runs: the store table is edited, BRANCH.edb is
    // deleted, a maintenance file is reprogrammed, the active store is changed and an INI value is
    // changed. A shipped system table is also damaged.
    void SetUp() override {
        ASSERT_EQ(run(), 0) << errors.str();
        Sandbox::writeFile(storeTable(), "edited by the user\r\n");
        fs::remove(database() / "BRANCH.edb");
        Sandbox::writeFile(database() / "S001" / "M001" / "MAINTE" / "FILE011P.TXT",
                           "user programming\r\n");
        sandbox.setUserValue("CURRENTSTORE", "002");
        ASSERT_TRUE(
            platform::profile::write(sandbox.systemIni().string(), "CONFIG", "DETAILSET", "OFF"));
        Sandbox::writeFile(sandbox.root() / "install" / "SYSTEM" / "REGMODEL.edb", "damaged");
    }
};

// Without reset, the setup writes only files that are absent. So the user's table, maintenance
// file, user value and INI value stay, while the deleted BRANCH.edb and the unchanged
// CURRENTBRANCH show that missing pieces are added. REGMODEL.edb is a shipped file and is
// installed again.
TEST_F(SetupRerunTest, SecondRunKeepsTheUsersDataAndAddsWhatIsMissing) {
    ASSERT_EQ(run(), 0) << errors.str();
    EXPECT_EQ(Sandbox::readFile(storeTable()), "edited by the user\r\n");
    EXPECT_EQ(Sandbox::readFile(database() / "S001" / "M001" / "MAINTE" / "FILE011P.TXT"),
              "user programming\r\n");
    EXPECT_EQ(userValue("CURRENTSTORE"), "002");
    EXPECT_EQ(userValue("CURRENTBRANCH"), "001");
    EXPECT_EQ(platform::profile::readString(sandbox.systemIni().string(), "CONFIG", "DETAILSET"),
              "OFF");
    // What was missing is back; shipped files are brought up to date.
    EXPECT_EQ(Sandbox::readFile(database() / "BRANCH.edb"),
              Sandbox::readFile(kSample / "template" / "BRANCH.edb"));
    EXPECT_EQ(Sandbox::readFile(sandbox.root() / "install" / "SYSTEM" / "REGMODEL.edb"),
              Sandbox::readFile(kSample / "system" / "REGMODEL.edb"));
    // "kept" is the label seedMaintenance prints for a maintenance file the store already had.
    EXPECT_NE(output.str().find("kept"), std::string::npos);
}

// With reset the database is removed and seeded again, so the store table and the maintenance file
// come from the sample. The system INI and user values are written again too.
TEST_F(SetupRerunTest, ResetWritesTheSampleAfresh) {
    ASSERT_EQ(run(true), 0) << errors.str();
    EXPECT_EQ(Sandbox::readFile(storeTable()),
              Sandbox::readFile(kSample / "database" / "STORE.edb"));
    EXPECT_EQ(Sandbox::readFile(database() / "S001" / "M001" / "MAINTE" / "FILE011P.TXT"),
              Sandbox::readFile(kSample / "register" / "TR301" / "DEFAULT" / "FILE011P.TXT"));
    EXPECT_TRUE(fs::is_directory(database() / "S001" / "M001"));
    EXPECT_EQ(userValue("CURRENTSTORE"), "001");
    EXPECT_EQ(Sandbox::readFile(sandbox.systemIni()), Sandbox::readFile(kSample / "ECRTL40.ini"));
    EXPECT_EQ(Sandbox::readFile(database() / "BRANCH.edb"),
              Sandbox::readFile(kSample / "template" / "BRANCH.edb"));
}

// A copy of the sample whose INI moves the database to `databasePath`.
fs::path sampleWithDatabasePath(const fs::path& where, const fs::path& databasePath) {
    fs::copy(kSample, where, fs::copy_options::recursive);
    platform::profile::write((where / "ECRTL40.ini").string(), "CONFIG", "DATABASEPATH",
                             databasePath.c_str());
    return where;
}

// The database lies outside the prefix, so reset must stop at the isInside check before anything
// is removed.
TEST_F(SetupTest, ResetNeverRemovesADatabaseOutsideThePrefix) {
    const fs::path outside = sandbox.root() / "elsewhere" / "DATABASE";
    Sandbox::writeFile(outside / "STORE.edb", "someone else's data");
    ecrsample::SetupOptions options;
    options.prefix = sandbox.root() / "prefix";
    options.sampleDir = sampleWithDatabasePath(sandbox.root() / "sample-copy", outside);

    EXPECT_EQ(run(true, options), 1);
    EXPECT_EQ(Sandbox::readFile(outside / "STORE.edb"), "someone else's data");
    EXPECT_NE(errors.str().find("outside the prefix"), std::string::npos) << errors.str();

    // Without --reset the same database is only seeded where files are missing.
    EXPECT_EQ(run(false, options), 0) << errors.str();
    EXPECT_EQ(Sandbox::readFile(outside / "STORE.edb"), "someone else's data");
    EXPECT_TRUE(fs::exists(outside / "BRANCH.edb"));
}

// The sources are checked before the installation folders, the application data or the user values
// are written, so a missing template table leaves none of them behind.
TEST_F(SetupTest, IncompleteSampleWritesNothing) {
    const fs::path broken = sandbox.root() / "broken-sample";
    fs::copy(kSample, broken, fs::copy_options::recursive);
    fs::remove(broken / "template" / "KIV.edb");
    ecrsample::SetupOptions options;
    options.sampleDir = broken;

    EXPECT_EQ(run(false, options), 1);
    EXPECT_NE(errors.str().find("KIV.edb"), std::string::npos) << errors.str();
    EXPECT_FALSE(fs::exists(sandbox.root() / "install"));
    EXPECT_FALSE(fs::exists(sandbox.appDataRoot()));
    EXPECT_EQ(userValue("CURRENTSTORE"), "<missing>");
}

TEST(SetupCommandLine, ParsesOptionsAndRejectsMistakes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string prefix;
        bool reset;
    };
    // Reset may come before prefix. "--prefix" without a value, with an empty value, "--sample"
    // without a value and unknown options must all be rejected.
    const Case cases[] = {
        {{}, true, "", false},
        {{"--prefix", "/tmp/p"}, true, "/tmp/p", false},
        {{"--reset", "--prefix", "x"}, true, "x", true},
        {{"--prefix"}, false, "", false},
        {{"--prefix", ""}, false, "", false},
        {{"--sample"}, false, "", false},
        {{"--frobnicate"}, false, "", false},
    };
    for (const Case& c : cases) {
        const auto line = ecrsample::parseCommandLine(c.args);
        EXPECT_EQ(line.error.empty(), c.ok) << (c.args.empty() ? "" : c.args[0]);
        if (!c.ok) continue;
        EXPECT_EQ(line.options.prefix.string(), c.prefix);
        EXPECT_EQ(line.options.reset, c.reset);
    }
    EXPECT_TRUE(ecrsample::parseCommandLine({"--help"}).help);
}

TEST_F(SetupTest, TheBuiltToolInstallsIntoItsPrefixArgument) {
    // The space in the name shows that the quoted prefix argument reaches the tool whole.
    const fs::path prefix = sandbox.root() / "cli prefix";
    const std::string quiet = " > \"" + (sandbox.root() / "out.txt").string() + "\" 2>&1";
    const std::string tool = std::string("\"") + ECRTL40_SETUP_EXE + "\"";

    const int status =
        testsupport::runCommand(tool + " --prefix \"" + prefix.string() + "\"" + quiet);
    EXPECT_EQ(status, 0) << Sandbox::readFile(sandbox.root() / "out.txt");
    EXPECT_TRUE(fs::exists(prefix / "common-appdata" / "Orven" / "ECRTL40" / "ECRTL40.ini"));
    EXPECT_TRUE(
        fs::exists(prefix / "common-appdata" / "Orven" / "ECRTL40" / "DATABASE" / "STORE.edb"));
    // The sandbox's own prefix gets no system INI, so --prefix took the place of ECRTL40_PREFIX.
    EXPECT_FALSE(fs::exists(sandbox.systemIni())) << "installed into the wrong prefix";

    // main returns 2 for wrong arguments, apart from 1 for a failed setup.
    EXPECT_EQ(testsupport::runCommand(tool + " --frobnicate" + quiet), 2);
}

// Output cut short (the reader of the pipe has gone, as with | head) does not
// stop the setup half way: it finishes the installation and succeeds.
TEST_F(SetupTest, TheToolFinishesWhenItsOutputIsCutShort) {
    const fs::path prefix = sandbox.root() / "piped";
    const fs::path status = sandbox.root() / "status";
    const std::string tool = std::string("\"") + ECRTL40_SETUP_EXE + "\"";
    // The reader ends at once; the tool starts writing a second later.
    const std::string command = "{ sleep 1; " + tool + " --prefix \"" + prefix.string() +
                                "\" 2>/dev/null; echo $? > \"" + status.string() + "\"; } | true";
    // "true" exits at once, so the tool writes into a pipe with no reader. The exit status is
    // written to a file because the pipeline's own status is that of "true".
    testsupport::runCommand(command);
    EXPECT_EQ(Sandbox::readFile(status), "0\n");
    const fs::path database = prefix / "common-appdata" / "Orven" / "ECRTL40" / "DATABASE";
    // These are among the last pieces the setup lays out: the KIV defaults of store 2 and the
    // CURRENTREGISTER user value. Finding them shows the run did not stop early.
    EXPECT_TRUE(fs::exists(database / "S002" / "O001" / "MAINTE" / "FILE003P.TXT"));
    EXPECT_NE(Sandbox::readFile(prefix / "registry" / "user.reg").find("CURRENTREGISTER"),
              std::string::npos);
}

}  // namespace

namespace {

// Model folders shipped in the sample go into the installation; each store
// gets its copy of the model INI and, in its maintenance folders, the DEFAULT
// program files of the model's program-file list, once. A file in DEFAULT
// that the list does not name is not a program file of the model.
TEST_F(SetupTest, ModelDefaultsGoIntoEveryStoresMaintenanceFoldersOnce) {
    const fs::path sample = sandbox.root() / "sample-with-models";
    fs::copy(kSample, sample, fs::copy_options::recursive);
    Sandbox::writeFile(sample / "register" / "TR301" / "DEFAULT" / "FILE011P.TXT", "clerks\r\n");
    Sandbox::writeFile(sample / "kiv" / "KV401" / "DEFAULT" / "FILE002P.TXT", "menus\r\n");
    // FILE099P is not on the model's program-file list, so it is installed with the model folder
    // but never copied into a store.
    Sandbox::writeFile(sample / "register" / "TR301" / "DEFAULT" / "FILE099P.TXT", "stray\r\n");
    ecrsample::SetupOptions options;
    options.sampleDir = sample;

    ASSERT_EQ(run(false, options), 0) << errors.str();
    const fs::path install = sandbox.root() / "install";
    EXPECT_EQ(Sandbox::readFile(install / "REGISTER" / "TR301" / "DEFAULT" / "FILE011P.TXT"),
              "clerks\r\n");
    for (const char* store : {"S001", "S002"}) {
        SCOPED_TRACE(store);
        const fs::path at = database() / store;
        EXPECT_EQ(Sandbox::readFile(at / "M001" / "MAINTE" / "FILE011P.TXT"), "clerks\r\n");
        EXPECT_EQ(Sandbox::readFile(at / "O001" / "MAINTE" / "FILE002P.TXT"), "menus\r\n");
        EXPECT_EQ(Sandbox::readFile(at / "M001" / "MAINTE" / "FILE040P.DAT"),
                  Sandbox::readFile(sample / "register" / "TR301" / "DEFAULT" / "FILE040P.DAT"));
        EXPECT_FALSE(fs::exists(at / "M001" / "MAINTE" / "FILE099P.TXT"));
        EXPECT_EQ(Sandbox::readFile(at / "M001" / "TR301.INI"),
                  Sandbox::readFile(sample / "register" / "TR301" / "TR301.INI"));
        EXPECT_EQ(Sandbox::readFile(at / "O001" / "KV401.INI"),
                  Sandbox::readFile(sample / "kiv" / "KV401" / "KV401.INI"));
    }
    EXPECT_NE(output.str().find("FILE011P.TXT"), std::string::npos) << output.str();

    // A store file the user has changed must survive a rerun without reset.
    const fs::path edited = database() / "S002" / "M001" / "MAINTE" / "FILE011P.TXT";
    Sandbox::writeFile(edited, "edited\r\n");
    ASSERT_EQ(run(false, options), 0) << errors.str();
    EXPECT_EQ(Sandbox::readFile(edited), "edited\r\n");
}

}  // namespace

namespace {

// The longest prefix below which every path of the suite fits 259
// characters: the deepest is the import's backup of a program file.
std::size_t longestPrefix() {
    // The setup checks that the deepest suite path fits 259 characters. The suffix here is 72
    // characters long, so the prefix can be at most 187.
    return 259 - std::string(
                     "/common-appdata/Orven/ECRTL40/DATABASE/S001/M001/"
                     "MAINTE/FILE000P.TXT.BAK")
                     .size();
}

// A prefix the suite cannot use is refused before anything is written, with
// the reason: a relative ECRTL40_PREFIX, a file where the prefix folder
// goes, and a prefix so long that the suite's 259-character paths could not
// name a store's program files below it (the setup used to report success
// and leave the maintenance folders empty).
TEST_F(SetupTest, AnUnusablePrefixIsRefusedBeforeAnythingIsWritten) {
    const fs::path file = sandbox.root() / "a-file";
    Sandbox::writeFile(file, "not a folder");
    const std::size_t room = longestPrefix();
    const std::string base = (sandbox.root() / "p").string();
    ASSERT_LT(base.size(), room);
    // One character longer than the longest prefix that fits.
    const fs::path tooLong = base + std::string(room + 1 - base.size(), 'x');

    struct Case {
        const char* name;
        const char* environmentPrefix;  // null: the sandbox's
        fs::path prefix;
        const char* says;
    };
    const Case cases[] = {
        {"RelativeEnvironment", "relative/folder", {}, "ECRTL40_PREFIX must name an absolute"},
        {"FileInTheWay", nullptr, file, "a file is in the way"},
        {"FileAbove", nullptr, file / "below", "a file is in the way"},
        {"TooLong", nullptr, tooLong, "the prefix is too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variable is saved and restored around each case, because the first case replaces it
        // and the others rely on the sandbox's value.
        const std::string saved = std::getenv("ECRTL40_PREFIX");
        if (c.environmentPrefix) setenv("ECRTL40_PREFIX", c.environmentPrefix, 1);
        ecrsample::SetupOptions options;
        options.prefix = c.prefix;
        EXPECT_EQ(run(false, options), 1);
        setenv("ECRTL40_PREFIX", saved.c_str(), 1);
        platform::profile::clearCache();
        EXPECT_NE(errors.str().find(c.says), std::string::npos) << errors.str();
        // Nothing reaches the progress output, so each refusal came before the first progress
        // line.
        EXPECT_EQ(output.str(), "");
    }
    EXPECT_EQ(Sandbox::readFile(file), "not a folder");
    EXPECT_FALSE(fs::exists(tooLong));
    EXPECT_EQ(userValue("CURRENTSTORE"), "<missing>");
    EXPECT_FALSE(fs::exists(sandbox.root() / "install"));
}

// The longest prefix that fits still gets every store its program files.
TEST_F(SetupTest, TheLongestPrefixThatFitsGetsEveryProgramFile) {
    const std::size_t room = longestPrefix();
    const std::string base = (sandbox.root() / "p").string();
    ASSERT_LT(base.size(), room);
    ecrsample::SetupOptions options;
    // Exactly the longest prefix that fits. The run must then copy every program file, and no
    // "missing" may appear in the output.
    options.prefix = base + std::string(room - base.size(), 'x');
    ASSERT_EQ(run(false, options), 0) << errors.str();
    const fs::path mainte = options.prefix / "common-appdata" / "Orven" / "ECRTL40" / "DATABASE" /
                            "S001" / "M001" / "MAINTE";
    EXPECT_EQ(Sandbox::readFile(mainte / "FILE020P.TXT"),
              Sandbox::readFile(kSample / "register" / "TR301" / "DEFAULT" / "FILE020P.TXT"));
    EXPECT_EQ(output.str().find("missing"), std::string::npos) << output.str();
}

}  // namespace

namespace {

// --reset never removes the database from under an editor: while a program
// file is open for editing the reset is refused and the file stays.
TEST_F(SetupTest, ResetIsRefusedWhileAProgramFileIsOpenForEditing) {
    ASSERT_EQ(run(), 0) << errors.str();
    const fs::path departments = database() / "S001" / "M001" / "MAINTE" / "FILE020P.TXT";
    const std::string before = Sandbox::readFile(departments);
    {
        // The editor's lock gives the program file its ".lck" file, which lockProgramFiles looks
        // for before removing the database.
        const platform::ProgramFileLock editor(departments);
        ASSERT_TRUE(editor.locked());
        EXPECT_EQ(run(true), 1);
        EXPECT_NE(errors.str().find("open for editing"), std::string::npos) << errors.str();
        EXPECT_NE(errors.str().find(departments.string()), std::string::npos) << errors.str();
        EXPECT_EQ(Sandbox::readFile(departments), before);
        EXPECT_TRUE(fs::exists(storeTable()));
    }
    // Once the editor's lock is released, reset succeeds. The file is seeded again from the same
    // DEFAULT, so its content matches the content before.
    EXPECT_EQ(run(true), 0) << errors.str();
    EXPECT_EQ(Sandbox::readFile(departments), before);
}

}  // namespace
