// Golden files of the item writer and reader: each golden/items/<name>.in is
// a program file 11 of the fixture's model; the same writes are applied to
// each and every value is read back; the results must equal <name>.log and
// the file <name>.out. Set
// ECR_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate change.

#include "uibase/CPgmHandle.h"

#include "ItemFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using itemtest::ItemTest;
using testsupport::Sandbox;

struct GoldenWrite {
    int item;
    int record;
    std::string text;  // a text, or a number in decimal for number items
};

const GoldenWrite kWrites[] = {
    {1, 1, "ALMA"}, {1, 3, "CORNELIA"}, {1, 2, "TOO LONG NAME"}, {1, 2, "A,B"},  {2, 2, "42"},
    {2, 3, "-999"}, {2, 1, "10000"},    {3, 1, "171"},           {3, 2, "4096"}, {4, 2, "7"},
    {1, 4, "X"},
};

void expectGolden(const fs::path& expected, const std::string& actual) {
    if (std::getenv("ECR_UPDATE_GOLDEN") != nullptr) Sandbox::writeFile(expected, actual);
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(Sandbox::readFile(expected), actual) << expected;
}

TEST_F(ItemTest, GoldenWrites) {
    const fs::path golden = fs::path(ECRTL40_UIBASE_GOLDEN_DIR) / "items";
    std::set<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(golden))
        if (entry.path().extension() == ".in") inputs.insert(entry.path());
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        Sandbox::writeFile(mainte / "FILE011P.TXT", Sandbox::readFile(input));
        std::string log;
        for (const GoldenWrite& w : kWrites) {
            auto f = find(11, w.item);
            int result = 0;
            if (f.ValueType == kItemText) {
                result =
                    handle.SetPGMItem(&f, w.record, w.text.data(), static_cast<int>(w.text.size()));
            } else {
                const int32_t n = std::stoi(w.text);
                result = handle.SetPGMItem(&f, w.record, &n, 4);
            }
            log += "item " + std::to_string(w.item) + " record " + std::to_string(w.record) +
                   " \"" + w.text + "\": " + std::to_string(result) + "\n";
        }
        // Then every value as the reader answers it.
        for (int item = 1; item <= 4; ++item) {
            auto f = find(11, item);
            for (int record = f.Record; record < f.Record + f.Count; ++record) {
                char value[64] = {};
                int size = sizeof value;
                const int result = handle.GetPGMItem(&f, record, value, &size);
                std::string shown = "-";
                if (result == 1 && f.ValueType == kItemText) {
                    shown = "\"" + std::string(value) + "\"";
                } else if (result == 1) {
                    int32_t number = 0;
                    std::memcpy(&number, value, sizeof number);
                    shown = std::to_string(number);
                }
                log += "read item " + std::to_string(item) + " record " + std::to_string(record) +
                       ": " + shown + "\n";
            }
        }
        expectGolden(fs::path(input).replace_extension(".log"), log);
        expectGolden(fs::path(input).replace_extension(".out"), clerks());
    }
}

}  // namespace
