/*
 * Tests CPgmeditDoc on real files in a sandbox folder. FakeDefinitions supplies a fixed field
 * layout and RecordingReporter collects the message ids and file-error steps the document reports.
 * open() writes the file, sets the comment read from it, then opens it. The tests cover byte-exact
 * round trips, reading and storing field text by type, failed and retried saves, the lock held
 * while a document is open, and odd, damaged or oversized files. Each checks that the file on disk
 * changes only when a save is asked for.
 */
#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditorStrings.h"

#include "platform/programfilewrite.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

FIELD_INFO field(int column, int id, int width, int type, const char* mask = "") {
    FIELD_INFO f{};
    f.Column = column;
    f.FieldId = id;
    f.Width = width;
    f.Type = type;
    // Names are F followed by the id; snprintf cuts a mask longer than the buffer.
    std::snprintf(f.Name, sizeof f.Name, "F%d", id);
    f.Editable = 1;
    std::snprintf(f.Mask, sizeof f.Mask, "%s", mask);
    return f;
}

class FakeDefinitions : public pgmedit::FieldDefinitions {
public:
    FakeDefinitions(std::vector<FIELD_INFO> fields, std::vector<int> barcodes = {})
        : fields_(std::move(fields)), barcodes_(std::move(barcodes)) {}
    int fieldCount() override { return static_cast<int>(fields_.size()); }
    int readFields(FIELD_INFO* out, int size) override {
        // Copies at most size entries and returns how many it copied.
        const int n = std::min(size, fieldCount());
        std::copy_n(fields_.begin(), n, out);
        return n;
    }
    void adjustBitFields(FIELD_INFO*, int) override {}
    bool isBarCodeField(int id) override {
        return std::find(barcodes_.begin(), barcodes_.end(), id) != barcodes_.end();
    }

private:
    std::vector<FIELD_INFO> fields_;
    std::vector<int> barcodes_;
};

// Keeps reports in order so tests can compare whole lists, such as exactly one message.
class RecordingReporter : public pgmedit::DocumentReporter {
public:
    void message(int id) override { messages.push_back(id); }
    void fileError(const std::string&, FileStep step) override { fileErrors.push_back(step); }
    std::vector<int> messages;
    std::vector<FileStep> fileErrors;
};

// A file of three fields: text width 4 (id 1), decimal width 3 (id 2), bit
// width 2 with mask "0f" (id 3, a barcode field for the barcode tests).
const std::string kFile =
    "\"C\",\"my comment\"\r\n"
    "HEADER\r\n"
    "000001,\"ABCD\",\"012\",\"3a\"\r\n"
    "000002,\"    \",\"   \",\"  \"\r\n"
    "000003,\"WXYZ\",\"999\",\"ff\"\r\n";

class DocumentTest : public testsupport::SandboxTest {
protected:
    // Sets the comment read from the file's own comment line before calling OnOpenDocument. opened
    // keeps that call's result, and the file always sits at the same sandbox path.
    std::unique_ptr<CPgmeditDoc> open(const std::string& contents, std::vector<int> barcodes = {}) {
        path = (sandbox.root() / "FILE020P.TXT").string();
        testsupport::Sandbox::writeFile(path, contents);
        auto doc = std::make_unique<CPgmeditDoc>(
            std::make_unique<FakeDefinitions>(
                std::vector<FIELD_INFO>{field(1, 1, 4, 2), field(2, 2, 3, 3),
                                        field(3, 3, 2, 4, "0f")},
                std::move(barcodes)),
            reporter);
        doc->SetComment(pgmedit::ReadCommentLine(path));
        opened = doc->OnOpenDocument(path);
        return doc;
    }
    std::string text(CPgmeditDoc& doc, int r, int f) {
        std::string out;
        doc.GetFieldText(r, f, out);
        return out;
    }
    std::string onDisk() { return testsupport::Sandbox::readFile(path); }

    RecordingReporter reporter;
    std::string path;
    int opened = 0;
};

TEST_F(DocumentTest, OpeningAndSavingAnUnchangedFileKeepsItByteForByte) {
    auto doc = open(kFile);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetComment(), "my comment");
    EXPECT_EQ(doc->GetRecordCount(), 3);
    // Nothing was edited, so the save must give back the exact bytes, comment line and header
    // included.
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(onDisk(), kFile);
}

