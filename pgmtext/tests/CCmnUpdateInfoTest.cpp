// Program-item handles of a store and the update stamp.

#include "pgmtext/CCmnUpdateInfo.h"

#include "StoreFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pgmtexttest::StoreTest;
using testsupport::Sandbox;
namespace fs = std::filesystem;

// Builds a std::tm from calendar values: tm_year counts from 1900 and tm_mon from 0, so at(2017,
// 4, 21, ...) gives tm_year 117 and tm_mon 3; every other field stays zero.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Prints the six stamp bytes as twelve uppercase hex digits, plus the terminating NUL in the 13th
// char; since the stamp is packed BCD, each byte's hex reads as its two decimal digits.
std::string hex(const unsigned char (&stamp)[6]) {
    char out[13];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X%02X%02X", stamp[0], stamp[1], stamp[2],
                  stamp[3], stamp[4], stamp[5]);
    return out;
}

// The byte order is seconds, minutes, hours, day, month, year: 14:05:09 on 21 April 2017 gives 09
// 05 14 21 04 17, and only the last two year digits are kept, so 1999 gives 99 and 2020 gives 20.
TEST(CCmnUpdateInfo, StampIsPackedBcdFromSecondsToYear) {
    unsigned char stamp[6];
    CCmnUpdateInfo::MakeStamp(at(2017, 4, 21, 14, 5, 9), stamp);
    EXPECT_EQ(hex(stamp), "090514210417");
    CCmnUpdateInfo::MakeStamp(at(2020, 1, 1, 0, 0, 0), stamp);
    EXPECT_EQ(hex(stamp), "000000010120");
    CCmnUpdateInfo::MakeStamp(at(1999, 12, 31, 23, 59, 59), stamp);
    EXPECT_EQ(hex(stamp), "595923311299");
}

class UpdateInfoTest : public StoreTest {
protected:
    // Reads the register's FILE036P.TXT in the store's maintenance folder, the file the register
    // update stamp is written into.
    std::string regStamp(int store = 1) const {
        return Sandbox::readFile(regMainte(store) / "FILE036P.TXT");
    }
    // Fixes the clock so that any stamp written is 090514210417, which lets the tests compare
    // exact bytes.
    static void fixClock(CCmnUpdateInfo& info) {
        info.SetClock([] { return at(2017, 4, 21, 14, 5, 9); });
    }
};

// Store 2 takes its ini from S002/M001 and its program folder from its own maintenance folder; a
// bare CCmnMainteBase initialized with store 9 reports failure, no register and an empty ini path.
TEST_F(UpdateInfoTest, HandlesPointAtTheStoresFiles) {
    CCmnUpdateInfo info(2);
    ASSERT_EQ(info.HasRegister(), 1);
    ASSERT_EQ(info.HasKiv(), 1);
    EXPECT_EQ(fs::path(info.GetRegPgmHandle().GetIniFilePath()),
              database / "S002" / "M001" / "TR301.INI");
    EXPECT_EQ(fs::path(info.GetRegPgmHandle().GetPgmFilePath()), regMainte(2));
    EXPECT_EQ(fs::path(info.GetKivPgmHandle().GetDefaultPgmFilePath()), kivDefault());
    CCmnMainteBase none;
    EXPECT_EQ(none.Initialize(9), 0);
    EXPECT_EQ(none.HasRegister(), 0);
    EXPECT_EQ(none.GetRegPgmHandle().GetIniFilePath(), "");
}

TEST_F(UpdateInfoTest, RegisterStampWritten) {
    const std::string before = regStamp();
    CCmnUpdateInfo info(1);
    fixClock(info);
    ASSERT_EQ(info.UpdateMenuDateTime(1, 0), 1);
    std::string expected = before;
    // The stamp is the first quoted value of the file, so only its 12 characters after that quote
    // change and every other byte must stay as it was.
    expected.replace(expected.find('"') + 1, 12, "090514210417");
    EXPECT_EQ(regStamp(), expected);
    EXPECT_NE(regStamp(2), expected);  // the other store is untouched
}

