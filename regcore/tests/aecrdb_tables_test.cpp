// Table readers and writers over ".edb" files.

#include "aecrdb_test_support.h"

#include <random>

namespace aecrdbtest {
namespace {

using Sandbox = testsupport::Sandbox;

class TableTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db = makeDatabase();
    }

    // Reads `table` into a reader the test owns.
    struct Reader {
        AecrdbSFR* sfr;
        int rows;
        // The reader is deleted in the destructor, so it is freed even when an ASSERT ends the
        // test early.
        ~Reader() { AecrdbDeleteSFR(sfr); }
    };
    std::unique_ptr<Reader> read(const char* table) {
        AecrdbSFR* sfr = AecrdbCreateSFR(dbc.get(), table);
        EXPECT_NE(sfr, nullptr);
        // rows is -1 when the reader could not be made, the same value an unreadable table gives.
        const int rows = sfr != nullptr ? AecrdbReadRecordSFR(sfr) : -1;
        return std::unique_ptr<Reader>(new Reader{sfr, rows});
    }

    static std::string value(AecrdbSFR* sfr, const char* field, int row) {
        // The sentinel and the 2048-byte buffer reveal a value that was left unwritten or that
        // grows past the limit the other tests expect.
        char out[2048] = "sentinel";
        EXPECT_EQ(AecrdbGetDataSFR(sfr, field, row, out), 1);
        return out;
    }
    static int isNull(AecrdbSFR* sfr, const char* field, int row) {
        // The flag starts at -1 so that a flag the call never set can be seen.
        int flag = -1;
        EXPECT_EQ(AecrdbGetNullSFR(sfr, field, row, &flag), 1);
        return flag;
    }

    fs::path db;
    Connection dbc;
};

// The writer quotes values and doubles inner quotes, writes a null as nothing between commas, and
// drops unknown fields. Each write clears the pending values. A null read back gives "" with flag
// 0, because only fields missing from a row count as null.
TEST_F(TableTest, NullIsWrittenUnquotedAndReadsBackEmptyButPresent) {
    AecrdbSFW* w = AecrdbCreateSFW(dbc.get(), "BRANCH");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(AecrdbSetDataSFW(w, "BranchNo", "2"), 1);
    EXPECT_EQ(AecrdbSetDataSFW(w, "BranchName", "gone"), 1);
    EXPECT_EQ(AecrdbSetNullSFW(w, "BranchName"), 1);
    EXPECT_EQ(AecrdbSetDataSFW(w, "Comment", "say \"hi\", twice"), 1);
    EXPECT_EQ(AecrdbSetDataSFW(w, "NoSuchField", "ignored"), 1);
    EXPECT_EQ(AecrdbWriteRecordSFW(w), 1);
    EXPECT_EQ(AecrdbWriteRecordSFW(w), 1) << "pending values were cleared: an all-null row";
    EXPECT_EQ(AecrdbDeleteSFW(w), 1);

    // Rows follow the header's field order, here five fields, so an all-null row is four commas.
    EXPECT_EQ(Sandbox::readFile(db / "BRANCH.edb"),
              "\"BranchNo\",\"BranchName\",\"Clerk\",\"Comment\",\"Update\"\r\n"
              "\"2\",,,\"say \"\"hi\"\", twice\",\r\n"
              ",,,,\r\n");

    auto r = read("BRANCH");
    ASSERT_EQ(r->rows, 2);
    EXPECT_EQ(value(r->sfr, "BranchNo", 1), "2");
    EXPECT_EQ(value(r->sfr, "BranchName", 1), "");
    EXPECT_EQ(isNull(r->sfr, "BranchName", 1), 0);
    EXPECT_EQ(value(r->sfr, "Comment", 1), "say \"hi\", twice");
    EXPECT_EQ(isNull(r->sfr, "Update", 2), 0);
}

// Rows count from 1: row 0, a negative row and an empty field name are refused with 0. A row past
// the last one, a field name differing only in case and an unknown field all read "" with the null
// flag 1.
TEST_F(TableTest, RowZeroIsRefusedAndRowsBeyondTheLastReadEmpty) {
    auto r = read("STORE");
    ASSERT_EQ(r->rows, 1);
    char out[2048] = "x";
    int flag = 0;
    EXPECT_EQ(AecrdbGetDataSFR(r->sfr, "StoreNo", 0, out), 0);
    EXPECT_EQ(AecrdbGetDataSFR(r->sfr, "StoreNo", -5, out), 0);
    EXPECT_EQ(AecrdbGetDataSFR(r->sfr, "", 1, out), 0);
    EXPECT_EQ(AecrdbGetNullSFR(r->sfr, "StoreNo", 0, &flag), 0);
    EXPECT_EQ(value(r->sfr, "StoreNo", 1), "1");
    EXPECT_EQ(value(r->sfr, "StoreNo", 2), "");
    EXPECT_EQ(isNull(r->sfr, "StoreNo", 2), 1);
    EXPECT_EQ(value(r->sfr, "storeno", 1), "") << "field names are exact";
    EXPECT_EQ(isNull(r->sfr, "NoSuchField", 1), 1);

    // A reader that has not run ReadRecord yet refuses GetData.
    AecrdbSFR* unread = AecrdbCreateSFR(dbc.get(), "STORE");
    EXPECT_EQ(AecrdbGetDataSFR(unread, "StoreNo", 1, out), 0) << "not read yet";
    AecrdbDeleteSFR(unread);
}

