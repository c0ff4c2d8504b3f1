// The editor started as a program, the way a user starts it by hand: every
// start that ends without a window says why on the terminal and ends with
// status 1; asking for help is no failure.

#include "EditorTestSupport.h"

#include "testsupport/Sandbox.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stays -1 unless the process exits normally, so a crash or a run that never ends cannot match an
// expected status.
struct EditorRun {
    int status = -1;
    std::string output;  // standard output and error
};

// Starts the built editor with args and waits up to a minute. The merged output and the exit
// status are returned together.
EditorRun runEditor(const std::vector<std::string>& args, bool display = true) {
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the editor open its window without a real screen.
    if (display) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // Removing these variables leaves the editor with no display to find.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
    }
    editor.setProcessEnvironment(environment);
    // Merging the channels lets a message match whether it was written to standard output or to
    // standard error.
    editor.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    for (const std::string& a : args) arguments << QString::fromStdString(a);
    editor.start(QStringLiteral(PGMEDIT_EXE), arguments);
    EditorRun run;
    // A process that fails to start or overruns the minute is killed and waited for. Its status
    // stays -1 and the output reads "did not end".
    if (!editor.waitForStarted() || !editor.waitForFinished(60000)) {
        editor.kill();
        editor.waitForFinished();
        run.output = "did not end";
        return run;
    }
    run.output = editor.readAll().toStdString();
    // A crash leaves the status at -1.
    if (editor.exitStatus() == QProcess::NormalExit) run.status = editor.exitCode();
    return run;
}

using CommandLineTest = pgmedit::testing::SampleInstallationTest;

TEST_F(CommandLineTest, StartsWithoutAWindowSayWhyAndEndWithStatus1) {
    const fs::path m = mainte();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string says;
        bool display = true;
    };
    // Each case states its expected exit status and a piece of text that must appear somewhere in
    // the output. ShortHelp shows that -h still gives usage and status 0 when a path follows it.
    // The two cases with display false run without any display variables.
    const std::vector<Case> cases = {
        {"Help", {"--help"}, 0, "usage: pgmedit PATH"},
        {"ShortHelp", {"-h", (m / "FILE020P.TXT").string()}, 0, "usage: pgmedit PATH"},
        {"NoPath", {}, 1, "pgmedit: give the path of a program file"},
        {"EmptyPath", {""}, 1, "pgmedit: give the path of a program file"},
        {"Folder", {m.string()}, 1, m.string() + " is a folder, not a program file"},
        {"MissingFile", {(m / "FILE099P.TXT").string()}, 1, "pgmedit: no program file at"},
        {"OverlongPath", {std::string(5000, 'x')}, 1, "pgmedit: no program file at"},
        {"DataFile", {(m / "FILE040P.DAT").string()}, 1, "is a data file of the model"},
        {"PlatformArgumentInsteadOfADisplay",
         {"-platform", "offscreen"},
         1,
         "pgmedit: give the path of a program file",
         false},
        {"NoDisplay",
         {(m / "FILE020P.TXT").string()},
         1,
         "pgmedit: no display to open the editor on",
         false},
    };
    // Each case starts a new editor process and is labelled with its name if it fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorRun run = runEditor(c.args, c.display);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }

    // Pointing the user's current store at 999 makes a valid program file path end with status 1
    // and the "no active store" message.
    sandbox.setUserValue("CURRENTSTORE", "999");
    const EditorRun run = runEditor({(m / "FILE020P.TXT").string()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("pgmedit: no active store"), std::string::npos) << run.output;
}

}  // namespace
