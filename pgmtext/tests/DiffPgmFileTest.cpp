// Whether one copy of a program file may replace another.

#include "pgmtext/CPgmtextPgmFile.h"

#include "RecordingSink.h"
#include "StoreFixture.h"

#include <gtest/gtest.h>

namespace {

using pgmtexttest::RecordingSink;
using pgmtexttest::StoreTest;
using testsupport::Sandbox;

// Each test writes two files into the sandbox and asks DiffPgmFile whether the second may replace
// the first; the tests treat 1 as accepted and 0 as refused.
class DiffTest : public StoreTest {
protected:
    // Overwrites "a" and "b" on every call, so one test can compare several pairs; the caption is
    // always "Import".
    int diff(int fileNo, const std::string& file, const std::string& replacement) {
        Sandbox::writeFile(sandbox.root() / "a", file);
        Sandbox::writeFile(sandbox.root() / "b", replacement);
        return CPgmtextPgmFile(1).DiffPgmFile(fileNo, (sandbox.root() / "a").c_str(),
                                              (sandbox.root() / "b").c_str(), "Import");
    }

    // Constructed with the fixture, before any test body runs, and installs itself as the message
    // sink; its destructor uninstalls it, so warnings land here rather than in boxes.
    RecordingSink sink;
    // The texts, once SetUp has loaded the language file.
    static std::string typeWarning() {
        // The recording sink stores "caption: text", hence the "Import: " prefix.
        return "Import: " + CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA_TYPE");
    }
    static std::string sizeWarning() {
        return "Import: " + CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA");
    }
};

TEST_F(DiffTest, TheShippedTextsAreFound) {
    EXPECT_FALSE(CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA_TYPE").empty());
    EXPECT_FALSE(CPgmtextMessageSink::LoadText("CRDS_ERR_READDATA").empty());
    EXPECT_EQ(CPgmtextMessageSink::LoadText("CRDC_BTN_HELP"), "Help");  // from "uibase"
}

TEST_F(DiffTest, SameFirstLinesPassQuietly) {
    // For program 11 only the first lines count, compared without regard to case; "000001" against
    // "000001,x" on the second line makes no difference.
    EXPECT_EQ(diff(11, "\"C\",\"Clerks\"\r\n000001\r\n", "\"c\",\"CLERKS\"\r\n000001,x\r\n"), 1);
    EXPECT_TRUE(sink.warnings.empty());
}

TEST_F(DiffTest, DifferentFirstLinesAreWarnedAboutButPass) {
    EXPECT_EQ(diff(11, "\"C\",\"Clerks\"\r\n", "\"C\",\"Taxes\"\r\n"), 1);
    EXPECT_EQ(sink.warnings, std::vector<std::string>{typeWarning()});
}

TEST_F(DiffTest, FirstLinesAreComparedAsATextReadGivesThem) {
    // 1100 characters, so the two lines differ only after the first 1023 and still count as alike.
    const std::string longLine(1100, 'A');
    const struct {
        const char* name;
        std::string file;
        std::string replacement;
        bool warned;
    } cases[] = {
        {"CR LF against LF", "\"C\",\"Clerks\"\r\n", "\"C\",\"Clerks\"\n", false},
        {"letter case", "\"C\",\"Clerks\"\r\n", "\"C\",\"CLERKS\"\r\n", false},
        {"alike in the first 1023 characters", longLine + "B\r\n", longLine + "C\r\n", false},
        {"a line without its end", "\"C\",\"Clerks\"", "\"C\",\"Clerks\"\r\n", true},
        {"a CR inside the line", "\"C\",\"Cl\rerks\"\r\n", "\"C\",\"Clerks\"\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.warnings.clear();
        EXPECT_EQ(diff(11, c.file, c.replacement), 1);
        EXPECT_EQ(sink.warnings.size(), c.warned ? 1u : 0u);
    }
}

TEST_F(DiffTest, ALargerDataFileIsRefused) {
    // For program 40 a replacement with more lines is refused with the size warning; fewer or
    // equal lines pass, and program 11 does not check the count at all.
    EXPECT_EQ(diff(40, "00001,\"A\"\r\n", "00001,\"A\"\r\n00002,\"B\"\r\n"), 0);
    EXPECT_EQ(sink.warnings, std::vector<std::string>{sizeWarning()});
    sink.warnings.clear();
    EXPECT_EQ(diff(40, "00001,\"A\"\r\n00002,\"B\"\r\n", "00001,\"A\"\r\n"), 1);
    EXPECT_EQ(diff(40, "00001,\"A\"\r\n", "00001,\"A\"\r\n"), 1);
    EXPECT_EQ(diff(11, "000001,\"A\"\r\n", "000001,\"A\"\r\n000002,\"B\"\r\n"), 1);
    EXPECT_TRUE(sink.warnings.empty());
}

TEST_F(DiffTest, MissingOrEmptyFilesAreRefused) {
    // Empty, missing or null files on either side give 0 without any warning.
    EXPECT_EQ(diff(11, "", "000001\r\n"), 0);
    EXPECT_EQ(diff(11, "000001\r\n", ""), 0);
    CPgmtextPgmFile reg(1);
    EXPECT_EQ(
        reg.DiffPgmFile(11, (sandbox.root() / "none").c_str(), (sandbox.root() / "a").c_str(), "x"),
        0);
    EXPECT_EQ(reg.DiffPgmFile(11, nullptr, nullptr, "x"), 0);
    EXPECT_TRUE(sink.warnings.empty());
}

}  // namespace
