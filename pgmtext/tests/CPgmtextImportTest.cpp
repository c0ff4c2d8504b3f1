// The import engine: full and base-field ranges, sources that do not fit,
// data files, the backup trio, the editor lock, and the import from another
// store with its backup.

#include "pgmtext/CPgmtextDbImport.h"
#include "pgmtext/CPgmtextImport.h"
#include "pgmtext/CPgmtextImportDialogs.h"
#include "pgmtext/PgmtextImportFaults.h"

#include "platform/programfilelock.h"

#include "StoreFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using pgmtexttest::StoreTest;
using testsupport::Sandbox;
namespace fs = std::filesystem;

// Departments (register file 20): seven fields of widths 3,16,8,4,2,2,13.
std::string department(int n, const char* name, int width = 6) {
    // Record number zero-padded to `width`, then seven quoted values with the name padded to 16;
    // department(3, "OLD") gives 000003,"003","OLD
    // ","00000300","0111","02","01","0000000000003" and CR LF.
    char line[200];
    std::snprintf(line, sizeof line,
                  "%0*d,\"%03d\",\"%-16s\",\"%08d\",\"0111\",\"02\",\"01\",\"%013d\"\r\n", width, n,
                  n, name, n * 100, n);
    return line;
}

// The header, then records numbered 1 to count with the same name.
std::string departments(int count, const char* name, int width = 6, const char* header = "") {
    std::string text = header;
    for (int i = 1; i <= count; ++i) text += department(i, name, width);
    return text;
}

// Menu items (KIV file 2): fields 201 (6, decimal), 202 (16, text) are the
// base fields; then 203 (7), 204 (3), 205 (2).
std::string menuItem(int n, const char* name, int width = 6) {
    // menuItem(1, "OLD") gives 000001,"001001","OLD             ","0000010","001","01" and CR LF;
    // every value but the name depends on n.
    char line[200];
    std::snprintf(line, sizeof line, "%0*d,\"%06d\",\"%-16s\",\"%07d\",\"%03d\",\"%02d\"\r\n",
                  width, n, 1000 + n, name, n * 10, n, n % 100);
    return line;
}

class ImportEngine : public StoreTest {
protected:
    // The fault hook and the dialogs are process-wide, so each test resets both to keep its own
    // settings out of the next test.
    void TearDown() override {
        PgmtextSetImportFaultHook(nullptr);
        CPgmtextImportDialogs::Install(nullptr);
    }

    // Dialog answers with no user: range 1 and store 2, each returning 1 as a confirmed choice.
    struct PickStore2 final : CPgmtextImportDialogs {
        int SelectRange(int, int* range) override {
            *range = 1;
            return 1;
        }
        int SelectStore(int, int, int* store) override {
            *store = 2;
            return 1;
        }
    } pickStore2;

    // Writes `text` to a file under the sandbox root and returns its path as a string.
    std::string put(const std::string& name, const std::string& text) {
        const auto path = sandbox.root() / name;
        Sandbox::writeFile(path, text);
        return path.string();
    }

    // Kind 1 selects model KV401 and any other kind TR301; the detail result is read after
    // ImportExecute so it describes that run.
    int run(int fileNo, int dataFile, const std::string& source, const std::string& destination,
            int kind, int range, int* detail) {
        CPgmtextImport engine(fileNo, dataFile, 1, kind == 1 ? "KV401" : "TR301", source.c_str(),
                              destination.c_str(), kind);
        engine.SetRange(range);
        const int result = engine.ImportExecute();
        *detail = engine.GetDetailResult();
        return result;
    }
};

