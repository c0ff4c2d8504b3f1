// Definition objects asked from several threads while the model INI is
// rewritten: every answer is one whole version of the file, never a mix, and
// nothing is freed while a question still reads it.

#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include "testsupport/Sandbox.h"

#include "platform/profile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::Sandbox;

// Version n describes n fields in columns 1..n, each of width n.
std::string version(int n) {
    std::string text = "[FILE0001]\r\nFIELDCNT=" + std::to_string(n) + "\r\n";
    for (int k = 1; k <= n; ++k)
        text += "F00" + std::to_string(k) + "=" + std::to_string(k) + "," + std::to_string(k) +
                "," + std::to_string(n) + ",3\r\n";
    return text;
}

TEST(ConcurrentQuestionTest, EveryAnswerIsOneWholeVersionOfTheFile) {
    testsupport::Sandbox sandbox;
    const std::string ini = (sandbox.root() / "MODEL.INI").string();
    Sandbox::writeFile(ini, version(1));

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<int> asked{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            FIELD_INFO fields[4];
            while (!stop) {
                const int n = CTL40iniFILExxxx(ini.c_str()).GetPGMFileField(1, fields, 4, 0);
                for (int i = 0; i < n; ++i)
                    if (fields[i].Width != n || fields[i].Column != i + 1) ++torn;
                if (n < 1 || n > 3) ++torn;
                ++asked;
            }
        });
    }
    for (int round = 0; round < 150; ++round) {
        platform::profile::Batch batch(ini);
        // Whole-file replacements, as the INI engine writes.
        const int n = round % 3 + 1;
        batch.write("FILE0001", nullptr, nullptr);
        batch.write("FILE0001", "FIELDCNT", std::to_string(n).c_str());
        for (int k = 1; k <= n; ++k) {
            const std::string key = "F00" + std::to_string(k);
            const std::string value =
                std::to_string(k) + "," + std::to_string(k) + "," + std::to_string(n) + ",3";
            batch.write("FILE0001", key.c_str(), value.c_str());
        }
        EXPECT_TRUE(batch.commit());
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(asked.load(), 0);
}

}  // namespace
