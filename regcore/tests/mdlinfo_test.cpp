/*
 * Exercises CMdlInfo against a sandboxed system ini: each test writes ini text through the
 * SandboxTest fixture, builds a CMdlInfo and checks what its getters, setters and model-list calls
 * return. Indexed reads need the list loaded first by InitECRInfo or InitKIVInfo. The
 * GetMcnInfoFor* searches need no prior load and see later ini edits. Switch keys read as on only
 * for the text ON in any letter case, with surrounding spaces ignored. KIV support depends on
 * USERMODE choosing which KIVNOTSUPPORTECR key lists the unsupported models.
 */
#include "regcore/CMdlInfo.h"

#include "platform/profile.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Empty subclass so these tests get the sandbox member and its set-up under a suite name of their
// own.
class MdlInfoTest : public testsupport::SandboxTest {};

TEST_F(MdlInfoTest, UsesTheSystemIniOfTheApplicationDataRoot) {
    EXPECT_EQ(fs::path(CMdlInfo().GetIniPath()), sandbox.systemIni());
}

TEST_F(MdlInfoTest, ExecModeIsTheRawUserMode) {
    // With no USERMODE written the mode reads 0; 7 and 4 come back unchanged, so the value is not
    // mapped onto a fixed set.
    EXPECT_EQ(CMdlInfo().GetCurrExecMode(), 0u);
    sandbox.setUserMode(7);
    EXPECT_EQ(CMdlInfo().GetCurrExecMode(), 7u);
    sandbox.setUserMode(4);
    EXPECT_EQ(CMdlInfo().GetCurrExecMode(), 4u);
}

// One row of the switch table: the text written to every switch key and the value all six getters
// must return.
struct SwitchCase {
    const char* value;  // null: key missing
    int on;
};

TEST_F(MdlInfoTest, SwitchesAreOnOnlyForOnInAnyCase) {
    const SwitchCase cases[] = {{"ON", 1}, {"on", 1},  {"On", 1},  {" oN ", 1}, {"OFF", 0},
                                {"1", 0},  {"YES", 0}, {"ONE", 0}, {"", 0},     {nullptr, 0}};
    for (const SwitchCase& c : cases) {
        std::string ini;
        if (c.value != nullptr) {
            const std::string v(c.value);
            // Five keys in two sections get the same text while six getters are checked, so
            // GetFileCommConv is expected to follow one of these keys.
            ini = "[CONFIG]\nDETAILSET=" + v + "\nCSVFILE=" + v + "\nOPTIONS=" + v +
                  "\n[FILECOMMCONV]\nCONVARABIC=" + v + "\nARABICRTLRD=" + v + "\n";
        }
        sandbox.writeSystemIni(ini);
        // A new instance per row, so nothing read for an earlier row can carry into this one.
        CMdlInfo info;
        const std::string label = c.value ? c.value : "(missing)";
        EXPECT_EQ(info.GetDetailSettingAct(), c.on) << label;
        EXPECT_EQ(info.GetCSVFileAct(), c.on) << label;
        EXPECT_EQ(info.GetOptionsAct(), c.on) << label;
        EXPECT_EQ(info.GetConvertArabic(), c.on) << label;
        EXPECT_EQ(info.GetFileCommConv(), c.on) << label;
        EXPECT_EQ(info.GetArabicRTLReading(), c.on) << label;
    }
}

TEST_F(MdlInfoTest, SettersWriteTheSystemIni) {
    // USERMODE is written first so the last check can show the setters leave unrelated keys in
    // place.
    sandbox.writeSystemIni("[CONFIG]\nUSERMODE=1\n");
    CMdlInfo info;
    EXPECT_EQ(info.GetDataFolder(), "");
    info.SetDataFolder("/data/shop");
    info.SetDefaultFont("Courier New");
    EXPECT_EQ(info.GetDataFolder(), "/data/shop");
    EXPECT_EQ(info.GetDefaultFont(), "Courier New");

    // Read back with the platform profile reader to check the file itself, not just the instance.
    const std::string ini = sandbox.systemIni().string();
    info.SetConvertArabic(1);
    EXPECT_EQ(platform::profile::readString(ini, "FILECOMMCONV", "CONVARABIC"), "ON");
    EXPECT_EQ(info.GetConvertArabic(), 1);
    // An argument other than 1, here 2, is stored as OFF and then reads back as 0.
    info.SetConvertArabic(2);
    EXPECT_EQ(platform::profile::readString(ini, "FILECOMMCONV", "CONVARABIC"), "OFF");
    EXPECT_EQ(info.GetConvertArabic(), 0);
    EXPECT_EQ(platform::profile::readString(ini, "CONFIG", "USERMODE"), "1");
}