// The header line stays; with fewer source records the later destination records keep their old
// values, and with more the extra source records are dropped, so the destination still holds four.
TEST_F(ImportEngine, AllFieldsReplaceTheRecordsAndKeepTheHeader) {
    const std::string header = "\"C\",\"Departments\"\r\n";
    const auto dst = put("dst.txt", departments(4, "OLD", 6, header.c_str()));
    struct Case {
        const char* name;
        int sourceRecords;
        std::string expected;
    };
    const Case cases[] = {
        {"same count", 4, header + departments(4, "NEW")},
        {"fewer records", 2,
         header + departments(2, "NEW") + department(3, "OLD") + department(4, "OLD")},
        {"more records", 6, header + departments(4, "NEW")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh destination because the case before rewrote it.
        Sandbox::writeFile(dst, header + departments(4, "OLD"));
        const auto src = put("src.txt", departments(c.sourceRecords, "NEW"));
        int detail = -1;
        // Range 1 is the all-fields import in these tests; range 0 is the base-field import.
        EXPECT_EQ(run(20, 0, src, dst, 0, 1, &detail), 1);
        EXPECT_EQ(detail, 0);
        EXPECT_EQ(Sandbox::readFile(dst), c.expected);
    }
}

// Each source differs from a fitting one in one way; every case must return 0 with kDetailNoFit
// and leave the destination byte for byte as before.
TEST_F(ImportEngine, SourcesThatDoNotFitAreRefusedAndChangeNothing) {
    const std::string before = departments(4, "OLD");
    std::string shorter = departments(4, "NEW");
    // Cuts record 3's fourth value to three characters, so that record is one byte shorter than
    // record 1.
    shorter.replace(shorter.find("\"0111\"", shorter.find("000003")), 6, "\"011\"");
    std::string longer = departments(4, "NEW");
    // Widens record 2's fourth value to five characters, so that record is one byte longer than
    // record 1.
    longer.replace(longer.find("\"0111\"", longer.find("000002")), 6, "\"01111\"");
    std::string outOfOrder = department(1, "NEW") + department(3, "NEW") + department(2, "NEW");
    std::string comma = departments(3, "NEW");
    // Record 2's name keeps its length but holds a comma, so only the check on value content can
    // refuse it.
    comma.replace(comma.find("NEW", comma.find("000002")), 3, "N,W");
    std::string extraField;
    for (int i = 1; i <= 4; ++i) {
        std::string line = department(i, "NEW");
        // Adds an eighth value before the CR LF of every line, so the source agrees with itself
        // but has one field more than the destination.
        extraField += line.insert(line.size() - 2, ",\"X\"");
    }
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"a later record shorter", shorter},
        {"a later record longer", longer},
        {"records out of order", outOfOrder},
        {"a comma in a value", comma},
        {"one field more", extraField},
        {"other record-number width", departments(4, "NEW", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dst = put("dst.txt", before);
        const auto src = put("src.txt", c.source);
        int detail = -1;
        EXPECT_EQ(run(20, 0, src, dst, 0, 1, &detail), 0);
        EXPECT_EQ(detail, CPgmtextImport::kDetailNoFit);
        EXPECT_EQ(Sandbox::readFile(dst), before);
    }
}

// KIV file 2 imported with range 0 must take values 201 and 202 from the source and keep values
// 203 to 205 of the destination.
TEST_F(ImportEngine, BaseFieldsAreReadAtTheSourcesOwnOffsets) {
    std::string before;
    for (int i = 1; i <= 3; ++i) before += menuItem(i, "OLD");
    // Width 4 record numbers in the source: its values sit two bytes
    // earlier than the destination's.
    std::string narrow;
    for (int i = 1; i <= 3; ++i)
        narrow += menuItem(i + 10, "NEW", 4).replace(0, 4, std::string(3, '0') + std::to_string(i));
    // Only the base fields, in order.
    std::string baseOnly;
    for (int i = 1; i <= 3; ++i) {
        char line[80];
        // A source that holds nothing but the two base values.
        std::snprintf(line, sizeof line, "%06d,\"%06d\",\"%-16s\"\r\n", i, 1010 + i, "NEW");
        baseOnly += line;
    }
    std::string expected;
    for (int i = 1; i <= 3; ++i) {
        std::string line = menuItem(i, "OLD");
        char base[32];
        std::snprintf(base, sizeof base, "%06d", 1010 + i);
        // Offset 8 follows `000001,"` and holds the six-digit base value; offset 17 follows its
        // closing `","` (8 + 6 + 3) and holds the 16-character name.
        line.replace(8, 6, base);
        line.replace(17, 16, "NEW             ");
        expected += line;
    }
    // Both sources must give the same destination, so base values are found at each source's own
    // offsets, not the destination's.
    for (const std::string& source : {narrow, baseOnly}) {
        const auto dst = put("dst.txt", before);
        int detail = -1;
        EXPECT_EQ(run(2, 0, put("src.txt", source), dst, 1, 0, &detail), 1);
        EXPECT_EQ(Sandbox::readFile(dst), expected);
    }
    // The base fields and one more: neither all fields nor the base fields.
    std::string threeFields;
    for (int i = 1; i <= 3; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "%06d,\"%06d\",\"%-16s\",\"%07d\"\r\n", i, 1010 + i, "NEW",
                      5);
        threeFields += line;
    }
    const auto dst = put("dst.txt", before);
    int detail = -1;
    // Three values fit neither form, so the import is refused and the destination stays as it was.
    EXPECT_EQ(run(2, 0, put("src.txt", threeFields), dst, 1, 0, &detail), 0);
    EXPECT_EQ(detail, CPgmtextImport::kDetailNoFit);
    EXPECT_EQ(Sandbox::readFile(dst), before);
}

