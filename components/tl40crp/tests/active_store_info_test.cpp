// The active store's paths for the settings programs, on the laid-out sample
// installation (stores 1 and 2 with models TR301 and KV401).

#include "tl40crp/CTL40cmnActiveStoreInfo.h"

#include "SampleSetup.h"

#include "regcore/aecrbs_paths.h"
#include "testsupport/Sandbox.h"

#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

class ActiveStoreInfoTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        std::ostringstream out, err;
        // Lays out the sample installation; its output is shown only when setup fails.
        ASSERT_EQ(ecrsample::runSetup({}, out, err), 0) << err.str();
        // platform::profile caches parsed INI files, so values cached before this setup are
        // dropped.
        platform::profile::clearCache();
        char buffer[300] = {};
        ASSERT_EQ(AecrbsGetTL40DataBasePath(buffer), 1);
        database = buffer;
    }

    int ask(int kind) {
        // Filled with 'Z' and no terminator, so a buffer left unwritten shows as garbage rather
        // than as an empty string.
        std::memset(ini, 'Z', sizeof ini);
        std::memset(mainte, 'Z', sizeof mainte);
        std::memset(defaults, 'Z', sizeof defaults);
        return CTL40cmnActiveStoreInfo().GetPathInfo(ini, mainte, defaults, kind);
    }
    void expectEmpty() const {
        EXPECT_STREQ(ini, "");
        EXPECT_STREQ(mainte, "");
        EXPECT_STREQ(defaults, "");
    }

    fs::path database;
    char ini[CTL40cmnActiveStoreInfo::kPathSize];
    char mainte[CTL40cmnActiveStoreInfo::kPathSize];
    char defaults[CTL40cmnActiveStoreInfo::kPathSize];
};

TEST_F(ActiveStoreInfoTest, PathsOfTheActiveStoresRegisterAndKivModel) {
    struct Case {
        const char* store;
        int kind;
        const char* model;
        const char* folder;
    };
    // Both stores use TR301 as the register model and KV401 as the KIV model; kind 0 paths go
    // under M001, kind 1 under O001.
    for (const Case& c : {Case{"001", 0, "TR301", "M001"}, Case{"001", 1, "KV401", "O001"},
                          Case{"002", 0, "TR301", "M001"}, Case{"002", 1, "KV401", "O001"}}) {
        SCOPED_TRACE(std::string(c.store) + " " + c.model);
        // The active store is the user's CURRENTSTORE value, written as three digits.
        sandbox.setUserValue("CURRENTSTORE", c.store);
        ASSERT_EQ(ask(c.kind), 1);
        const fs::path storeDir = database / (std::string("S") + c.store) / c.folder;
        EXPECT_EQ(fs::path(ini), storeDir / (std::string(c.model) + ".INI"));
        EXPECT_EQ(fs::path(mainte), storeDir / "MAINTE");
        EXPECT_EQ(fs::path(defaults),
                  (c.kind == 0 ? sandbox.registerDir() : sandbox.kivDir()) / c.model / "DEFAULT");
        // The paths must also exist on disk, not just be spelled right.
        EXPECT_TRUE(fs::is_regular_file(ini));
        EXPECT_TRUE(fs::is_directory(mainte));
        EXPECT_TRUE(fs::is_directory(defaults));
    }
}

TEST_F(ActiveStoreInfoTest, NoAnswerWithoutAStoreItsModelOrItsIni) {
    // Kinds 2 and -1 are refused before any lookup.
    EXPECT_EQ(ask(2), 0);
    expectEmpty();
    EXPECT_EQ(ask(-1), 0);
    expectEmpty();
    // With a null INI buffer the call fails but still empties the other buffers.
    EXPECT_EQ(CTL40cmnActiveStoreInfo().GetPathInfo(nullptr, mainte, defaults, 0), 0);
    EXPECT_STREQ(mainte, "");

    sandbox.setUserValue("CURRENTSTORE", "003");  // not in the store table
    EXPECT_EQ(ask(0), 0);
    expectEmpty();
    // "000" is store 0, below 1, so there is no active store.
    sandbox.setUserValue("CURRENTSTORE", "000");
    EXPECT_EQ(ask(0), 0);
    expectEmpty();

    // Store 1 without its copy of the KIV model INI and without the default
    // to rebuild it from.
    sandbox.setUserValue("CURRENTSTORE", "001");
    fs::remove(database / "S001" / "O001" / "KV401.INI");
    fs::remove(sandbox.kivDir() / "KV401" / "KV401.INI");
    EXPECT_EQ(ask(1), 0);
    expectEmpty();
    // The register model of store 1 is untouched, so kind 0 still succeeds.
    EXPECT_EQ(ask(0), 1);
}

TEST_F(ActiveStoreInfoTest, MissingStoreCopyIsRebuiltFromTheDefault) {
    sandbox.setUserValue("CURRENTSTORE", "002");
    // Only the store copy goes; the shipped default stays, so the call brings the copy back with
    // the default's content.
    fs::remove(database / "S002" / "M001" / "TR301.INI");
    ASSERT_EQ(ask(0), 1);
    EXPECT_EQ(Sandbox::readFile(ini),
              Sandbox::readFile(sandbox.registerDir() / "TR301" / "TR301.INI"));
}

TEST_F(ActiveStoreInfoTest, PathThatWouldNotFitIsRefused) {
    // A database folder so deep that the store's paths no longer fit.
    const fs::path deep = sandbox.root() / std::string(220, 'd');
    fs::create_directories(deep / "S001" / "M001");
    // With the store table in place the store lookup succeeds, so the failure comes from path
    // length alone.
    fs::copy(database / "STORE.edb", deep / "STORE.edb");
    // Points DATABASEPATH in the system INI at the deep folder.
    ASSERT_TRUE(platform::profile::write(sandbox.systemIni().string(), "CONFIG", "DATABASEPATH",
                                         deep.c_str()));
    sandbox.setUserValue("CURRENTSTORE", "001");
    // All three buffers come back empty, not only the one whose path did not fit.
    EXPECT_EQ(ask(0), 0);
    expectEmpty();
}

}  // namespace
