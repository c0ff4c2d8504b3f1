// CSV import: refusals with one message naming row and column, the backup
// and restore around the engine under injected failures and a killed
// process, the archive hook, the editor lock; CSV export's failures.

#include "CsvFixture.h"

#include "testsupport/SystemHelpers.h"

#include "pgmcsv/CPgmcsvArchiveBase.h"

#include "platform/programfilelock.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

using namespace pgmcsvtest;

// Department file 20 on the TR301 side; its exported rows are what the refusal cases edit.
const ProgramFile kDepartments{0, 20, "FILE020P.TXT"};
// Menu items file 2 on the KV401 side, used for the import of base fields only.
const ProgramFile kMenuItems{1, 2, "FILE002P.TXT"};

class CsvImport : public CsvTest {
protected:
    // The exported departments with `from` replaced by `to` in spreadsheet
    // row `row` (1 = the comment line).
    std::string exportedWith(int row, const std::string& from, const std::string& to) {
        // The export of a file equals its maintenance copy byte for byte (RoundTrip checks this),
        // so editing the copy yields an exported CSV without running the exporter.
        std::string text = Sandbox::readFile(mainte(kDepartments));
        std::size_t at = 0;
        // Steps past row-1 CRLF line ends to reach the start of the wanted row; row 3, for
        // example, skips two. The search for `from` starts there, so matches in earlier rows are
        // never replaced.
        for (int i = 1; i < row; ++i) at = text.find("\r\n", at) + 2;
        const std::size_t hit = text.find(from, at);
        // Marks the case failed when `from` does not occur from that row onward.
        EXPECT_NE(hit, std::string::npos);
        text.replace(hit, from.size(), to);
        return text;
    }

    // Imports `csv` into the departments and expects a refusal with one
    // message and the maintenance copy unchanged.
    void expectRefused(const std::string& csv, const std::string& says) {
        // Snapshot used to prove that the refusal wrote nothing.
        const std::string before = Sandbox::readFile(mainte(kDepartments));
        ui.messages.clear();
        Sandbox::writeFile(sandbox.root() / "in.csv", csv);
        EXPECT_EQ(importFrom(kDepartments, sandbox.root() / "in.csv"), 0);
        // ASSERT, so messages[0] below is read only when exactly one message came.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find(says), std::string::npos) << ui.messages[0];
        EXPECT_EQ(Sandbox::readFile(mainte(kDepartments)), before);
        // A refusal must also leave no backup file beside the copy.
        EXPECT_FALSE(fs::exists(mainte(kDepartments).string() + ".BAK"));
    }
};

TEST_F(CsvImport, WhatCannotBeRepairedIsRefusedNamingRowAndColumn) {
    // The expected texts are looked up by the same keys the messages use, so the checks follow the
    // resource texts and not fixed wording.
    const std::string reason[] = {CPgmcsvUi::LoadText("CRDS_ERR_CSV_TOOLONG"),
                                  CPgmcsvUi::LoadText("CRDS_ERR_CSV_CHARACTER"),
                                  CPgmcsvUi::LoadText("CRDS_ERR_CSV_EXPONENT"),
                                  CPgmcsvUi::LoadText("CRDS_ERR_CSV_COUNT"),
                                  CPgmcsvUi::LoadText("CRDS_ERR_CSV_SEPARATOR"),
                                  CPgmcsvUi::LoadText("CRDS_ERR_CSV_NUMBER")};
    // Each case changes one cell. Rows and columns count from 1, with the record number as column
    // 1; Preset price in row 2, for example, is column 4. The quoted comma and quoted line break
    // cases check only the position prefix.
    const struct {
        const char* name;
        std::string csv;
        std::string says;
    } cases[] = {
        {"text too long", exportedWith(3, "PASTRY          ", "PASTRY AND CAKES!"),
         "Row 3, column 3 (Department name): " + reason[0]},
        {"letter in a decimal", exportedWith(2, "00000125", "1.25"),
         "Row 2, column 4 (Preset price): " + reason[1]},
        {"exponent in hexadecimal", exportedWith(2, "\"2100000000012\"", "2.1E+12"),
         "Row 2, column 8 (Barcode): " + reason[2]},
        {"a value missing", exportedWith(4, ",\"0333\"", ""),
         "Row 4, column 8 (Barcode): " + reason[3]},
        {"a doubled quote", exportedWith(2, "\"BREAD           \"", "\"BR\"\"EAD\""),
         "Row 2, column 3 (Department name): " + reason[4]},
        {"a quoted comma", exportedWith(2, "BREAD", "BR,AD"), "Row 2, column 3"},
        {"a quoted line break", exportedWith(2, "BREAD", "BR\r\nAD"), "Row 2, column 3"},
        {"rows sorted", exportedWith(2, "000001", "000002"),
         "Row 2, column 1 (record number): " + reason[5]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.csv, c.says);
    }
}