// File 40 with the data-file flag set: the destination becomes the source byte for byte, even with
// range 0 and a different record count.
TEST_F(ImportEngine, ADataFileIsCopiedWholeWhateverTheRange) {
    const auto dst = put("dst.dat", "00001,\"A\"\r\n");
    const auto src = put("src.dat", "00001,\"B\"\r\n00002,\"C\"\r\n");
    int detail = -1;
    EXPECT_EQ(run(40, 1, src, dst, 0, 0, &detail), 1);
    EXPECT_EQ(Sandbox::readFile(dst), Sandbox::readFile(src));
}

// The backup sits at the destination path plus ".BAK": recovering restores the destination and
// removes the backup, and deleting removes it without restoring.
TEST_F(ImportEngine, TheBackupTrio) {
    const std::string before = departments(2, "OLD");
    const auto dst = put("FILE020P.TXT", before);
    CPgmtextImport engine(20, 0, 1, "TR301", put("src.txt", departments(2, "NEW")).c_str(),
                          dst.c_str(), 0);
    EXPECT_EQ(engine.ImportRecoverBkup(), 0);  // no backup: the destination stays
    EXPECT_EQ(Sandbox::readFile(dst), before);
    ASSERT_EQ(engine.ImportCreateBkup(), 1);
    EXPECT_EQ(Sandbox::readFile(dst + ".BAK"), before);
    engine.SetRange(1);
    ASSERT_EQ(engine.ImportExecute(), 1);
    EXPECT_NE(Sandbox::readFile(dst), before);
    EXPECT_EQ(engine.ImportRecoverBkup(), 1);
    EXPECT_EQ(Sandbox::readFile(dst), before);
    EXPECT_FALSE(fs::exists(dst + ".BAK"));
    EXPECT_EQ(engine.ImportCreateBkup(), 1);
    EXPECT_EQ(engine.ImportDeleteBkup(), 1);
    EXPECT_FALSE(fs::exists(dst + ".BAK"));
    // With no destination file there is nothing to back up, so creating the backup returns 0.
    CPgmtextImport missing(20, 0, 1, "TR301", "x", (sandbox.root() / "none.txt").c_str(), 0);
    EXPECT_EQ(missing.ImportCreateBkup(), 0);
}