TEST_F(MdlInfoTest, DefaultActionEcrId) {
    EXPECT_EQ(CMdlInfo().GetDefaultActionECRId(), 0);
    sandbox.writeSystemIni("[DEFAULTACTION]\nECRID=301\n");
    EXPECT_EQ(CMdlInfo().GetDefaultActionECRId(), 301);
}

TEST_F(MdlInfoTest, SetSecurityOpensTheIniToEveryone) {
    sandbox.writeSystemIni("[CONFIG]\n");
    // Start from owner-only permissions so the checks below pass only if SetSecurityForIniFile
    // widened them.
    fs::permissions(sandbox.systemIni(), fs::perms::owner_read | fs::perms::owner_write);
    CMdlInfo().SetSecurityForIniFile();
    const fs::perms p = fs::status(sandbox.systemIni()).permissions();
    EXPECT_NE(p & fs::perms::others_read, fs::perms::none);
    EXPECT_NE(p & fs::perms::others_write, fs::perms::none);
}

// --- Model lists ---------------------------------------------------------------------

TEST_F(MdlInfoTest, EntryColumnsFillTheRecord) {
    // Columns in order: model number, ident name, second name, attribute, attribute text, RM code,
    // numeric attribute, ID code; the ninth column is ignored.
    sandbox.writeSystemIni(
        "[ECR_LIST]\nTOTALCOUNT=2\n"
        "01=301,MODELA,Second,300,Attr text,RM01,-7,258,ignored\n"
        "02=5,MODELB\n");
    CMdlInfo info;
    ASSERT_EQ(info.InitECRInfo(), 2);

    Machine_Information full;
    ASSERT_EQ(info.GetECRInfo(0, &full), 1);
    EXPECT_EQ(full.modelNo, 301);
    EXPECT_EQ(full.identName, "MODELA");
    EXPECT_EQ(full.secondName, "Second");
    // Attribute and ID code keep only their low byte: 300 is stored as 44 and 258 as 2.
    EXPECT_EQ(full.attribute, 300 & 0xFF);
    EXPECT_EQ(full.attributeText, "Attr text");
    EXPECT_EQ(full.rmCode, "RM01");
    EXPECT_EQ(full.numericAttribute, -7);
    EXPECT_EQ(full.idCode, 258 & 0xFF);

    Machine_Information shortEntry;
    // Preset so the equality check below proves that columns missing from the entry are reset to
    // defaults, not left from the caller's record.
    shortEntry.rmCode = "stale";
    ASSERT_EQ(info.GetECRInfo(1, &shortEntry), 1);
    Machine_Information expected;
    expected.modelNo = 5;
    expected.identName = "MODELB";
    EXPECT_EQ(shortEntry, expected);
}

TEST_F(MdlInfoTest, LoadingStopsAtTheFirstMissingEntry) {
    // ECR entry 02 is absent and KIV entry 02 is empty; either one stops loading, so later entries
    // are skipped whatever TOTALCOUNT says.
    sandbox.writeSystemIni(
        "[ECR_LIST]\nTOTALCOUNT=3\n01=1,A\n03=3,C\n"
        "[KIV_LIST]\nTOTALCOUNT=5\n01=10,K1\n02=\n03=30,K3\n");
    CMdlInfo info;
    EXPECT_EQ(info.InitECRInfo(), 1);
    EXPECT_EQ(info.InitKIVInfo(), 1);
    EXPECT_EQ(info.InitMcnInfo(7), 0);
}

TEST_F(MdlInfoTest, CountBoundsTheEntries) {
    // TOTALCOUNT caps loading even when more entries follow, and a list with no TOTALCOUNT loads
    // none.
    sandbox.writeSystemIni("[ECR_LIST]\nTOTALCOUNT=1\n01=1,A\n02=2,B\n[KIV_LIST]\n01=9,K\n");
    CMdlInfo info;
    EXPECT_EQ(info.InitECRInfo(), 1);
    EXPECT_EQ(info.InitKIVInfo(), 0);
}