TEST_F(CsvImport, HeaderLinesAreDroppedUpToThree) {
    // Bare rows as a spreadsheet might save them; converted is how the converter writes them back,
    // with the record number bare and every other value quoted.
    const std::string records = "1,1\r\n2,2\r\n";
    const std::string converted = "1,\"1\"\r\n2,\"2\"\r\n";
    // headers is what GetHeaderCount must report. At most three leading lines are dropped, so the
    // fourth C line stays as a record. A quoted first value is never a header, while an unquoted
    // word is, in either case.
    const struct {
        const char* name;
        std::string csv;
        int headers;
        std::string out;
    } cases[] = {
        {"two exported header lines", "\"C\",\"x\"\r\n\"H\",\"y\"\r\n" + records, 2, converted},
        {"no header line", records, 0, converted},
        {"unquoted, any case", "c,x\r\nf,y\r\n" + records, 2, converted},
        {"four lines starting with C", "C,1\r\nC,2\r\nC,3\r\nC,4\r\n" + records, 3,
         "C,\"4\"\r\n" + converted},
        {"a quoted word is no header", "\"Comment\",\"x\"\r\n" + records, 0,
         "Comment,\"x\"\r\n" + converted},
        {"a bare word is", "Comment,x\r\n" + records, 1, converted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox::writeFile(sandbox.root() / "h.csv", c.csv);
        CPgmcsvConverter converter;
        std::string out;
        // No definitions are set, so only header dropping and quoting are exercised here.
        EXPECT_EQ(converter.ConvertToText((sandbox.root() / "h.csv").c_str(), &out), 1);
        EXPECT_EQ(converter.GetHeaderCount(), c.headers);
        EXPECT_EQ(out, c.out);
    }
}

TEST_F(CsvImport, AFailedConversionEndsWithOneMessageAndNothingImported) {
    // Unreadable source: a folder.
    expectRefused(std::string(), "");  // empty file: no record to import
    // Second case: a folder named like a CSV file cannot be opened as one, and the import gives
    // exactly the open error.
    const std::string before = Sandbox::readFile(mainte(kDepartments));
    ui.messages.clear();
    fs::create_directory(sandbox.root() / "folder.csv");
    EXPECT_EQ(importFrom(kDepartments, sandbox.root() / "folder.csv"), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN"));
    EXPECT_EQ(Sandbox::readFile(mainte(kDepartments)), before);
}

TEST_F(CsvImport, ACsvPathTooLongForItsBufferIsRefusedWithOneMessage) {
    const std::string before = Sandbox::readFile(mainte(kDepartments));
    // Appends 40-character folder names until the path passes 280 characters; the file inside is
    // valid, so the path length alone leads to the open error.
    fs::path folder = sandbox.root();
    while (folder.string().size() < 280) folder /= std::string(40, 'd');
    fs::create_directories(folder);
    const fs::path csv = folder / "in.csv";
    Sandbox::writeFile(csv, exportedWith(2, "BREAD", "ROLLS"));
    EXPECT_EQ(importFrom(kDepartments, csv), 0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{CPgmcsvUi::LoadText("CRDS_ERR_CANNOTOPEN")});
    EXPECT_EQ(Sandbox::readFile(mainte(kDepartments)), before);
}

TEST_F(CsvImport, BaseFieldsOnlyFromACsvFileWithTheBaseFields) {
    const std::string before = Sandbox::readFile(mainte(kMenuItems));
    std::string csv;
    // expected starts as the current copy, and each record's two base values are rewritten in
    // place below.
    std::string expected = before;
    for (int i = 1; i <= 50; ++i) {
        // Record number, a six-digit value and a name, with no quotes and LF line ends.
        csv += std::to_string(i) + "," + std::to_string(900000 + i) + ",NEW " + std::to_string(i) +
               "\n";
        char number[8];
        std::snprintf(number, sizeof number, "%06d", i);
        // Finds record i by its padded number followed by a comma and a quote; i = 7, for example,
        // searches for 000007,".
        const std::size_t line = expected.find(std::string(number) + ",\"");
        ASSERT_NE(line, std::string::npos);
        char values[64];
        std::snprintf(values, sizeof values, "%06d\",\"%-16s", 900000 + i,
                      ("NEW " + std::to_string(i)).c_str());
        // line + 8 skips the six digits, the comma and the opening quote. The 25 replaced
        // characters are six digits, the closing quote, the comma, the opening quote and the
        // 16-character name, which %-16s pads to the same width.
        expected.replace(line + 8, 25, values);
    }
    Sandbox::writeFile(sandbox.root() / "base.csv", csv);
    // On failure, the last message is printed beside the result.
    EXPECT_EQ(importFrom(kMenuItems, sandbox.root() / "base.csv", 0), 1)
        << (ui.messages.empty() ? "" : ui.messages.back());
    EXPECT_EQ(Sandbox::readFile(mainte(kMenuItems)), expected);
}

// --- Backup and restore ----------------------------------------------------

class Packer : public CPgmcsvArchiveBase {
public:
    // Archive hook that records what the import hands it and returns a fixed answer.
    explicit Packer(int answer) : answer_(answer) {}
    int PackBinFile(const char* temp, const char* extra, int fileNo) override {
        ++calls;
        // Whether the temporary file exists has to be sampled during the call.
        seenTempExists = fs::exists(temp);
        seenExtra = extra;
        seenFile = fileNo;
        return answer_;
    }
    int calls = 0;
    bool seenTempExists = false;
    // Sentinels that differ from what the import passes, so a hook that was never called shows up.
    std::string seenExtra = "?";
    int seenFile = -1;

private:
    int answer_;
};

TEST_F(CsvImport, TheArchiveHookDecidesAndTheBaseRefuses) {
    const std::string before = Sandbox::readFile(mainte(kDepartments));
    const std::string changed = exportedWith(2, "BREAD", "ROLLS");
    Sandbox::writeFile(sandbox.root() / "in.csv", changed);
    Packer refuses(0);
    CPgmcsvArchiveBase base;
    // Runs first with a hook that answers 0, then with the plain base; both must end in the
    // read-data error with the copy untouched.
    for (CPgmcsvArchiveBase* hook : {static_cast<CPgmcsvArchiveBase*>(&refuses), &base}) {
        ui.messages.clear();
        CPgmcsvImport job(20, 1, nullptr, 0);
        job.SetSourceFile((sandbox.root() / "in.csv").string());
        job.SetRange(1);
        job.SetArchiveBase(hook);
        EXPECT_EQ(job.ImportExecute(), 0);
        EXPECT_EQ(ui.messages,
                  std::vector<std::string>{CPgmcsvUi::LoadText("CRDS_ERR_READDATAERR")});
        EXPECT_EQ(Sandbox::readFile(mainte(kDepartments)), before);
    }
    // Only the refusing Packer counts calls; the base's refusal shows only through the message.
    EXPECT_EQ(refuses.calls, 1);
    // Called directly, the base tells that the application's subclass is
    // missing.
    try {
        // Called directly, the base throws a C string, which is caught here by that type.
        base.PackBinFile("x", "", 20);
        ADD_FAILURE() << "the base packed";
    } catch (const char* text) {
        EXPECT_STREQ(text, "You must not use this function. Please use TL40crpArchive Class.");
    }
    Packer packs(1);
    CPgmcsvImport job(20, 1, nullptr, 0);
    job.SetSourceFile((sandbox.root() / "in.csv").string());
    job.SetRange(1);
    job.SetArchiveBase(&packs);
    // With a hook that answers 1, the import succeeds and the CSV's change reaches the copy.
    EXPECT_EQ(job.ImportExecute(), 1);
    EXPECT_EQ(packs.calls, 1);
    // The hook was called while the temporary file existed, with an empty extra argument and file
    // number 20.
    EXPECT_TRUE(packs.seenTempExists);
    EXPECT_EQ(packs.seenExtra, "");
    EXPECT_EQ(packs.seenFile, 20);
    EXPECT_EQ(Sandbox::readFile(mainte(kDepartments)), changed);
}

TEST_F(CsvImport, AnInjectedFailureAtEachWriteLeavesTheCopyAsItWas) {
    const std::string before = Sandbox::readFile(mainte(kDepartments));
    Sandbox::writeFile(sandbox.root() / "in.csv", exportedWith(2, "BREAD", "ROLLS"));
    // Static, so the lambda given to the hook can read it without capturing anything.
    static PgmImportStep failing;
    // Each step fails on its own run; every run must end with one message, the old copy and no
    // backup.
    for (const PgmImportStep step :
         {PgmImportStep::ConvertWrite, PgmImportStep::Backup, PgmImportStep::DestinationWrite,
          PgmImportStep::ArchiveWrite}) {
        SCOPED_TRACE(static_cast<int>(step));
        failing = step;
        PgmtextSetImportFaultHook([](PgmImportStep s) { return s == failing; });
        ui.messages.clear();
        Packer packs(1);
        CPgmcsvImport job(20, 1, nullptr, 0);
        job.SetSourceFile((sandbox.root() / "in.csv").string());
        job.SetRange(1);
        job.SetArchiveBase(&packs);
        EXPECT_EQ(job.ImportExecute(), 0);
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(Sandbox::readFile(mainte(kDepartments)), before);
        EXPECT_FALSE(fs::exists(mainte(kDepartments).string() + ".BAK"));
    }
}

TEST_F(CsvImport, AKilledImportLeavesTheOldOrTheNewCopy) {
    const std::string before = Sandbox::readFile(mainte(kDepartments));
    const std::string after = exportedWith(2, "BREAD", "ROLLS");
    Sandbox::writeFile(sandbox.root() / "in.csv", after);
    // Static for the same reason: the lambda run in the child reads it without a capture.
    static PgmImportStep dying;
    for (const PgmImportStep step :
         {PgmImportStep::ConvertWrite, PgmImportStep::Backup, PgmImportStep::DestinationWrite,
          PgmImportStep::ArchiveWrite, PgmImportStep::DeleteBackup}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The old copy is restored each round, since a kill at a later step may leave the new one
        // in place.
        Sandbox::writeFile(mainte(kDepartments), before);
        dying = step;
        // Forked so that SIGKILL ends only the child; the parent then inspects what the killed
        // import left on disk.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PgmtextSetImportFaultHook([](PgmImportStep s) {
                if (s == dying) raise(SIGKILL);
                return false;
            });
            Packer packs(1);
            CPgmcsvImport job(20, 1, nullptr, 0);
            job.SetSourceFile((sandbox.root() / "in.csv").string());
            job.SetRange(1);
            job.SetArchiveBase(&packs);
            job.ImportExecute();
            // _exit skips the child's test-framework and static cleanup; it is reached only if the
            // chosen step never came.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A signalled status shows the kill really happened at the step.
        EXPECT_TRUE(WIFSIGNALED(status));
        const std::string now = Sandbox::readFile(mainte(kDepartments));
        // Whatever the step, the copy must be whole: either the old bytes or the new ones.
        EXPECT_TRUE(now == before || now == after);
        // Killed before the new copy was in place: the old one is untouched.
        if (step != PgmImportStep::ArchiveWrite && step != PgmImportStep::DeleteBackup) {
            EXPECT_EQ(now, before);
        }
    }
}