// If the backup shared storage with the destination, as a hard link would, the in-place write
// below would change the backup too.
TEST_F(ImportEngine, TheBackupKeepsItsBytesWhenTheDestinationIsWrittenInPlace) {
    const std::string before = departments(2, "OLD");
    const auto dst = put("FILE020P.TXT", before);
    CPgmtextImport engine(20, 0, 1, "TR301", "unused", dst.c_str(), 0);
    EXPECT_EQ(engine.ImportDeleteBkup(), 0);  // no backup yet: nothing deleted
    ASSERT_EQ(engine.ImportCreateBkup(), 1);
    {
        // Another tool rewrites the same file (same inode), not a new one.
        std::ofstream inPlace(dst, std::ios::binary | std::ios::in | std::ios::out);
        ASSERT_TRUE(inPlace.good());
        // Offset 8 is the first value character of record 1.
        inPlace.seekp(8);
        inPlace << "XYZ";
    }
    ASSERT_NE(Sandbox::readFile(dst), before);
    EXPECT_EQ(Sandbox::readFile(dst + ".BAK"), before);
    EXPECT_EQ(engine.ImportRecoverBkup(), 1);
    EXPECT_EQ(Sandbox::readFile(dst), before);
    EXPECT_FALSE(fs::exists(dst + ".BAK"));
}

// Every call must return 0 and leave both `cut` and `full` as they were, and no backup of `cut`
// may be made.
TEST_F(ImportEngine, APathTooLongForItsBufferNamesNoOtherFile) {
    // `cut` is exactly as long as the buffer allows; `full` is `cut` with
    // more characters, so cutting `full` short would name `cut`.
    fs::path folder = sandbox.root();
    while (folder.string().size() < CPgmtextImport::kPathSize - 60) folder /= "dddddddddd";
    fs::create_directories(folder);
    const std::string stem = (folder / "FILE020P").string();
    // `cut` is kPathSize - 1 characters, the longest path that fits the buffer with its NUL.
    const std::string cut = stem + std::string(CPgmtextImport::kPathSize - 1 - stem.size(), 'T');
    const std::string full = cut + "LONGER";
    const std::string old = departments(2, "OLD");
    const std::string source = put("src.txt", departments(2, "NEW"));
    Sandbox::writeFile(cut, old);
    Sandbox::writeFile(full, old);
    int detail = -1;
    EXPECT_EQ(run(20, 0, source, full, 0, 1, &detail), 0);
    EXPECT_EQ(Sandbox::readFile(cut), old);
    EXPECT_EQ(Sandbox::readFile(full), old);
    CPgmtextImport engine(20, 0, 1, "TR301", source.c_str(), full.c_str(), 0);
    EXPECT_EQ(engine.ImportCreateBkup(), 0);
    EXPECT_FALSE(fs::exists(cut + ".BAK"));
    // The import from another store takes its destination the same way.
    CPgmtextImportDialogs::Install(&pickStore2);
    CPgmtextDbImport import(20, 1, full.c_str(), 0);
    import.SetRange(1);
    EXPECT_EQ(import.ImportExecute(), 0);
    EXPECT_EQ(Sandbox::readFile(cut), old);
}

// While the lock is held the import returns 0 with kDetailInUse and leaves the destination as it
// was.
TEST_F(ImportEngine, AFileOpenInTheEditorIsRefused) {
    const std::string before = departments(2, "OLD");
    const auto dst = put("FILE020P.TXT", before);
    platform::ProgramFileLock editor(dst);
    ASSERT_TRUE(editor.locked());
    int detail = -1;
    EXPECT_EQ(run(20, 0, put("src.txt", departments(2, "NEW")), dst, 0, 1, &detail), 0);
    EXPECT_EQ(detail, CPgmtextImport::kDetailInUse);
    EXPECT_EQ(Sandbox::readFile(dst), before);
}

// Range -1 is never set as a choice, so each run asks SelectRange, whose first argument the spy
// records; SelectStore returns 0 as a cancel.
TEST_F(ImportEngine, KivFileWithoutBaseFieldsOffersAllFieldsOnly) {
    struct Spy final : CPgmtextImportDialogs {
        int allOnly = -1;
        int SelectRange(int a, int* range) override {
            allOnly = a;
            *range = 1;
            return 1;
        }
        int SelectStore(int, int, int*) override { return 0; }
    } spy;
    CPgmtextImportDialogs::Install(&spy);
    const auto dst = put("d.txt", "000001,\"A\"\r\n");
    const auto src = put("s.txt", "000001,\"B\"\r\n");
    int detail = -1;
    run(1, 0, src, dst, 1, -1, &detail);  // KIV file 1: no base field
    EXPECT_EQ(spy.allOnly, 1);
    run(2, 0, src, dst, 1, -1, &detail);  // KIV file 2: base fields 201, 202
    EXPECT_EQ(spy.allOnly, 0);
    run(20, 0, src, dst, 0, -1, &detail);  // register files: always both
    EXPECT_EQ(spy.allOnly, 0);
}

