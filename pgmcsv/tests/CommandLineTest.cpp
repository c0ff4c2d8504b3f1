// The dealers' command line with every choice given: no window, a line on
// what was done, status 1 and the message on failure.

#include "CsvFixture.h"

#include "testsupport/SystemHelpers.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

namespace {

using namespace pgmcsvtest;

struct ToolRun {
    int status;
    std::string output;
};

// `environment` goes before the tool, as for env(1): "-u DISPLAY NAME=value".
ToolRun run(const std::string& arguments, const std::string& environment = {}) {
    const std::string command =
        "env " + environment + " " + std::string(ECRTL40_CSV_TOOL) + " " + arguments + " 2>&1";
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

// Mistakes on the command line end with status 2 and say what is wrong;
// help is asked for, not a mistake.
TEST_F(CommandLine, WrongArgumentsSayWhatIsWrongAndEndWithStatus2) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "--range R"},
        {"export --store 1 -h", 0, "Exit status"},
        {"", 2, "give a command: export or import"},
        {"transmogrify", 2, "unknown command \"transmogrify\""},
        {"export --colour red", 2, "unknown option: --colour"},
        {"export --store 1 --file 20 --csv a.csv extra", 2, "unexpected argument: extra"},
        {"export --store", 2, "--store needs a value"},
        {"export --store abc", 2, "--store takes a store number from 1 to 998, not \"abc\""},
        {"export --store 0", 2, "--store takes a store number"},
        {"export --store -1", 2, "--store takes a store number"},
        {"export --store 999", 2, "--store takes a store number"},
        {"export --store ' 1'", 2, "--store takes a store number"},
        {"export --store 99999999999999999999", 2, "--store takes a store number"},
        {"export --file 1000", 2, "--file takes a program file number from 0 to 999"},
        {"export --file 2x", 2, "--file takes a program file number"},
        {"export --kind KIV", 2, "--kind takes register or kiv"},
        {"export --csv ''", 2, "--csv needs a path"},
        {"export --store 1 --file 20 --csv a.csv --range all", 2, "--range belongs to import"},
        {"import --range some", 2, "--range takes all or base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("usage: ecrtl40-csv"), std::string::npos) << r.output;
    }
}

// A file number the model does not offer, a file the store has no copy of,
// or a base-field import of a file without base fields, is refused before
// anything is written, and says so.
TEST_F(CommandLine, FilesTheModelDoesNotOfferAreRefusedByName) {
    const ProgramFile departments{0, 20, "FILE020P.TXT"};
    const std::string before = Sandbox::readFile(mainte(departments));
    const fs::path csv = sandbox.root() / "in.csv";
    Sandbox::writeFile(csv, before);
    fs::remove(mainte({0, 11, "FILE011P.TXT"}));
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {"export --store 1 --file 999 --csv " + (sandbox.root() / "out.csv").string(),
         "register file 999 is not offered for export in store 1 (files: 11, 20, 21)"},
        {"import --store 1 --file 5 --range all --csv " + csv.string(),
         "register file 5 is not offered for import in store 1 (files: 11, 20, 21)"},
        {"import --store 1 --kind kiv --file 3 --range all --csv " + csv.string(),
         "KIV file 3 is not offered for import in store 1 (files: 1, 2)"},
        {"import --store 1 --file 20 --range base --csv " + csv.string(),
         "register file 20 has no base fields; import it with --range all"},
        {"export --store 7 --file 20 --csv " + (sandbox.root() / "out.csv").string(),
         "store 7 is not in the database"},
        {"export --store 1 --file 11 --csv " + (sandbox.root() / "out.csv").string(),
         "store 1 has no copy of register file 11: " + mainte({0, 11, "FILE011P.TXT"}).string() +
             " is missing"},
        {"import --store 1 --file 11 --range all --csv " + csv.string(),
         "store 1 has no copy of register file 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(sandbox.root() / "out.csv"));
    EXPECT_EQ(Sandbox::readFile(mainte(departments)), before);
}

// Without a display the dialogs cannot ask for what is missing: the tool
// says so instead of being ended by the window system.
TEST_F(CommandLine, MissingChoicesWithoutADisplayAreNamedNotACrash) {
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
    ToolRun r = run("export --store 1 --file 20", noDisplay);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("no display for the dialogs"), std::string::npos) << r.output;
    r = run("import --store 1 --file 20 --csv x.csv", noDisplay);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("and --range"), std::string::npos) << r.output;

    // With every choice given no window is needed.
    const fs::path csv = sandbox.root() / "dept.csv";
    r = run("export --store 1 --file 20 --csv " + csv.string(), noDisplay);
    EXPECT_EQ(r.status, 0) << r.output;
}

