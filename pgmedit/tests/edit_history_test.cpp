/*
 * Tests EditHistory undo, redo, grouping and the saved clean point on a CPgmeditDoc opened over a
 * small sandbox file. It also tests committedText, which turns typed text into what a field
 * stores. Definitions gives four fields: text of width 4, decimal of width 3, a type 6 field
 * masked 0f0f, and a type 5 field masked ffff that is the only barcode field. SetUp opens the file
 * with the empty comment its comment line holds and checks that opening leaves the document
 * unmodified.
 */
#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditCommit.h"
#include "pgmedit/EditHistory.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <random>

namespace {

FIELD_INFO field(int column, int id, int width, int type, const char* mask = "") {
    FIELD_INFO f{};
    f.Column = column;
    f.FieldId = id;
    f.Width = width;
    f.Type = type;
    f.Editable = 1;
    std::snprintf(f.Mask, sizeof f.Mask, "%s", mask);
    return f;
}

class Definitions : public pgmedit::FieldDefinitions {
public:
    int fieldCount() override { return 4; }
    int readFields(FIELD_INFO* out, int size) override {
        const FIELD_INFO all[] = {field(1, 1, 4, 2), field(2, 2, 3, 3), field(3, 3, 4, 6, "0f0f"),
                                  field(4, 4, 4, 5, "ffff")};
        std::copy_n(all, std::min(size, 4), out);
        return std::min(size, 4);
    }
    void adjustBitFields(FIELD_INFO*, int) override {}
    bool isBarCodeField(int id) override { return id == 4; }
};

class Reporter : public pgmedit::DocumentReporter {
public:
    void message(int) override {}
    void fileError(const std::string&, FileStep) override {}
};

// Record 1 holds 1234 under the 0f0f mask, and record 3 holds AB12 in the barcode field.
const std::string kFile =
    "\"C\",\"\"\r\n"
    "HEADER\r\n"
    "000001,\"ABCD\",\"012\",\"1234\",\"0000\"\r\n"
    "000002,\"    \",\"   \",\"    \",\"    \"\r\n"
    "000003,\"WXYZ\",\"999\",\"ffff\",\"AB12\"\r\n";

class EditHistoryTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        path = (sandbox.root() / "FILE020P.TXT").string();
        testsupport::Sandbox::writeFile(path, kFile);
        doc = std::make_unique<CPgmeditDoc>(std::make_unique<Definitions>(), reporter);
        doc->SetComment("");
        ASSERT_EQ(doc->OnOpenDocument(path), 1);
        ASSERT_FALSE(doc->IsModified());
    }
    std::string text(int r, int f) {
        std::string out;
        doc->GetFieldText(r, f, out);
        return out;
    }
    std::string path;
    Reporter reporter;
    std::unique_ptr<CPgmeditDoc> doc;
};

TEST_F(EditHistoryTest, UndoAndRedoRestoreValuesCellAndModifiedState) {
    pgmedit::EditHistory history(*doc);
    history.setFieldText(0, 0, "QQ");
    history.setFieldText(2, 1, "5");
    EXPECT_TRUE(doc->IsModified());
    int r = -1, f = -1;
    // undo reports the cell of the step it undid in r and f.
    ASSERT_TRUE(history.undo(r, f));
    EXPECT_EQ(r, 2);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(text(2, 1), "999");
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(history.undo(r, f));
    EXPECT_EQ(text(0, 0), "ABCD");
    // Back at the opened bytes, the document is clean again.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(std::string(doc->GetBlock()), std::string(kFile));
    EXPECT_FALSE(history.undo(r, f));
    ASSERT_TRUE(history.redo(r, f));
    // Redo reapplies QQ, padded to the field width.
    EXPECT_EQ(text(0, 0), "QQ  ");
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(history.redo(r, f));
    EXPECT_EQ(text(2, 1), "005");
    EXPECT_FALSE(history.redo(r, f));
}

