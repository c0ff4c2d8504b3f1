// Whole-file reading and writing of program files, with golden files: each
// golden/rw/<name>.in is read, described, patched and written back; the
// description must equal <name>.geometry and the written file <name>.out.
// Set ECR_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate
// change of format.

#include "pgmtext/CPgmtextPgmFileRW.h"

#include "platform/programfilelock.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

// One line per value the reader worked out, so a golden .geometry file shows them all.
std::string describe(const CPgmtextPgmFileRW& rw) {
    return "size=" + std::to_string(rw.GetFileSize()) +
           "\nheaders=" + std::to_string(rw.GetHeaderLineCount()) +
           "\noffset=" + std::to_string(rw.GetDataOffset()) +
           "\nlength=" + std::to_string(rw.GetRecordLength()) +
           "\nrecords=" + std::to_string(rw.GetRecordCount()) +
           "\nfields=" + std::to_string(rw.GetFieldCount()) +
           "\nwidth=" + std::to_string(rw.GetRecordNumberWidth()) + "\n";
}

// The patch the writer test applies: the first value character of the last
// record becomes '#', the way the import patches bytes in place.
void patch(CPgmtextPgmFileRW& rw) {
    // With no record, or no record length, there is nothing to patch.
    if (rw.GetRecordCount() < 1 || rw.GetRecordLength() < 1) return;
    // Records have equal length, so the last one starts at offset + length × (count - 1); for
    // offset 20, length 12 and 3 records that is 44.
    char* line = rw.GetBuffer() + rw.GetDataOffset() +
                 static_cast<std::size_t>(rw.GetRecordLength()) * (rw.GetRecordCount() - 1);
    char* quote = static_cast<char*>(std::memchr(line, '"', rw.GetRecordLength()));
    // An empty value ("") is skipped so the closing quote is never overwritten.
    if (quote != nullptr && quote[1] != '"') quote[1] = '#';
}

void expectGolden(const fs::path& expected, const std::string& actual) {
    // With the variable set, the expected file is first rewritten from the actual text, so the
    // comparison then passes.
    if (std::getenv("ECR_UPDATE_GOLDEN") != nullptr) Sandbox::writeFile(expected, actual);
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(Sandbox::readFile(expected), actual) << expected;
}

class GoldenRW : public testsupport::SandboxTest {};

TEST_F(GoldenRW, ReadDescribePatchWrite) {
    const fs::path golden = fs::path(ECRTL40_GOLDEN_DIR) / "rw";
    std::set<fs::path> inputs;
    // A sorted set gives the cases a fixed order.
    for (const auto& entry : fs::directory_iterator(golden))
        if (entry.path().extension() == ".in") inputs.insert(entry.path());
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const fs::path work = sandbox.root() / input.filename();
        // Works on a copy so the golden inputs are never written.
        fs::copy_file(input, work);
        CPgmtextPgmFileRW rw(work.c_str());
        const int result = rw.ReadPgmFile();
        std::string description = "result=" + std::to_string(result) + "\n";
        if (result == 1) description += describe(rw);
        expectGolden(fs::path(input).replace_extension(".geometry"), description);
        // A file that fails to read must also refuse to write.
        if (result != 1) {
            EXPECT_EQ(rw.WritePgmFile(), 0);
            continue;
        }
        patch(rw);
        ASSERT_EQ(rw.WritePgmFile(), 1);
        expectGolden(fs::path(input).replace_extension(".out"), Sandbox::readFile(work));
    }
}

class PgmFileRW : public testsupport::SandboxTest {
protected:
    fs::path file() const { return sandbox.root() / "FILE011P.TXT"; }
};

// Before a read the record length is -1, the buffer is null and writing is refused; a second read
// returns 0 and keeps the first results, and a copy gets its own buffer.
TEST_F(PgmFileRW, EachObjectReadsOnce) {
    Sandbox::writeFile(file(), "000001,\"A\"\r\n000002,\"B\"\r\n");
    CPgmtextPgmFileRW rw(file().c_str());
    EXPECT_EQ(rw.GetRecordLength(), -1);
    EXPECT_EQ(rw.GetBuffer(), nullptr);
    EXPECT_EQ(rw.WritePgmFile(), 0);
    ASSERT_EQ(rw.ReadPgmFile(), 1);
    Sandbox::writeFile(file(), "H\r\n0001,\"A\"\r\n");
    EXPECT_EQ(rw.ReadPgmFile(), 0);
    EXPECT_EQ(rw.GetRecordCount(), 2);  // the first result is kept
    EXPECT_EQ(rw.GetRecordNumberWidth(), 6);
    CPgmtextPgmFileRW copy = rw;  // copies the buffer
    // Offset 8 is the 'A' of 000001,"A".
    copy.GetBuffer()[8] = 'Z';
    EXPECT_EQ(rw.GetBuffer()[8], 'A');
}

// A missing file, a file of headers only and a null path all fail to read, and a failed read
// leaves no buffer and refuses to write; a too-long path leaves GetPath empty.
TEST_F(PgmFileRW, MissingFileAndFailedReadHoldNothing) {
    CPgmtextPgmFileRW missing((sandbox.root() / "none.TXT").c_str());
    EXPECT_EQ(missing.ReadPgmFile(), 0);
    Sandbox::writeFile(file(), "header only\r\n");
    CPgmtextPgmFileRW headers(file().c_str());
    EXPECT_EQ(headers.ReadPgmFile(), 0);
    EXPECT_EQ(headers.GetBuffer(), nullptr);
    EXPECT_EQ(headers.WritePgmFile(), 0);
    EXPECT_EQ(Sandbox::readFile(file()), "header only\r\n");
    CPgmtextPgmFileRW nullPath(nullptr);
    EXPECT_EQ(nullPath.ReadPgmFile(), 0);
    // A path too long for the buffer is not cut into another path.
    const std::string longPath = file().string() + std::string(300, 'x');
    CPgmtextPgmFileRW tooLong(longPath.c_str());
    EXPECT_STREQ(tooLong.GetPath(), "");
    EXPECT_EQ(tooLong.ReadPgmFile(), 0);
}

// The editor's lock makes the write return 0 and leave the file alone; once the lock is gone the
// same object writes its patched buffer.
TEST_F(PgmFileRW, WriteIsRefusedWhileTheFileIsOpenForEditing) {
    Sandbox::writeFile(file(), "000001,\"A\"\r\n");
    CPgmtextPgmFileRW rw(file().c_str());
    ASSERT_EQ(rw.ReadPgmFile(), 1);
    rw.GetBuffer()[8] = 'B';
    {
        platform::ProgramFileLock editor(file());
        ASSERT_TRUE(editor.locked());
        EXPECT_EQ(rw.WritePgmFile(), 0);
        EXPECT_EQ(Sandbox::readFile(file()), "000001,\"A\"\r\n");
    }
    EXPECT_EQ(rw.WritePgmFile(), 1);
    EXPECT_EQ(Sandbox::readFile(file()), "000001,\"B\"\r\n");
}

// The write recreates a removed file from the buffer read earlier.
TEST_F(PgmFileRW, WriteCreatesAMissingFile) {
    Sandbox::writeFile(file(), "000001,\"A\"\r\n");
    CPgmtextPgmFileRW rw(file().c_str());
    ASSERT_EQ(rw.ReadPgmFile(), 1);
    fs::remove(file());
    EXPECT_EQ(rw.WritePgmFile(), 1);
    EXPECT_EQ(Sandbox::readFile(file()), "000001,\"A\"\r\n");
}

}  // namespace
