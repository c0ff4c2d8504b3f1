// The shell of the settings programs: start-up, launch codes, the single
// instance (in-process and between two real taxset processes) and the
// stored placement of a main dialog.

#include "CTaxTableApp.h"
#include "TaxsetFixture.h"
#include "TaxsetProgram.h"

#include "shell/CDialogPlacement.h"
#include "shell/CSettingsApp.h"

#include "platform/instancelock.h"
#include "platform/registry.h"

#include <QProcess>

#include <chrono>
#include <thread>

namespace {

using taxsettest::TaxsetTest;
namespace fs = std::filesystem;

// Runs taxset's start-up in this process with `options`; every dialog that
// appears is closed at once. The number of dialogs seen.
int RunTaxset(CSettingsApp& app, std::vector<const char*> options) {
    // The counter is captured by reference because the timer fires inside InitInstance's own event
    // loop, while the dialog is up, not after it returns.
    int dialogs = 0;
    QTimer timer;
    // Each 10 ms tick rejects every visible settings dialog, so start-up never waits on a person.
    // A rejected dialog is hidden, so it is not counted again on the next tick.
    QObject::connect(&timer, &QTimer::timeout, [&dialogs] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<CSettingsDlg*>(w);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            ++dialogs;
            dialog->reject();
        }
    });
    timer.start(10);
    // The program path goes in front as argv[0], so the options under test start at position 1,
    // the way the launch code positions are counted.
    options.insert(options.begin(), "/opt/ecrtl40/bin/taxset");
    // Every start-up tested here returns 0 from InitInstance, also the ones that end without a
    // dialog; only GetStart tells them apart.
    EXPECT_EQ(app.InitInstance(static_cast<int>(options.size()), options.data()), 0);
    return dialogs;
}

// One launch case: its name becomes the test name, its options follow argv[0], and runs says
// whether exactly one dialog should appear.
struct LaunchCase {
    const char* name;
    std::vector<const char*> options;
    bool runs;
};

class LaunchCodes : public TaxsetTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchCodes, OnlyTheExactCodeInTheFirstTwoOptionsOpensTheDialog) {
    const LaunchCase& c = GetParam();
    CTaxTableApp app;
    // A matching code gives exactly one dialog, which the timer rejects; any other option list
    // gives none.
    EXPECT_EQ(RunTaxset(app, c.options), c.runs ? 1 : 0);
    EXPECT_EQ(app.GetStart(),
              c.runs ? CSettingsApp::Start::DialogRan : CSettingsApp::Start::NoLaunchCode);
    // The handle got the active store's folders either way.
    EXPECT_EQ(app.GetPgmHandle().GetIniFilePath(), iniPath);
    EXPECT_EQ(fs::path(app.GetPgmHandle().GetPgmFilePath()), file.parent_path());
    // The lock is taken before the launch code is checked, so it is held here in the failing cases
    // too, and ExitInstance releases it.
    EXPECT_TRUE(app.HoldsInstanceLock());
    app.ExitInstance();
    EXPECT_FALSE(app.HoldsInstanceLock());
    // Nothing is written, since every dialog was rejected.
    EXPECT_EQ(Contents(), original);
}