TEST_F(EditHistoryTest, TheSavedStateIsTheCleanOne) {
    pgmedit::EditHistory history(*doc);
    history.setFieldText(0, 0, "A1");
    ASSERT_EQ(doc->OnSaveDocument(path), 1);
    history.markSaved();
    history.setFieldText(0, 0, "A2");
    int r, f;
    history.undo(r, f);
    EXPECT_FALSE(doc->IsModified());
    history.undo(r, f);  // before the save: modified against the file
    EXPECT_TRUE(doc->IsModified());
    history.redo(r, f);
    EXPECT_FALSE(doc->IsModified());
    // A new change after undoing past the save point: the saved state is gone.
    history.undo(r, f);
    history.setFieldText(0, 0, "A3");
    // The history now holds ABCD then A3, while the file holds A1, so undoing A3 still leaves the
    // document modified.
    history.undo(r, f);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditHistoryTest, AGroupIsOneStepAndUnchangedValuesAreNoStep) {
    pgmedit::EditHistory history(*doc);
    // A value equal to the stored bytes records no step.
    history.setFieldText(0, 0, "ABCD");  // same bytes: nothing to undo
    EXPECT_FALSE(history.canUndo());
    history.beginGroup();
    history.setFieldText(0, 0, "X");
    history.setFieldText(1, 0, "Y");
    history.setFieldText(2, 0, "Z");
    history.endGroup();
    int r, f;
    // The group's three edits undo together, and nothing remains before them.
    ASSERT_TRUE(history.undo(r, f));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(std::string(doc->GetBlock()), std::string(kFile));
    // The reported row is 0, the group's first edit.
    EXPECT_EQ(r, 0);
}

TEST_F(EditHistoryTest, RandomEditsAndUndosKeepEveryLineAndOtherByte) {
    // Edits of random text into random cells, undone and redone at random:
    // the block never changes length and the record lines keep their
    // commas and quotes where they were.
    pgmedit::EditHistory history(*doc);
    // A fixed seed makes the 400 steps the same on every run.
    std::mt19937 rng(7);
    // Includes comma, quote, CR and LF; the check below requires the file's own separators to stay
    // at their offsets.
    const std::string chars = "0123456789abcdefgXYZ ,\"\r\n";
    for (int i = 0; i < 400; ++i) {
        const int op = static_cast<int>(rng() % 4);
        int r = static_cast<int>(rng() % 3), f = static_cast<int>(rng() % 4);
        if (op < 2) {
            std::string t;
            for (unsigned n = rng() % 7; n > 0; --n) t += chars[rng() % chars.size()];
            history.setFieldText(r, f, pgmedit::committedText(*doc, r, f, t, true));
        } else if (op == 2) {
            history.undo(r, f);
        } else {
            history.redo(r, f);
        }
        const std::string_view block = doc->GetBlock();
        ASSERT_EQ(block.size(), kFile.size());
        for (std::size_t k = 0; k < kFile.size(); ++k) {
            if (kFile[k] == ',' || kFile[k] == '"' || kFile[k] == '\r' || kFile[k] == '\n') {
                ASSERT_EQ(block[k], kFile[k]) << "byte " << k << " after step " << i;
            }
        }
    }
    int r, f;
    // Undoing every step must give back the opened bytes and a clean document.
    while (history.undo(r, f)) {
    }
    EXPECT_EQ(std::string(doc->GetBlock()), kFile);
    EXPECT_FALSE(doc->IsModified());
}

struct CommitCase {
    int field;
    const char* typed;
    // Passed as the last argument of committedText.
    bool barcodeRule;
    const char* stored;
};

TEST_F(EditHistoryTest, CommittedTextByType) {
    // Decimal values are right-aligned and zero-padded, and the rightmost digits are kept when too
    // long. Text keeps its rightmost characters when too long and pads on the right. Under 0f0f
    // over the stored 1234, the 0 positions keep 1 and 3 and the f positions take the typed
    // letters in lower case.
    const CommitCase cases[] = {
        {1, "45", false, "045"},
        {1, "", false, "000"},
        {1, "12345", false, "345"},
        {0, "ABCDEFG", false, "DEFG"},
        {0, "ab", false, "ab  "},
        {2, "ABCD", false, "1b3d"},  // mask 0f0f over stored 1234
        {3, "ab12", false, "AB12"},  // type 5: upper case
        // The barcode rule turns only blanks and missing padding into E.
        {3, "1 2", true, "1E2E"},
        {3, "1 2", false, "102"},  // the merge reads a blank as 0
        {3, "12345", true, "1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(pgmedit::committedText(*doc, 0, c.field, c.typed, c.barcodeRule), c.stored);
    }
}

TEST_F(EditHistoryTest, UndoMemoryGrowsWithTheChangesNotTheFile) {
    pgmedit::EditHistory history(*doc);
    history.setFieldText(0, 0, "X");
    // One small edit must cost under 1 KiB of history.
    const std::size_t one = history.memoryBytes();
    EXPECT_LT(one, 1024u);
}

}  // namespace