TEST_F(MdlInfoTest, IndexOutsideTheLoadedListLeavesTheOutputAlone) {
    sandbox.writeSystemIni("[KIV_LIST]\nTOTALCOUNT=1\n01=10,K1\n");
    CMdlInfo info;
    Machine_Information out;
    out.identName = "untouched";
    // Before InitKIVInfo the list is empty, so even index 0 fails.
    EXPECT_EQ(info.GetKIVInfo(0, &out), 0);  // not loaded yet
    ASSERT_EQ(info.InitKIVInfo(), 1);
    EXPECT_EQ(info.GetKIVInfo(1, &out), 0);
    EXPECT_EQ(info.GetKIVInfo(-1, &out), 0);
    EXPECT_EQ(info.GetECRInfo(0, &out), 0);
    EXPECT_EQ(info.GetMcnInfo(3, 0, &out), 0);
    // None of the failed calls above touched the output record.
    EXPECT_EQ(out.identName, "untouched");
    EXPECT_EQ(info.GetMcnInfo(CMdlInfo::kKivList, 0, &out), 1);
    EXPECT_EQ(out.identName, "K1");
    // A null output pointer fails even for a valid index.
    EXPECT_EQ(info.GetKIVInfo(0, nullptr), 0);
}

// The members are built before SetUp writes the ini, so the lookups must read the ini when called
// rather than at construction. Entries 01 and 03 share an ID code and an ident name up to letter
// case.
class MdlInfoSearchTest : public MdlInfoTest {
protected:
    void SetUp() override {
        sandbox.writeSystemIni(
            "[ECR_LIST]\nTOTALCOUNT=3\n"
            "01=301,MODELA,SecondA,0,,RM-a,0,17\n"
            "02=302,MODELB,SecondB,0,,RM-B,0,18\n"
            "03=303,modela,Dup,0,,RM-C,0,17\n"
            "[KIV_LIST]\nTOTALCOUNT=1\n01=901,KIVA,,0,,RM-K,0,5\n");
    }
    Machine_Information out;
    CMdlInfo info;
};

TEST_F(MdlInfoSearchTest, FindsTheFirstMatchOfEachKind) {
    ASSERT_EQ(info.GetMcnInfoForModelNo(CMdlInfo::kEcrList, 302, &out), 1);
    EXPECT_EQ(out.identName, "MODELB");
    // Ident name and RM code match without regard to case, and of two matches the earlier entry
    // wins: 301, not 303.
    ASSERT_EQ(info.GetMcnInfoForIndentName(CMdlInfo::kEcrList, "modela", &out), 1);
    EXPECT_EQ(out.modelNo, 301);
    ASSERT_EQ(info.GetMcnInfoForRmCode(CMdlInfo::kEcrList, "rm-b", &out), 1);
    EXPECT_EQ(out.modelNo, 302);
    ASSERT_EQ(info.GetMcnInfoForIDCode(CMdlInfo::kEcrList, 17, &out), 1);
    EXPECT_EQ(out.modelNo, 301);
    ASSERT_EQ(info.GetMcnInfoForIndentName(CMdlInfo::kKivList, "kiva", &out), 1);
    EXPECT_EQ(out.modelNo, 901);
}

TEST_F(MdlInfoSearchTest, NoMatchLeavesTheOutputAlone) {
    out.identName = "untouched";
    // Misses tried: a model number from the other list, a name found only in KIV, a second name, a
    // prefix of an RM code, an unknown ID code and a null name.
    EXPECT_EQ(info.GetMcnInfoForModelNo(CMdlInfo::kEcrList, 901, &out), 0);
    EXPECT_EQ(info.GetMcnInfoForIndentName(CMdlInfo::kEcrList, "KIVA", &out), 0);
    EXPECT_EQ(info.GetMcnInfoForIndentName(CMdlInfo::kEcrList, "SecondA", &out), 0);
    EXPECT_EQ(info.GetMcnInfoForRmCode(CMdlInfo::kEcrList, "RM", &out), 0);
    EXPECT_EQ(info.GetMcnInfoForIDCode(CMdlInfo::kEcrList, 99, &out), 0);
    EXPECT_EQ(info.GetMcnInfoForIndentName(CMdlInfo::kEcrList, nullptr, &out), 0);
    EXPECT_EQ(out.identName, "untouched");
}

