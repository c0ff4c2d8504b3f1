#pragma once

// The sample installation laid out in the test's sandbox: stores 1 and 2
// with the register model TR301 and the KIV model KV401.

#include "SampleSetup.h"

#include "regcore/CResourceLangDatas.h"
#include "regcore/aecrbs_paths.h"
#include "testsupport/Sandbox.h"

#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace pgmtexttest {

namespace fs = std::filesystem;

class StoreTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        std::ostringstream out, err;
        ASSERT_EQ(ecrsample::runSetup({}, out, err), 0) << err.str();
        platform::profile::clearCache();
        ReloadLangDatas();  // the language file the setup installed
        char buffer[300] = {};
        ASSERT_EQ(AecrbsGetTL40DataBasePath(buffer), 1);
        database = buffer;
    }

    [[nodiscard]] fs::path regMainte(int store = 1) const {
        return database / storeDir(store) / "M001" / "MAINTE";
    }
    [[nodiscard]] fs::path kivMainte(int store = 1) const {
        return database / storeDir(store) / "O001" / "MAINTE";
    }
    [[nodiscard]] fs::path regDefault() const {
        return sandbox.registerDir() / "TR301" / "DEFAULT";
    }
    [[nodiscard]] fs::path kivDefault() const { return sandbox.kivDir() / "KV401" / "DEFAULT"; }

    static std::string storeDir(int store) {
        char name[16];
        std::snprintf(name, sizeof name, "S%03d", store);
        return name;
    }

    fs::path database;
};

}  // namespace pgmtexttest