TEST_F(CsvImport, AMissingCopyOrOneOpenInTheEditorIsRefused) {
    const std::string before = Sandbox::readFile(mainte(kDepartments));
    Sandbox::writeFile(sandbox.root() / "in.csv", exportedWith(2, "BREAD", "ROLLS"));
    {
        // Holds the program-file lock the way the editor would; the import must refuse with
        // file-in-use and leave no backup.
        platform::ProgramFileLock editor(mainte(kDepartments));
        ASSERT_TRUE(editor.locked());
        EXPECT_EQ(importFrom(kDepartments, sandbox.root() / "in.csv"), 0);
        EXPECT_EQ(ui.messages, std::vector<std::string>{CPgmcsvUi::LoadText("CRDS_ERR_FILEINUSE")});
        EXPECT_EQ(Sandbox::readFile(mainte(kDepartments)), before);
        EXPECT_FALSE(fs::exists(mainte(kDepartments).string() + ".BAK"));
    }
    ui.messages.clear();
    // Without the copy, the import fails with the read-data error and must not create the file.
    fs::remove(mainte(kDepartments));
    EXPECT_EQ(importFrom(kDepartments, sandbox.root() / "in.csv"), 0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{CPgmcsvUi::LoadText("CRDS_ERR_READDATAERR")});
    EXPECT_FALSE(fs::exists(mainte(kDepartments)));
}