TEST_F(MdlInfoSearchTest, EveryLookupReadsTheIniAgain) {
    EXPECT_EQ(info.GetMcnInfoForModelNo(CMdlInfo::kEcrList, 401, &out), 0);
    // TOTALCOUNT rises to 4 so that entry 04, written next, is within range.
    platform::profile::write(sandbox.systemIni().string(), "ECR_LIST", "TOTALCOUNT", "4");
    platform::profile::write(sandbox.systemIni().string(), "ECR_LIST", "04", "401,NEW");
    ASSERT_EQ(info.GetMcnInfoForModelNo(CMdlInfo::kEcrList, 401, &out), 1);
    EXPECT_EQ(out.identName, "NEW");
    // The search left the four-entry list loaded, so the indexed read of entry 04 at index 3
    // succeeds without InitECRInfo.
    EXPECT_EQ(info.GetMcnInfo(CMdlInfo::kEcrList, 3, &out), 1);
}

TEST_F(MdlInfoSearchTest, StaleReadAfterAFolderAboveTheSystemIniIsRenamed) {
    ASSERT_EQ(info.GetMcnInfoForModelNo(CMdlInfo::kEcrList, 302, &out), 1);
    EXPECT_EQ(out.identName, "MODELB");
    // The installation's data moved aside and a new one laid out in its place.
    const fs::path orven = sandbox.commonAppData() / "Orven";
    // The old folder keeps its files under a new name; the next lookup must find the rewritten
    // file at the original path, where entry 02 is now MODELC.
    fs::rename(orven, sandbox.commonAppData() / "Orven.old");
    sandbox.writeSystemIni(
        "[ECR_LIST]\nTOTALCOUNT=3\n"
        "01=301,MODELA,SecondA,0,,RM-a,0,17\n"
        "02=302,MODELC,SecondB,0,,RM-B,0,18\n"
        "03=303,modela,Dup,0,,RM-C,0,17\n"
        "[KIV_LIST]\nTOTALCOUNT=1\n01=901,KIVA,,0,,RM-K,0,5\n");
    ASSERT_EQ(info.GetMcnInfoForModelNo(CMdlInfo::kEcrList, 302, &out), 1);
    EXPECT_EQ(out.identName, "MODELC");
}

// --- KIV support -----------------------------------------------------------------------

struct SupportCase {
    // mode is written as USERMODE; supported is the expected IsKIVSupportECR result.
    int mode;
    const char* section;  // the KIVNOTSUPPORTECR section
    unsigned long model;
    int supported;
};

TEST_F(MdlInfoTest, KivSupportFollowsTheKeyOfTheCurrentMode) {
    // Every key at once, so each mode row shows which single key is consulted.
    const char* all = "NETREGMODE=1\nPROMODE=2,3\nSIMPLEMODE=4\nKIVSPLMODE=5\nKIVPROMODE=3,7\n";
    // Mode 0 and unknown modes read NETREGMODE, 1 PROMODE, 2 SIMPLEMODE, 3 KIVSPLMODE and 4
    // KIVPROMODE. A model named in that key's comma list is unsupported, and a missing or empty
    // key means supported. In the last rows x counts as model 0, and 12 still matches with spaces
    // around it.
    const SupportCase cases[] = {
        {4, "KIVPROMODE=3,7\n", 7, 0},
        {4, "KIVPROMODE=3,7\n", 8, 1},
        {4, "KIVPROMODE=3,7\n", 3, 0},
        {4, "", 7, 1},
        {4, "KIVPROMODE=\n", 7, 1},
        {4, "PROMODE=7\n", 7, 1},
        {0, all, 1, 0},
        {0, all, 2, 1},
        {1, all, 2, 0},
        {1, all, 3, 0},
        {1, all, 1, 1},
        {2, all, 4, 0},
        {3, all, 5, 0},
        {3, all, 7, 1},
        {9, all, 1, 0},  // unknown modes use NETREGMODE
        {9, all, 7, 1},
        {0, "NETREGMODE=x, 12 ,\n", 0, 0},  // text converts to 0
        {0, "NETREGMODE=x, 12 ,\n", 12, 0},
    };
    for (const SupportCase& c : cases) {
        // USERMODE and the section go into one file that is rewritten for each row, and each check
        // uses a fresh CMdlInfo.
        sandbox.writeSystemIni("[CONFIG]\nUSERMODE=" + std::to_string(c.mode) +
                               "\n[KIVNOTSUPPORTECR]\n" + c.section);
        EXPECT_EQ(CMdlInfo().IsKIVSupportECR(c.model), c.supported)
            << "mode " << c.mode << ", model " << c.model << ", " << c.section;
    }
}

}  // namespace