TEST_F(DocumentTest, FieldTextsByType) {
    auto doc = open(kFile);
    ASSERT_TRUE(opened);
    EXPECT_EQ(text(*doc, 0, 0), "ABCD");
    EXPECT_EQ(text(*doc, 1, 0), "    ");
    EXPECT_EQ(text(*doc, 1, 1), "000");  // decimal blanks read as zeros
    // The bit field's blanks read as zeros too.
    EXPECT_EQ(text(*doc, 1, 2), "00");
}

TEST_F(DocumentTest, BarcodeBlanksReadAsE) {
    auto doc = open(kFile, {3});
    ASSERT_TRUE(opened);
    // Marking field id 3 as a barcode field turns its blanks into E.
    EXPECT_EQ(text(*doc, 1, 2), "EE");
}

TEST_F(DocumentTest, StoringAValueChangesOnlyItsBytes) {
    auto doc = open(kFile);
    ASSERT_TRUE(opened);
    std::string t = "7";
    // In record 3's decimal field, 7 is right-aligned and zero-padded to the width 3.
    doc->SetFieldText(2, 1, t);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(text(*doc, 2, 1), "007");
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::string expected = kFile;
    // Only the three digits inside the quotes of 999 may differ on disk.
    expected.replace(expected.find("\"999\"") + 1, 3, "007");
    EXPECT_EQ(onDisk(), expected);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentTest, MergeKeepsTheProtectedDigit) {
    auto doc = open(kFile);
    ASSERT_TRUE(opened);
    std::string t = "5c";
    // Under mask 0f over the stored 3a, the 0 position keeps the stored 3 and the f position takes
    // the typed c.
    doc->MergeMaskedDigits(0, 2, t);
    EXPECT_EQ(t, "3c");
}

TEST_F(DocumentTest, ShortRecordLineShowsBlanksAndIgnoresWrites) {
    const std::string file = "000001,\"ABCD\"\r\n000002,\"EFGH\"\r\n";
    auto doc = open(file);
    ASSERT_TRUE(opened);
    // Each 15-byte line is a slot, so 30 bytes give 2 records, and the last slot starts with
    // 000002.
    EXPECT_EQ(doc->GetRecordCount(), 2);
    EXPECT_EQ(text(*doc, 0, 1), "000");
    std::string t = "5";
    doc->SetFieldText(0, 1, t);
    // Writing a field the line lacks changes nothing, not even the modified flag.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetBlock(), file);
}

TEST_F(DocumentTest, DamagedShortValueIsNeverWrittenPastItsQuotes) {
    // The first record's text value is two bytes short of its width.
    const std::string file = "000001,\"AB\",\"012\",\"3a\"\r\n";
    auto doc = open(file);
    ASSERT_TRUE(opened);
    // The short value reads padded to the width 4.
    EXPECT_EQ(text(*doc, 0, 0), "AB  ");
    std::string t = "WXYZ";
    doc->SetFieldText(0, 0, t);
    // Only the two bytes inside the quotes take the new text; the rest of WXYZ is dropped.
    EXPECT_EQ(doc->GetBlock(), "000001,\"WX\",\"012\",\"3a\"\r\n");
}

TEST_F(DocumentTest, FailedSaveLeavesTheFileAndCanBeRetried) {
    auto doc = open(kFile);
    ASSERT_TRUE(opened);
    std::string t = "QQ";
    doc->SetFieldText(0, 0, t);
    // Every write through this writer fails.
    doc->SetWriter([](const std::string&, std::string_view) { return false; });
    EXPECT_FALSE(doc->OnSaveDocument(path));
    // Exactly one message is reported, and the file and the modified flag stay as they were.
    EXPECT_EQ(reporter.messages, std::vector<int>{pgmedit::kIdsFileWriteError});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(onDisk(), kFile);

    doc->SetWriter(nullptr);  // back to the locked atomic write
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // QQ is stored left-aligned and padded to the text width 4.
    EXPECT_EQ(onDisk().substr(kFile.find("ABCD"), 4), "QQ  ");
}

