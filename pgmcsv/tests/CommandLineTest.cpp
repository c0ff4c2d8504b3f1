// The dealers' command line with every choice given: no window, a line on
// what was done, status 1 and the message on failure.

#include "CsvFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

namespace {

using namespace pgmcsvtest;

struct ToolRun {
    int status;
    std::string output;
};

ToolRun run(const std::string& arguments) {
    const std::string command = std::string(ECRTL40_CSV_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun result{-1, {}};
    if (pipe == nullptr) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

using CommandLine = CsvTest;

TEST_F(CommandLine, ExportAndImportWithEveryChoiceGiven) {
    const ProgramFile f{0, 20, "FILE020P.TXT"};
    const std::string before = Sandbox::readFile(mainte(f));
    const fs::path csv = sandbox.root() / "dept.csv";
    ToolRun r = run("export --store 1 --kind register --file 20 --csv " + csv.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("exported"), std::string::npos) << r.output;
    EXPECT_EQ(Sandbox::readFile(csv), before);

    std::string changed = before;
    changed.replace(changed.find("BREAD"), 5, "ROLLS");
    Sandbox::writeFile(csv, changed);
    r = run("import --store 1 --kind register --file 20 --range all --csv " + csv.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("imported"), std::string::npos) << r.output;
    EXPECT_EQ(Sandbox::readFile(mainte(f)), changed);

    Sandbox::writeFile(csv, changed.replace(changed.find("ROLLS"), 5, "RO\"LS"));
    r = run("import --store 1 --kind register --file 20 --range all --csv " + csv.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("Row 2, column 3"), std::string::npos) << r.output;

    EXPECT_EQ(run("import --store 1 --kind sideways --file 20").status, 2);
    EXPECT_EQ(run("export --store 9 --file 20 --csv x.csv").status, 1);
}

}  // namespace
