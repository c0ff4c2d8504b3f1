/*
 * Before each test, builds a sandboxed model INI with working and default copies of the program
 * files, points one CPgmHandle at the INI and both folders, and gives tests find to look items up
 * and clerks to read back the working program 11.
 */
#pragma once

// A store with a small model INI and two program files for the item tests:
// program 11 (clerks: name text, number decimal, flags hexadecimal) and
// program 36 (a 6-byte stamp in a hexadecimal field of width 12).

#include "uibase/CPgmHandle.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace itemtest {

inline const char* kModelIni =
    "[SYSTEM]\r\nCAPTIONINI=CAP301.INI\r\n"
    "[FILE_INF]\r\nDATAFILES=90\r\n"
    "[FILE0011]\r\nFIELDCNT=3\r\nF001=1,1101,8,2\r\nF002=2,1102,4,3\r\nF003=3,1103,2,5\r\n"
    "ITEMCNT=4\r\nI001=1,1,3,1,0\r\nI002=2,1,3,1,1\r\nI003=3,1,3,1,2\r\nI003L=0, 1 ,2\r\n"
    "I004=2,2,1,0,1\r\n"
    "[FILE0036]\r\nFIELDCNT=1\r\nF001=1,3601,12,5\r\nITEMCNT=1\r\nI001=1,1,1,0,3\r\n";

// A header line, then per record a six-digit record number and the quoted name, number and flags
// fields.
inline const char* kClerks =
    "\"C\",\"Clerks\"\r\n"
    "000001,\"ANNA    \",\"0001\",\"0A\"\r\n"
    "000002,\"BERT    \",\"0002\",\"00\"\r\n"
    "000003,\"CORA    \",\"0003\",\"FF\"\r\n";

inline const char* kStamp = "000001,\"000000000000\"\r\n";

class ItemTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        const auto model = sandbox.registerDir() / "MODEL301";
        ini = model / "MODEL301.INI";
        mainte = sandbox.root() / "DATABASE" / "S001" / "M001" / "MAINTE";
        defaults = model / "DEFAULT";
        testsupport::Sandbox::writeFile(ini, kModelIni);
        testsupport::Sandbox::writeFile(mainte / "FILE011P.TXT", kClerks);
        testsupport::Sandbox::writeFile(mainte / "FILE036P.TXT", kStamp);
        testsupport::Sandbox::writeFile(defaults / "FILE011P.TXT", kClerks);
        ASSERT_EQ(handle.SetIniFilePath(ini.c_str()), 1);
        handle.SetPgmFilePath(mainte.c_str());
        handle.SetDefaultPgmFilePath(defaults.c_str());
    }

    // A failed lookup is recorded without stopping the test, and f is returned anyway.
    tagPGMITEMFINDDATA find(int program, int item) const {
        tagPGMITEMFINDDATA f{};
        EXPECT_EQ(handle.GetPGMItemFindData(&f, program, item, 1), 1) << program << "/" << item;
        return f;
    }

    std::string clerks() const { return testsupport::Sandbox::readFile(mainte / "FILE011P.TXT"); }

    std::filesystem::path ini, mainte, defaults;
    CPgmHandle handle;
};

}  // namespace itemtest