TEST_F(TableTest, TablesAreFoundByExactPlainNamesOnly) {
    // A name must match a table exactly: a case change, a trailing space, path parts or the .edb
    // suffix all fail, and so do a null name and a null connection.
    for (const char* name : {"store", "STORE ", "", "../STORE", "S001/STORE", "STORE.edb",
                             "/etc/passwd", "..", "REGISTER/../../x"}) {
        EXPECT_EQ(AecrdbCreateSFR(dbc.get(), name), nullptr) << name;
        EXPECT_EQ(AecrdbCreateSFW(dbc.get(), name), nullptr) << name;
    }
    EXPECT_EQ(AecrdbCreateSFR(dbc.get(), nullptr), nullptr);
    EXPECT_EQ(AecrdbCreateSFR(nullptr, "STORE"), nullptr);
}

// REGMODEL is read from the system folder rather than the database folder; the missing KIVMODEL
// reads as -1.
TEST_F(TableTest, ModelTablesLieInTheSystemFolder) {
    Sandbox::writeFile(sandbox.systemDir() / "REGMODEL.edb",
                       "\"ModelNo\",\"ModelIndentName\",\"ModelViewName\",\"ModelStatus\","
                       "\"Update\"\r\n\"301\",\"ER-301\",\"Register 301\",\"1\",\"\"\r\n");
    auto r = read("REGMODEL");
    ASSERT_EQ(r->rows, 1);
    EXPECT_EQ(value(r->sfr, "ModelIndentName", 1), "ER-301");
    auto missing = read("KIVMODEL");
    EXPECT_EQ(missing->rows, -1);
}

// The file uses bare LF line ends and unquoted values. Of its 70 fields only the first 64 are
// kept, so F65 and F70 read like unknown fields.
TEST_F(TableTest, MoreThanSixtyFourFieldsKeepsTheFirstSixtyFour) {
    std::string header, row;
    for (int i = 1; i <= 70; ++i) {
        header += (i > 1 ? "," : "") + ("F" + std::to_string(i));
        row += (i > 1 ? "," : "") + ("v" + std::to_string(i));
    }
    Sandbox::writeFile(db / "KIV.edb", header + "\n" + row + "\n" + row + "\n");
    auto r = read("KIV");
    ASSERT_EQ(r->rows, 2);
    EXPECT_EQ(value(r->sfr, "F64", 2), "v64");
    EXPECT_EQ(value(r->sfr, "F65", 1), "");
    EXPECT_EQ(isNull(r->sfr, "F70", 1), 1);
}

// A short row leaves its missing fields null and a long row drops its extras. An empty line counts
// as one row with one empty field. The last row counts even without a line end, which gives 4
// rows.
TEST_F(TableTest, RaggedRowsReadAsFarAsTheyGo) {
    Sandbox::writeFile(db / "KIV.edb",
                       "\"StoreNo\",\"KivNo\",\"KivName\"\r\n"
                       "\"1\"\r\n"
                       "\"2\",\"20\",\"Bar\",\"extra\",\"more\"\r\n"
                       "\r\n"
                       "\"4\",\"40\"");
    auto r = read("KIV");
    ASSERT_EQ(r->rows, 4);
    EXPECT_EQ(isNull(r->sfr, "KivNo", 1), 1);
    EXPECT_EQ(value(r->sfr, "KivName", 2), "Bar");
    EXPECT_EQ(value(r->sfr, "StoreNo", 3), "");
    EXPECT_EQ(isNull(r->sfr, "StoreNo", 3), 0) << "an empty line is one empty field";
    EXPECT_EQ(isNull(r->sfr, "KivNo", 3), 1);
    EXPECT_EQ(value(r->sfr, "KivNo", 4), "40");
}