// --- Export ------------------------------------------------------------------

TEST_F(CsvImport, ExportProposesTheNameAndRemembersTheFolderOnlyOnSuccess) {
    CPgmcsvExport job(36, 0);
    // The proposed name follows the sample naming with a CSV extension, here 36 gives
    // FILE036P.CSV; with no remembered folder the initial folder is the sandbox documents folder
    // with a trailing slash.
    EXPECT_EQ(job.ProposedName(36), "FILE036P.CSV");
    EXPECT_EQ(job.InitialFolder(), sandbox.documents().string() + "/");
    const fs::path folder = sandbox.root() / "exports";
    fs::create_directory(folder);
    ASSERT_EQ(exportTo(kDepartments, folder / "d.csv"), 1);
    char remembered[300] = {};
    // The remembered folder is read back from store 1's TR301 export settings into a zeroed
    // buffer.
    CTL40iniRegKivFILE_EXPORT("TR301", 1, 0).GetExportPath(remembered);
    EXPECT_EQ(fs::path(remembered), folder);
    // A copy that fails is reported; the folder stays.
    EXPECT_EQ(exportTo(kDepartments, sandbox.root() / "missing" / "d.csv"), 0);
    // The failed copy adds exactly one export-error message and keeps the remembered folder.
    EXPECT_EQ(ui.messages, std::vector<std::string>{CPgmcsvUi::LoadText("CRDS_ERR_EXPORT")});
    CTL40iniRegKivFILE_EXPORT("TR301", 1, 0).GetExportPath(remembered);
    EXPECT_EQ(fs::path(remembered), folder);
    // The removed folder falls back to the documents folder.
    fs::remove_all(folder);
    EXPECT_EQ(CPgmcsvExport(20, 0).InitialFolder(), sandbox.documents().string() + "/");
    // Cancelling the list or the dialog exports nothing.
    EXPECT_EQ(CPgmcsvExport(-1, 0).ExportExecute(), 0);
    EXPECT_EQ(CPgmcsvExport(20, 0).ExportExecute(), 0);
}

// A pipe chosen as the CSV file is not swapped for a plain file: the export
// is reported as failed and the pipe stays.
TEST_F(CsvImport, ExportNeverReplacesWhatIsNotARegularFile) {
    const fs::path pipe = sandbox.root() / "pipe.csv";
    ASSERT_TRUE(testsupport::makeFifo(pipe));
    EXPECT_EQ(exportTo(kDepartments, pipe), 0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{CPgmcsvUi::LoadText("CRDS_ERR_EXPORT")});
    // The type is checked after the export to show the FIFO was neither removed nor replaced by a
    // regular file.
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

}  // namespace