TEST_F(DocumentTest, SaveStoresThePendingEditFirst) {
    auto doc = open(kFile);
    ASSERT_TRUE(opened);
    // The hook runs inside OnSaveDocument before the write, so its edit lands in the file.
    doc->SetBeforeSave([&] {
        std::string t = "PEND";
        doc->SetFieldText(1, 0, t);
    });
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_NE(onDisk().find("\"PEND\""), std::string::npos);
}

struct OpenFailure {
    const char* name;
    std::string contents;
    int message;
};

class OpenFailureTest : public DocumentTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailureTest, ReportsAndHoldsNothing) {
    auto doc = open(GetParam().contents);
    EXPECT_FALSE(opened);
    EXPECT_EQ(reporter.messages, std::vector<int>{GetParam().message});
    EXPECT_TRUE(doc->GetBlock().empty());
    EXPECT_EQ(onDisk(), GetParam().contents);  // never written
}

// None of the three has a record line. An empty block, two header lines with nothing after them,
// and bytes without CRLF each make findBlockGeometry fail.
INSTANTIATE_TEST_SUITE_P(Files, OpenFailureTest,
                         ::testing::Values(OpenFailure{"Empty", "", pgmedit::kIdsNoRecord},
                                           OpenFailure{"HeadersOnly", "A\r\nB\r\n",
                                                       pgmedit::kIdsNoRecord},
                                           OpenFailure{"Binary",
                                                       std::string("\x7f"
                                                                   "ELF\0\0",
                                                                   6),
                                                       pgmedit::kIdsNoRecord}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, OpenDocumentHoldsTheFileAgainstEveryOtherWriter) {
    auto doc = open(kFile);
    ASSERT_TRUE(opened);
    // While the document is open, a writer on the same path finds the file locked for editing.
    platform::ProgramFileWrite writer(path);
    EXPECT_EQ(writer.state(), platform::ProgramFileWrite::State::LockedForEditing);

    // A second editor on the same file is refused and says so.
    RecordingReporter second;
    CPgmeditDoc other(std::make_unique<FakeDefinitions>(std::vector<FIELD_INFO>{field(1, 1, 4, 2)}),
                      second);
    EXPECT_FALSE(other.OnOpenDocument(path));
    ASSERT_EQ(second.fileErrors.size(), 1u);
    EXPECT_EQ(second.fileErrors[0], pgmedit::DocumentReporter::FileStep::Locked);

    // Destroying the document releases the lock.
    doc.reset();
    EXPECT_EQ(platform::ProgramFileWrite(path).state(),
              platform::ProgramFileWrite::State::Acquired);
}

TEST_F(DocumentTest, ALockFileThatCannotBeMadeIsNoOtherEditor) {
    // Something that is not a file where the lock file belongs: the lock
    // cannot be taken, yet no editor holds it.
    std::filesystem::create_directory(sandbox.root() / "FILE020P.TXT.lck");
    // ProgramFile::open reports a lock not held elsewhere as unreadable. The test therefore
    // expects a file error of step Open rather than Locked, and the file stays as it was.
    auto doc = open(kFile);
    EXPECT_FALSE(opened);
    ASSERT_EQ(reporter.fileErrors.size(), 1u);
    EXPECT_EQ(reporter.fileErrors[0], pgmedit::DocumentReporter::FileStep::Open);
    EXPECT_EQ(onDisk(), kFile);
}

struct OddFile {
    const char* name;
    std::string contents;
    int records;  // -1: refused
};

// Builds count lines, each the number zero-padded to width and followed by value; value must carry
// its own line end.
std::string numbered(int count, int width, const char* value) {
    std::string out;
    char number[16];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(number, sizeof number, "%0*d", width, i);
        out += number;
        out += value;
    }
    return out;
}