TEST_F(TableTest, HugeValuesAndBinaryBytesReadWithoutHarm) {
    // A single value of 100000 bytes reads back cut short, below 2048 bytes, and holds only x
    // characters.
    std::string huge = "\"StoreNo\",\"KivNo\"\n\"" + std::string(100000, 'x') + "\",\"b\"\n";
    Sandbox::writeFile(db / "KIV.edb", huge);
    {
        auto r = read("KIV");
        ASSERT_EQ(r->rows, 1);
        const std::string v = value(r->sfr, "StoreNo", 1);
        EXPECT_LT(v.size(), 2048u);
        EXPECT_EQ(v, std::string(v.size(), 'x'));
    }

    // The fixed seed gives the same 20 random files on every run; they only have to parse to rows
    // >= 0 with each value below 2048 bytes.
    std::mt19937 random(42);
    for (int round = 0; round < 20; ++round) {
        std::string bytes = "\"StoreNo\",\"KivNo\"\n";
        for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(random() & 0xFF);
        Sandbox::writeFile(db / "KIV.edb", bytes);
        auto r = read("KIV");
        ASSERT_GE(r->rows, 0);
        for (int row = 1; row <= r->rows; ++row) {
            const std::string v = value(r->sfr, "KivNo", row);
            EXPECT_LT(v.size(), 2048u);
        }
    }
}

TEST_F(TableTest, WriterRefusesValuesThatWouldNotReadBackWhole) {
    const std::string before = Sandbox::readFile(db / "KIV.edb");
    AecrdbSFW* w = AecrdbCreateSFW(dbc.get(), "KIV");
    ASSERT_NE(w, nullptr);
    // 2048 bytes is refused, and so are 2047 quotes, which would double when written. 2047 plain
    // bytes are accepted.
    EXPECT_EQ(AecrdbSetDataSFW(w, "KivName", std::string(2048, 'a').c_str()), 0);
    EXPECT_EQ(AecrdbSetDataSFW(w, "KivName", std::string(2047, '"').c_str()), 0);
    EXPECT_EQ(AecrdbSetDataSFW(w, "KivName", std::string(2047, 'a').c_str()), 1);
    // Six values of nearly 2 KB do not fit one record.
    for (const char* f : {"StoreNo", "KivNo", "OperateStatus", "IPAddr"})
        EXPECT_EQ(AecrdbSetDataSFW(w, f, std::string(2000, 'b').c_str()), 1);
    // The pending values are too large together for one record, so the write is refused. They stay
    // pending, so nulling two of them lets the next write succeed.
    EXPECT_EQ(AecrdbWriteRecordSFW(w), 0);
    EXPECT_EQ(AecrdbSetNullSFW(w, "StoreNo"), 1);
    EXPECT_EQ(AecrdbSetNullSFW(w, "KivNo"), 1);
    EXPECT_EQ(AecrdbWriteRecordSFW(w), 1);
    EXPECT_EQ(AecrdbDeleteSFW(w), 1);
    EXPECT_NE(Sandbox::readFile(db / "KIV.edb"), before);

    auto r = read("KIV");
    ASSERT_EQ(r->rows, 1);
    EXPECT_EQ(value(r->sfr, "KivName", 1), std::string(2047, 'a'));
}

TEST_F(TableTest, WriterLeavesNoTemporaryFileBehind) {
    // Deleting a writer that wrote no rows leaves the temporary folder empty and the table with
    // its header line only.
    char temp[260] = {};
    ASSERT_EQ(AecrbsGetTL40TempPath(temp), 1);
    AecrdbSFW* w = AecrdbCreateSFW(dbc.get(), "REGISTER");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(AecrdbDeleteSFW(w), 1);
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_EQ(Sandbox::readFile(db / "REGISTER.edb"),
              "\"StoreNo\",\"RegNo\",\"RegName\",\"OperateStatus\",\"IPAddr\",\"Update\"\r\n");
}

// Each ReadRecord replaces the rows read before. After the file is removed it returns -1 and the
// earlier rows are gone, so GetData returns 0.
TEST_F(TableTest, RereadingReplacesTheRowsReadBefore) {
    auto r = read("STORE");
    ASSERT_EQ(r->rows, 1);
    Sandbox::writeFile(db / "STORE.edb", std::string(kStoreHeader) + "\"5\"\r\n\"6\"\r\n");
    EXPECT_EQ(AecrdbReadRecordSFR(r->sfr), 2);
    EXPECT_EQ(value(r->sfr, "StoreNo", 2), "6");
    fs::remove(db / "STORE.edb");
    EXPECT_EQ(AecrdbReadRecordSFR(r->sfr), -1);
    char out[2048];
    EXPECT_EQ(AecrdbGetDataSFR(r->sfr, "StoreNo", 1, out), 0);
}

}  // namespace
}  // namespace aecrdbtest