// --- Import from another store --------------------------------------------

class StoreImport : public ImportEngine {
protected:
    // The same dialog object ImportEngine holds, under a shorter name.
    PickStore2& pick = pickStore2;
};

// The dialog picks store 2, so store 1's file 20 becomes store 2's byte for byte, and no backup is
// left behind.
TEST_F(StoreImport, CopiesTheOtherStoresRecordsAndDropsTheBackup) {
    CPgmtextImportDialogs::Install(&pick);
    const auto dst = regMainte(1) / "FILE020P.TXT";
    const auto src = regMainte(2) / "FILE020P.TXT";
    std::string changed = Sandbox::readFile(src);
    // A changed value, so the copy cannot pass for the old content.
    changed.replace(changed.find("BREAD"), 5, "ROLLS");
    Sandbox::writeFile(src, changed);
    CPgmtextDbImport import(20, 1, dst.c_str(), 0);
    EXPECT_EQ(import.ImportExecute(), 1);
    EXPECT_EQ(Sandbox::readFile(dst), changed);
    EXPECT_FALSE(fs::exists(dst.string() + ".BAK"));
}

TEST_F(StoreImport, AFailedWriteLeavesTheDestinationAsItWas) {
    CPgmtextImportDialogs::Install(&pick);
    const auto dst = regMainte(1) / "FILE020P.TXT";
    const std::string before = Sandbox::readFile(dst);
    std::string changed = Sandbox::readFile(regMainte(2) / "FILE020P.TXT");
    changed.replace(changed.find("BREAD"), 5, "ROLLS");
    Sandbox::writeFile(regMainte(2) / "FILE020P.TXT", changed);
    // Only the destination write step fails: the import returns 0 with kDetailFailed, the
    // destination keeps its old bytes and no backup is left.
    PgmtextSetImportFaultHook([](PgmImportStep s) { return s == PgmImportStep::DestinationWrite; });
    CPgmtextDbImport import(20, 1, dst.c_str(), 0);
    EXPECT_EQ(import.ImportExecute(), 0);
    EXPECT_EQ(import.GetDetailResult(), CPgmtextImport::kDetailFailed);
    EXPECT_EQ(Sandbox::readFile(dst), before);
    EXPECT_FALSE(fs::exists(dst.string() + ".BAK"));
}

// A missing data file (40) is made as a copy of store 2's, while a missing text file (20) makes
// the import fail without creating it.
TEST_F(StoreImport, AMissingDestinationIsMadeOnlyForADataFile) {
    CPgmtextImportDialogs::Install(&pick);
    const struct {
        int fileNo;
        const char* name;
        int result;
    } cases[] = {{40, "FILE040P.DAT", 1}, {20, "FILE020P.TXT", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dst = regMainte(1) / c.name;
        fs::remove(dst);
        CPgmtextDbImport import(c.fileNo, 1, dst.c_str(), 0);
        EXPECT_EQ(import.ImportExecute(), c.result);
        if (c.result == 1) {
            EXPECT_EQ(Sandbox::readFile(dst), Sandbox::readFile(regMainte(2) / c.name));
        } else {
            EXPECT_FALSE(fs::exists(dst));
        }
        EXPECT_FALSE(fs::exists(dst.string() + ".BAK"));
    }
}

TEST_F(StoreImport, CancellingTheStoreChoiceImportsNothing) {
    const auto dst = regMainte(1) / "FILE020P.TXT";
    const std::string before = Sandbox::readFile(dst);
    CPgmtextDbImport import(20, 1, dst.c_str(), 0);  // default dialogs: cancel
    EXPECT_EQ(import.ImportExecute(), 0);
    EXPECT_EQ(Sandbox::readFile(dst), before);
}

}  // namespace