class OddFileTest : public DocumentTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddFileTest, LoadsWhatTheRulesFindAndNeverWritesUnasked) {
    const auto& c = GetParam();
    {
        // Opened in a scope of its own, so the document and its lock are gone before the file is
        // compared.
        auto doc = open(c.contents);
        EXPECT_EQ(opened != 0, c.records >= 0);
        if (opened) {
            EXPECT_EQ(doc->GetRecordCount(), c.records);
            std::string text;
            // Reads every 997th record across all fields, touching widely spread records of a
            // large file without reading them all.
            for (int r = 0; r < doc->GetRecordCount(); r += 997)
                for (int f = 0; f < doc->GetFieldCount(); ++f) doc->GetFieldText(r, f, text);
        }
    }
    EXPECT_EQ(onDisk(), c.contents);
}

// Each of these lines with a 6-digit number is 26 bytes.
const std::string kValues = ",\"ABCD\",\"012\",\"3a\"\r\n";

// WithoutCrLf: the first line is record 1 and its slot is the whole block plus 2, so the file
// opens with 0 records. OnlyLineFeeds: the header has no CRLF, so the file is refused.
// RaggedShortLines: 12-byte slots over 34 bytes give 2, and the second starts with 000002.
// HundredThousandRecords: the count is capped at kMaxRecords, which this expectation puts at
// 99999.
INSTANTIATE_TEST_SUITE_P(
    Files, OddFileTest,
    ::testing::Values(
        OddFile{"WithoutCrLf", "000001,\"ABCD\",\"012\",\"3a\"\n000002,\"ABCD\"\n", 0},
        OddFile{"OnlyLineFeeds", "H\n000001,\"A\"\n", -1},
        // A longer line shifts every later slot: only the records whose slot
        // still starts with the right number up to the last count.
        OddFile{"OverLongLine",
                numbered(2, 6, kValues.c_str()) + "000003,\"ABCDEFGH\",\"012\",\"3a\"\r\n" +
                    numbered(1, 6, kValues.c_str()),
                3},
        OddFile{"RaggedShortLines", "000001,\"A\"\r\n000002\r\n000003,\"ABC\"\r\n", 2},
        OddFile{"HundredThousandRecords", numbered(100000, 6, kValues.c_str()), 99999},
        // Two shorter lines of width 4 fill one more slot, whose start
        // carries "0006": six records, the last read up to its own line end.
        OddFile{"WidthChangesHalfWay",
                numbered(5, 6, kValues.c_str()) + "0006" + kValues + "0007" + kValues, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, MissingFileIsAFileError) {
    CPgmeditDoc doc(std::make_unique<FakeDefinitions>(std::vector<FIELD_INFO>{}), reporter);
    // Exactly one file error is expected, whatever its step.
    EXPECT_FALSE(doc.OnOpenDocument((sandbox.root() / "missing.TXT").string()));
    EXPECT_EQ(reporter.fileErrors.size(), 1u);
}

TEST_F(DocumentTest, NoFieldDefinitionsIsReported) {
    path = (sandbox.root() / "FILE020P.TXT").string();
    testsupport::Sandbox::writeFile(path, kFile);
    CPgmeditDoc doc(std::make_unique<FakeDefinitions>(std::vector<FIELD_INFO>{}), reporter);
    // An empty field list is reported as kIdsNoEditField.
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(reporter.messages, std::vector<int>{pgmedit::kIdsNoEditField});
}

TEST_F(DocumentTest, AFileFarLargerThanAnyProgramFileIsRefusedWithoutReadingIt) {
    path = (sandbox.root() / "FILE020P.TXT").string();
    testsupport::Sandbox::writeFile(path, kFile);
    // Sparse: no disk space is taken for it.
    std::filesystem::resize_file(path, pgmedit::ProgramFile::kMaxBytes + 1);
    CPgmeditDoc doc(std::make_unique<FakeDefinitions>(std::vector<FIELD_INFO>{field(1, 1, 4, 2)}),
                    reporter);
    // ProgramFile::open checks the size before reading and returns before keeping the lock. The
    // refusal is therefore a kIdsNoMemory message with no file error, an empty block and a free
    // lock.
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(reporter.messages, std::vector<int>{pgmedit::kIdsNoMemory});
    EXPECT_TRUE(reporter.fileErrors.empty());
    EXPECT_TRUE(doc.GetBlock().empty());
    // The lock is not kept for a refused file.
    EXPECT_EQ(platform::ProgramFileWrite(path).state(),
              platform::ProgramFileWrite::State::Acquired);
}

}  // namespace