// With both flags 0 the call succeeds without writing, and a store number that names no store (42)
// also returns 1.
TEST_F(UpdateInfoTest, NothingAskedNothingWritten) {
    const std::string before = regStamp();
    CCmnUpdateInfo info(1);
    fixClock(info);
    EXPECT_EQ(info.UpdateMenuDateTime(0, 0), 1);
    EXPECT_EQ(regStamp(), before);
    CCmnUpdateInfo noStore(42);
    EXPECT_EQ(noStore.UpdateMenuDateTime(1, 1), 1);
}

// The sample's KIV model has no update stamp: asking for it fails before the
// register's stamp is written.
TEST_F(UpdateInfoTest, MissingKivStampFailsFirst) {
    const std::string before = regStamp();
    CCmnUpdateInfo info(1);
    fixClock(info);
    EXPECT_EQ(info.UpdateMenuDateTime(1, 1), 0);
    EXPECT_EQ(regStamp(), before);
    // Asking for the KIV stamp alone fails the same way.
    EXPECT_EQ(info.UpdateMenuDateTime(0, 1), 0);
}

TEST_F(UpdateInfoTest, BothStampsWhenBothModelsHaveOne) {
    // Appends a [FILE0036] section with one field and one item to store 1's KIV model ini, so that
    // the KIV model gets an update stamp.
    Sandbox::writeFile(database / "S001" / "O001" / "KV401.INI",
                       Sandbox::readFile(database / "S001" / "O001" / "KV401.INI") +
                           "\r\n[FILE0036]\r\nFIELDCNT=1\r\nF001=1,93601,12,5\r\nITEMCNT=1\r\n"
                           "I001=1,1,1,0,3\r\n");
    // A one-record KIV stamp file holding all zeros, so the written stamp is plain to see.
    Sandbox::writeFile(kivMainte() / "FILE036P.TXT", "000001,\"000000000000\"\r\n");
    CCmnUpdateInfo info(1);
    fixClock(info);
    ASSERT_EQ(info.UpdateMenuDateTime(1, 1), 1);
    EXPECT_EQ(Sandbox::readFile(kivMainte() / "FILE036P.TXT"), "000001,\"090514210417\"\r\n");
    EXPECT_NE(regStamp().find("090514210417"), std::string::npos);
}

// A store with a register but no KIV model: only the register handle is set
// up, and asking for both stamps writes the register's.
TEST_F(UpdateInfoTest, StoreWithoutKivModel) {
    const fs::path table = database / "STORE.edb";
    // Store 3 needs a row in the store table, its own register ini and its stamp file before
    // CCmnUpdateInfo can find them; the ini and the stamp file are copied from store 1.
    Sandbox::writeFile(table, Sandbox::readFile(table) +
                                  "\"3\",\"Quay\",\"\",\"\",\"1\",\"\",\"1\",\"301\",\"1\",\"1\","
                                  "\"0\",\"20240101090000\",\"0\"\r\n");
    fs::create_directories(regMainte(3));
    fs::copy_file(database / "S001" / "M001" / "TR301.INI",
                  database / "S003" / "M001" / "TR301.INI");
    fs::copy_file(regMainte(1) / "FILE036P.TXT", regMainte(3) / "FILE036P.TXT");
    CCmnUpdateInfo info(3);
    ASSERT_EQ(info.HasKiv(), 0);
    ASSERT_EQ(info.HasRegister(), 1);
    EXPECT_EQ(info.GetKivPgmHandle().GetIniFilePath(), "");
    fixClock(info);
    // HasKiv is 0, so the KIV half of the request is passed over instead of failing as it does for
    // store 1.
    EXPECT_EQ(info.UpdateMenuDateTime(1, 1), 1);
    EXPECT_NE(regStamp(3).find("090514210417"), std::string::npos);
}

}  // namespace
