// The CSV file reader takes a file of plain ASCII as its bytes and every
// other file through UTF-16: both ways must hand out the same records.

#include "pgmcsv/CTextFileReader.h"

#include "platform/codepage.h"
#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Records = std::vector<std::pair<std::vector<std::string>, std::vector<char>>>;

class TextFileReader : public testsupport::SandboxTest {
protected:
    // Every record of `path`, read as plain ASCII where the file is that
    // (`wide` false) or through UTF-16 always.
    Records readAll(const fs::path& path, bool wide, bool* ascii = nullptr) {
        CTextFileReader reader;
        reader.SetAlwaysWide(wide);
        EXPECT_EQ(reader.Open(path.c_str()), 1);
        if (ascii != nullptr) *ascii = reader.IsPlainAscii();
        Records records;
        std::vector<std::string_view> values;
        std::vector<char> quoted;
        int read = 0;
        while ((read = reader.ReadRecord(&values, &quoted)) == 1) {
            records.emplace_back(std::vector<std::string>(values.begin(), values.end()), quoted);
        }
        EXPECT_EQ(read, 0);
        return records;
    }

    void expectBothWaysAlike(const fs::path& path, bool ascii) {
        bool plain = !ascii;
        const Records fast = readAll(path, false, &plain);
        EXPECT_EQ(plain, ascii);
        bool never = true;
        EXPECT_EQ(readAll(path, true, &never), fast);
        EXPECT_FALSE(never);
    }

    fs::path write(const std::string& bytes) {
        const fs::path path = sandbox.root() / "in.csv";
        testsupport::Sandbox::writeFile(path, bytes);
        return path;
    }
};

TEST_F(TextFileReader, PlainAsciiReadsAsThroughUtf16) {
    platform::codepage::setSystemCodePage(1252);
    const std::string cases[] = {
        "",
        "\r\n\n\r",
        "000001,\"Item\",\"0012\"\r\n000002,\"x\"\"y\",\"a,b\"\r\n",
        "1,\"line\r\nbreak\",\n2,\"\",,\r3,last",
        "C,comment\n\"H\",\"x\"\r\n1,ab\"c,\"unclosed",
        std::string("1,\"zero\0byte\",\0\r\n", 18),
        "1,\"" + std::string(9000, 'w') + "\"," + std::string(5000, 'v') + "\r\n2,a,",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        expectBothWaysAlike(write(bytes), true);
    }
    // Text of the characters that matter, in runs of every length.
    const std::string pieces[] = {",", "\"", "\"\"", "\r\n", "\r", "\n", "abc", "\"q\",", " "};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string contents;
    while (contents.size() < 64 * 1024) contents += pieces[pick(random)];
    expectBothWaysAlike(write(contents), true);
}

// Files of other character sets go through UTF-16 either way; the golden
// inputs hold some of each.
TEST_F(TextFileReader, OtherCharacterSetsAreNotTakenAsTheirBytes) {
    platform::codepage::setSystemCodePage(1252);
    expectBothWaysAlike(write("1,\"caf\xE9\"\r\n"), false);
    expectBothWaysAlike(write("\xEF\xBB\xBF"
                              "1,\"x\"\r\n"),
                        false);
    for (const auto& entry : fs::directory_iterator(ECRTL40_GOLDEN_DIR)) {
        if (entry.path().extension() != ".csv") continue;
        SCOPED_TRACE(entry.path().filename().string());
        bool ascii = false;
        const Records records = readAll(entry.path(), false, &ascii);
        EXPECT_FALSE(records.empty());
        EXPECT_EQ(readAll(entry.path(), true), records);
    }
}

}  // namespace