// Only "-T" as the first or second option runs; lower case, no option, a third position, a missing
// dash and a longer option do not. The last argument names each case by its name field.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchCodes,
                         ::testing::Values(LaunchCase{"T", {"-T"}, true},
                                           LaunchCase{"SecondOption", {"-X", "-T"}, true},
                                           LaunchCase{"LowerCase", {"-t"}, false},
                                           LaunchCase{"None", {}, false},
                                           LaunchCase{"ThirdOption", {"-X", "-Y", "-T"}, false},
                                           LaunchCase{"NotAnOption", {"T"}, false},
                                           LaunchCase{"Longer", {"-TT"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaxsetTest, NoDefinitionForTheActiveStoreEndsWithoutAWindow) {
    // With a store code the store table lacks, the start-up finds no program definitions and opens
    // nothing.
    sandbox.setUserValue("CURRENTSTORE", "005");  // not in the store table
    CSettingsApp app(TaxsetProgram());
    EXPECT_EQ(RunTaxset(app, {"-T"}), 0);
    EXPECT_EQ(app.GetStart(), CSettingsApp::Start::NoDefinition);
}

TEST_F(TaxsetTest, AnotherCopyHoldingTheLockEndsTheStartAtOnce) {
    // The lock name is built from the executable's base name only: the folder and a ".exe" suffix
    // are dropped, so both spellings give one name.
    EXPECT_EQ(CSettingsApp::InstanceLockName("/opt/x/taxset"), "TL40ST_LAUNCHREGtaxset");
    EXPECT_EQ(CSettingsApp::InstanceLockName("taxset.exe"), "TL40ST_LAUNCHREGtaxset");
    // A lock taken under the same name in this process stands in for another running copy until it
    // goes out of scope.
    platform::InstanceLock other("TL40ST_LAUNCHREGtaxset");
    ASSERT_TRUE(other.acquired());
    CSettingsApp app(TaxsetProgram());
    EXPECT_EQ(RunTaxset(app, {"-T"}), 0);
    EXPECT_EQ(app.GetStart(), CSettingsApp::Start::OtherCopyRuns);
    // A start-up that met another copy did not take the lock and so cannot release it.
    EXPECT_FALSE(app.HoldsInstanceLock());
}

TEST_F(TaxsetTest, BadWindowClassEndsWithoutAWindow) {
    // Both an empty window class and one of 100 characters end the start-up as BadWindowClass
    // before any dialog opens.
    for (const std::string& windowClass : {std::string(), std::string(100, 'C')}) {
        SettingsProgram program = TaxsetProgram();
        program.windowClass = windowClass;
        CSettingsApp app(program);
        EXPECT_EQ(RunTaxset(app, {"-T"}), 0);
        EXPECT_EQ(app.GetStart(), CSettingsApp::Start::BadWindowClass);
    }
}

// True when another process holds taxset's instance lock. Probing takes the
// lock for a moment when it is free.
bool LockHeldElsewhere() {
    // The probe keeps the lock only for its own lifetime, so a free lock is free again when the
    // function returns.
    const platform::InstanceLock probe("TL40ST_LAUNCHREGtaxset");
    return !probe.acquired();
}

TEST_F(TaxsetTest, ASecondTaxsetEndsAtOnceAndTheLockDiesWithTheFirst) {
    QProcess first;
    first.start(QStringLiteral(TAXSET_EXE), {QStringLiteral("-T")});
    ASSERT_TRUE(first.waitForStarted());
    // The first copy gets 60 seconds to take its lock; it is polled every 50 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int starts = 1;
    while (!LockHeldElsewhere()) {
        // A first copy that ended met the probe's brief hold and took it for another copy. starts
        // runs from 1, so at most four restarts, five starts in all, are allowed; its error output
        // is attached to the failure.
        if (first.state() != QProcess::Running) {
            // Only possible when it met the probe's brief hold: start again.
            ASSERT_LT(starts++, 5) << first.readAllStandardError().toStdString();
            first.start(QStringLiteral(TAXSET_EXE), {QStringLiteral("-T")});
            ASSERT_TRUE(first.waitForStarted());
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    QProcess second;
    second.start(QStringLiteral(TAXSET_EXE), {QStringLiteral("-T")});
    // The second copy must end by itself, and with status 0, the status main returns after an
    // OtherCopyRuns start.
    ASSERT_TRUE(second.waitForFinished(60000)) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("another taxset is running"));
    // The second copy's start did not disturb the first.
    EXPECT_EQ(first.state(), QProcess::Running);

    // kill gives taxset no chance to release the lock itself; the probe afterwards shows that the
    // lock ended with the process.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_FALSE(LockHeldElsewhere());
    EXPECT_EQ(Contents(), original);
}

// A lock file that cannot be made (here the prefix's runtime folder is a
// file) is no other copy: taxset still opens its dialog.
TEST_F(TaxsetTest, AnUnusableLockFolderDoesNotKeepTaxsetFromStarting) {
    // A plain file named "run" sits where the runtime folder should be, so no lock file can be
    // made. The start still runs the dialog, without holding a lock.
    testsupport::Sandbox::writeFile(sandbox.root() / "run", "a file, not a folder");
    CSettingsApp app(TaxsetProgram());
    EXPECT_EQ(RunTaxset(app, {"-T"}), 1);
    EXPECT_EQ(app.GetStart(), CSettingsApp::Start::DialogRan);
    EXPECT_FALSE(app.HoldsInstanceLock());
}

// Started by hand, a taxset that ends without a window says why on the
// terminal; the exit status stays 0 as the launcher knows it.
TEST_F(TaxsetTest, AStartWithoutAWindowSaysWhy) {
    // Each case runs the real program with its output and errors merged; a start that opens no
    // window must still exit with status 0 and name the reason.
    struct Case {
        const char* name;
        QStringList arguments;
        const char* says;
    };
    const Case cases[] = {
        {"NoCode", {}, "start it as \"taxset -T\""},
        {"LowerCase", {QStringLiteral("-t")}, "start it as \"taxset -T\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess taxset;
        taxset.setProcessChannelMode(QProcess::MergedChannels);
        taxset.start(QStringLiteral(TAXSET_EXE), c.arguments);
        ASSERT_TRUE(taxset.waitForFinished(60000));
        const std::string output = taxset.readAll().toStdString();
        EXPECT_EQ(taxset.exitCode(), 0) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
    // A store code with no program definitions makes the start-up end with its own message.
    sandbox.setUserValue("CURRENTSTORE", "007");
    QProcess taxset;
    taxset.setProcessChannelMode(QProcess::MergedChannels);
    taxset.start(QStringLiteral(TAXSET_EXE), {QStringLiteral("-T")});
    ASSERT_TRUE(taxset.waitForFinished(60000));
    const std::string output = taxset.readAll().toStdString();
    EXPECT_NE(output.find("the active store has no program definitions"), std::string::npos)
        << output;
}

// Without a display the window system would end taxset before its start-up
// could say anything; it says what is missing, holds no lock and writes
// nothing.
TEST_F(TaxsetTest, WithoutADisplayTaxsetSaysSoAndEndsWithStatus1) {
    QProcess taxset;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All three variables are removed so that no window system can be reached; canOpenWindows then
    // refuses before QApplication is made.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    taxset.setProcessEnvironment(environment);
    taxset.setProcessChannelMode(QProcess::MergedChannels);
    taxset.start(QStringLiteral(TAXSET_EXE), {QStringLiteral("-T")});
    ASSERT_TRUE(taxset.waitForFinished(60000));
    const std::string output = taxset.readAll().toStdString();
    EXPECT_EQ(taxset.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(taxset.exitCode(), 1) << output;
    EXPECT_NE(output.find("taxset: no display"), std::string::npos) << output;
    // The refusal comes before any instance lock is taken and before anything is written.
    EXPECT_FALSE(LockHeldElsewhere());
    EXPECT_EQ(Contents(), original);
}

// ---------------------------------------------------------------------------
// Stored placement (used by clerkset's main dialog).

class Placement : public testsupport::SandboxTest {
protected:
    // Placement values live under the program's root, in a subkey named after the dialog, here
    // "Clerks".
    const std::string root = "Software\\Orven\\CLERKSET\\clerkset";
    const std::string key = root + "\\Clerks";

    // Writes showCmd 1 and the four edges of the normal rectangle as DWORDs, the form Read
    // expects.
    void Store(int left, int top, int right, int bottom) {
        using platform::registry::Hive;
        const std::pair<const char*, int> values[] = {{"showCmd", 1},
                                                      {"rcNormalPosition.left", left},
                                                      {"rcNormalPosition.top", top},
                                                      {"rcNormalPosition.right", right},
                                                      {"rcNormalPosition.bottom", bottom}};
        for (const auto& [name, value] : values)
            ASSERT_TRUE(platform::registry::writeDWord(Hive::CurrentUser, key, name,
                                                       static_cast<uint32_t>(value)));
    }
};

// Save writes nine values under the dialog's key; this test checks their count and reads back only
// showCmd and the normal rectangle.
TEST_F(Placement, SavedPlacementIsReadBackWithAllNineValues) {
    QDialog dialog;
    // setGeometry takes x, y, width and height: the dialog spans 40 to 340 across and 50 to 250
    // down.
    dialog.setGeometry(40, 50, 300, 200);
    dialog.show();
    ASSERT_TRUE(CDialogPlacement::Save(&dialog, root, "Clerks"));
    const auto names = platform::registry::valueNames(platform::registry::Hive::CurrentUser, key);
    EXPECT_EQ(names.size(), 9u);
    const CDialogPlacement::Stored stored = CDialogPlacement::Read(root, "Clerks");
    EXPECT_EQ(stored.showCmd, 1);
    // The rectangle is stored as edges and read back to the same geometry.
    EXPECT_EQ(stored.normal, dialog.geometry());
}

TEST_F(Placement, AnEmptyStoredRectangleLeavesTheDialogWhereItIs) {
    QDialog dialog;
    dialog.setGeometry(40, 50, 300, 200);
    // With nothing stored, Load fails and leaves the geometry alone.
    EXPECT_FALSE(CDialogPlacement::Load(&dialog, root, "Clerks"));  // nothing stored
    // right equal to left, 100 and 100, gives a width of 0, and Load refuses it.
    Store(100, 100, 100, 300);
    EXPECT_FALSE(CDialogPlacement::Load(&dialog, root, "Clerks"));
    // right below left, 90 against 100, gives a negative width, which is refused as well.
    Store(100, 100, 90, 300);
    EXPECT_FALSE(CDialogPlacement::Load(&dialog, root, "Clerks"));
    EXPECT_EQ(dialog.geometry(), QRect(40, 50, 300, 200));
}

TEST_F(Placement, AFixedSizeDialogKeepsItsSizeAtTheStoredCorner) {
    QDialog dialog;
    dialog.setGeometry(40, 50, 300, 200);
    dialog.setFixedSize(300, 200);
    // Stored edges 120, 130, 620 and 530 mean a corner at (120, 130) and a size of 620 - 120 = 500
    // by 530 - 130 = 400.
    Store(120, 130, 120 + 500, 130 + 400);
    // A fixed-size dialog takes only the stored corner and keeps its own 300 by 200.
    EXPECT_TRUE(CDialogPlacement::Load(&dialog, root, "Clerks"));
    EXPECT_EQ(dialog.geometry(), QRect(120, 130, 300, 200));

    QDialog sizable;
    sizable.setGeometry(40, 50, 300, 200);
    // A sizable dialog takes the whole stored rectangle, and it need not be shown for Load to
    // apply it.
    EXPECT_TRUE(CDialogPlacement::Load(&sizable, root, "Clerks"));
    EXPECT_EQ(sizable.geometry(), QRect(120, 130, 500, 400));
}

TEST_F(Placement, AMainDialogThatKeepsItsPlacementSavesAndLoadsIt) {
    {
        // A main dialog set to keep its placement saves it when destroyed and loads it when first
        // shown. It is read back under its window title, "Clerks".
        CSettingsDlg dialog(1, "CLERKSET", "CLERKSETClass", nullptr);
        dialog.setWindowTitle(QStringLiteral("Clerks"));
        dialog.SetProfileRoot(root);
        dialog.SetKeepsPlacement(true);
        dialog.resize(300, 200);
        dialog.show();
        // The geometry set after show is the one saved, not the earlier resize.
        dialog.setGeometry(70, 80, 320, 210);
    }  // destroyed: saved
    EXPECT_EQ(CDialogPlacement::Read(root, "Clerks").normal, QRect(70, 80, 320, 210));

    CSettingsDlg again(1, "CLERKSET", "CLERKSETClass", nullptr);
    again.setWindowTitle(QStringLiteral("Clerks"));
    again.SetProfileRoot(root);
    again.SetKeepsPlacement(true);
    // The resize before show is overridden by the placement loaded at show.
    again.resize(300, 200);
    again.show();  // initialised: loaded
    EXPECT_EQ(again.geometry(), QRect(70, 80, 320, 210));
}

}  // namespace