// Without a usable installation the tool says so, not that the store is
// missing.
TEST_F(CommandLine, NoInstallationIsNamedAsSuch) {
    const fs::path empty = sandbox.root() / "no-installation";
    fs::create_directories(empty);
    ToolRun r = run("export --store 1 --file 20 --csv x.csv", "ECRTL40_PREFIX=" + empty.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no installation"), std::string::npos) << r.output;
    r = run("export --store 1 --file 20 --csv x.csv", "ECRTL40_PREFIX=relative/folder");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("ECRTL40_PREFIX must name an absolute folder"), std::string::npos)
        << r.output;
}

// A relative CSV path is taken from the folder the tool runs in, and the
// folder remembered for the next dialog is a full path.
TEST_F(CommandLine, ARelativeCsvPathIsRememberedAsAFullFolder) {
    const fs::path work = sandbox.root() / "work";
    fs::create_directories(work);
    const std::string command = "cd '" + work.string() + "' && '" + ECRTL40_CSV_TOOL +
                                "' export --store 1 --file 20 --csv dept.csv > /dev/null 2>&1";
    ASSERT_EQ(testsupport::runCommand(command), 0);
    EXPECT_TRUE(fs::exists(work / "dept.csv"));
    char folder[CTL40iniRegKivFILE_EXPORT::kFolderSize] = {};
    CTL40iniRegKivFILE_EXPORT("TR301", 1, 0).GetExportPath(folder);
    EXPECT_EQ(fs::path(folder), work);
}

// Export replaces only a regular file: a pipe or a folder named as the CSV
// file is refused and stays what it was (the copy used to rename a plain file
// over it), and a link keeps leading to the file it names, which is written.
TEST_F(CommandLine, ExportReplacesOnlyARegularFile) {
    const std::string departments = Sandbox::readFile(mainte({0, 20, "FILE020P.TXT"}));
    const fs::path pipe = sandbox.root() / "pipe";
    ASSERT_TRUE(testsupport::makeFifo(pipe));
    const fs::path folder = sandbox.root() / "folder";
    fs::create_directories(folder);
    struct Case {
        fs::path target;
        const char* says;
    };
    const Case cases[] = {{pipe, "it is not a regular file"}, {folder, "it is a folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        const ToolRun r = run("export --store 1 --file 20 --csv " + c.target.string());
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(folder));

    const fs::path real = sandbox.root() / "real.csv";
    const fs::path link = sandbox.root() / "link.csv";
    Sandbox::writeFile(real, "old");
    fs::create_symlink(real, link);
    const ToolRun r = run("export --store 1 --file 20 --csv " + link.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Sandbox::readFile(real), departments);
}

// A CSV file the reader cannot take by its name (Shift_JIS bytes in it, or
// a path longer than the import's buffer) is refused with the reason instead
// of "cannot be opened", and the program file stays as it was.
TEST_F(CommandLine, ACsvPathTheReaderCannotTakeIsNamedAsTheReason) {
    const fs::path departments = mainte({0, 20, "FILE020P.TXT"});
    const std::string before = Sandbox::readFile(departments);
    const fs::path deep = sandbox.root() / std::string(200, 'd') / std::string(200, 'e');
    struct Case {
        fs::path csv;
        const char* says;
    };
    const Case cases[] = {
        {sandbox.root() / "\x83\x65\x83\x58\x83\x67.csv", "its name is not UTF-8 text"},
        {deep / "in.csv", "the path is longer than 260 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Sandbox::writeFile(c.csv, before);
        const ToolRun r =
            run("import --store 1 --file 20 --range all --csv '" + c.csv.string() + "'");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(Sandbox::readFile(departments), before);
    }
}

// Without the language file a failure's message would be blank: the tool
// names the missing file.
TEST_F(CommandLine, AMissingLanguageFileIsNamedWhenAMessageWouldBeBlank) {
    const fs::path csv = sandbox.root() / "garbage.csv";
    Sandbox::writeFile(csv, "garbage,\"\r\n");
    fs::remove(sandbox.appDataRoot() / "TL40LANG.xml");
    const ToolRun r = run("import --store 1 --file 20 --range all --csv " + csv.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no language file TL40LANG.xml"), std::string::npos) << r.output;
}

// Output cut short (the reader of the pipe has gone, as with | head) does not
// turn a finished export into a failure.
TEST_F(CommandLine, AFinishedJobSucceedsWhenItsOutputIsCutShort) {
    const fs::path csv = sandbox.root() / "dept.csv";
    const fs::path status = sandbox.root() / "status";
    // The reader ends at once; the tool starts a second later.
    const std::string command = "{ sleep 1; '" + std::string(ECRTL40_CSV_TOOL) +
                                "' export --store 1 --file 20 --csv '" + csv.string() +
                                "'; echo $? > '" + status.string() + "'; } | true";
    testsupport::runCommand(command);
    EXPECT_EQ(Sandbox::readFile(status), "0\n");
    EXPECT_EQ(Sandbox::readFile(csv), Sandbox::readFile(mainte({0, 20, "FILE020P.TXT"})));
}

}  // namespace
