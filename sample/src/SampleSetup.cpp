// The order of the sample setup: check the sources, machine values and
// installation folders, system INI and language file, database, store
// folders, active store.

#include "SampleSetup.h"

#include "Installer.h"

#include "pgmtext/CPgmtextKivPgmFile.h"
#include "pgmtext/CPgmtextPgmFile.h"
#include "regcore/InstallationLayout.h"
#include "regcore/aecrbs_paths.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/programfilelock.h"
#include "platform/shellfolders.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <system_error>

namespace ecrsample {

namespace fs = std::filesystem;
using regcore::layout::StandardInstallation;

namespace {

constexpr const char* kCoreTables[] = {"STORE.edb", "BRANCH.edb", "REGISTER.edb", "KIV.edb"};
constexpr const char* kSystemTables[] = {"REGMODEL.edb", "KIVMODEL.edb"};
// The stores of the sample database; store 2 is the source of imports.
constexpr int kSampleStores[] = {1, 2};

// Every file the setup cannot do without.
bool checkSources(const fs::path& sample, Installer& steps) {
    std::vector<fs::path> needed = {sample / regcore::layout::kSystemIniName,
                                    sample / "database" / "STORE.edb"};
    for (const char* table : kCoreTables) needed.push_back(sample / "template" / table);
    for (const char* table : kSystemTables) needed.push_back(sample / "system" / table);
    for (const fs::path& file : needed) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return steps.fail("sample file missing", file);
    }
    return true;
}

// A path from a Aecrbs function with a 260-character buffer; empty on failure.
fs::path regcorePath(int (*get)(char*)) {
    char buffer[AECRBS_MAX_PATH] = {};
    if (get(buffer) != 1) return {};
    buffer[sizeof buffer - 1] = '\0';
    return fs::path(buffer);
}

// True when `path` lies inside `root` (both made absolute and normal).
bool isInside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // trailing separator of the root
        if (pi == p.end() || *pi != *ri) return false;
    }
    return pi != p.end();
}

// The store's copy of a model INI ("<store>/<M001|O001>/<model>.INI"),
// kept when the store has one.
bool seedStoreModelIni(const fs::path& installRoot, const char* modelName,
                       const fs::path& storeModelDir, Installer& steps) {
    const fs::path ini = installRoot / modelName / (std::string(modelName) + ".INI");
    std::error_code ec;
    if (!fs::is_regular_file(ini, ec)) return true;
    return steps.seedFile(ini, storeModelDir / ini.filename(), false);
}

// The model's DEFAULT program files into the store's maintenance folder
// ("<store>/<M001|O001>/MAINTE"), copied the way the suite copies them
// (CopyPgmFileDefaultToMainte): every file of the model's program-file list
// that ships a default, keeping the files the store has already.
bool seedMaintenance(const CPgmtextRegKivPgmFile& files, int kind, Installer& steps) {
    const MODEL_EDB& model = files.GetModelRecord();
    const CTL40iniRegKivPGMFILES list(model.ModelName, files.GetStoreNo(), kind);
    std::map<int, bool> present;  // listed files with a default copy
    for (int i = 0; i < list.GetValueCount(); ++i) {
        int fileNo = 0;
        char path[CPgmtextRegKivPgmFile::kPathSize] = {};
        if (list.GetValueFromIndex(i, &fileNo, nullptr) == 1 &&
            files.CreateDefaultFullPath(fileNo, path) == 1)
            present[fileNo] = files.CreateMainteFullPath(fileNo, path) == 1;
    }
    const int copied = files.CopyPgmFileDefaultToMainte(-1, 0);
    for (const auto& [fileNo, kept] : present) {
        char path[CPgmtextRegKivPgmFile::kPathSize] = {};
        const bool there = files.CreateMainteFullPath(fileNo, path) == 1;
        steps.out() << (kept    ? "  kept       "
                        : there ? "  wrote      "
                                : "  missing    ")
                    << path << '\n';
    }
    char mainte[CPgmtextRegKivPgmFile::kPathSize] = {};
    files.GetMaintePath(mainte, 0);
    if (copied != 1) return steps.fail("cannot copy the default program files into", mainte);
    return true;
}

// The folders of one store with its register and KIV model.
bool layOutStore(const fs::path& database, const StandardInstallation& at, int storeNo,
                 Installer& steps) {
    const fs::path store = database / regcore::layout::storeFolderName(storeNo);
    const fs::path registerModel = store / regcore::layout::kRegisterModelFolder;
    const fs::path kivModel = store / regcore::layout::kKivModelFolder;
    if (!steps.makeFolder(registerModel / "MAINTE") || !steps.makeFolder(kivModel / "MAINTE"))
        return false;

    STORE_EDB record{};
    if (CTL40edbStore().GetStoreFromStoreNo(storeNo, &record) != 1) {
        steps.out() << "  store " << storeNo << " is not in the store table; "
                    << "no model files copied\n";
        return true;
    }
    MODEL_EDB reg{};
    CTL40edbModel regModels;
    regModels.InitMemberVariable();
    if (regModels.GetModelFromModelNo(record.RegModelNo, &reg) == 1 &&
        (!seedStoreModelIni(at.registerDir(), reg.ModelName, registerModel, steps) ||
         !seedMaintenance(CPgmtextPgmFile(storeNo), 0, steps)))
        return false;
    MODEL_EDB kiv{};
    CTL40edbKivModel kivModels;
    kivModels.InitMemberVariable();
    if (kivModels.GetModelFromModelNo(record.KivModelNo, &kiv) == 1 &&
        (!seedStoreModelIni(at.kivDir(), kiv.ModelName, kivModel, steps) ||
         !seedMaintenance(CPgmtextKivPgmFile(storeNo), 1, steps)))
        return false;
    return true;
}

// The files the database starts with: every file of the template, replaced
// by the sample database's file of the same name, and the sample database's
// other files.
std::vector<fs::path> databaseSeeds(const fs::path& sample) {
    std::map<fs::path, fs::path> byName;
    for (const char* folder : {"template", "database"}) {
        std::error_code ec;
        for (fs::directory_iterator it(sample / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file()) byName[it->path().filename()] = it->path();
        }
    }
    std::vector<fs::path> files;
    for (const auto& entry : byName) files.push_back(entry.second);
    return files;
}

// The sample installation is the standard one (regcore/InstallationLayout.h),
// which the test sandbox lays out too.
bool writeMachineValues(const StandardInstallation& at, Installer& steps) {
    for (const auto& [name, value] : at.machineValues())
        if (!steps.setMachineValue(name, value)) return false;
    return true;
}

bool installShippedFiles(const fs::path& sample, const StandardInstallation& at, Installer& steps) {
    if (!steps.makeFolder(at.installDir()) || !steps.makeFolder(at.registerDir()) ||
        !steps.makeFolder(at.kivDir()) || !steps.installTree(sample / "system", at.systemDir()) ||
        !steps.installTree(sample / "template", at.templateDir()))
        return false;
    // Model folders with their INI and DEFAULT files, where the sample has them.
    std::error_code ec;
    if (fs::is_directory(sample / "register", ec) &&
        !steps.installTree(sample / "register", at.registerDir()))
        return false;
    if (fs::is_directory(sample / "kiv", ec) && !steps.installTree(sample / "kiv", at.kivDir()))
        return false;
    return true;
}

// Takes the editing lock of every program file in the database (each has
// its lock file "<name>.lck" beside it); false, after naming the file, when
// an editor holds one.
bool lockProgramFiles(const fs::path& database,
                      std::vector<std::unique_ptr<platform::ProgramFileLock>>& held,
                      Installer& steps) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(database, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".lck") continue;
        const fs::path file = fs::path(it->path()).replace_extension();
        auto lock = std::make_unique<platform::ProgramFileLock>(file);
        if (!lock->locked())
            return steps.fail("a program file is open for editing; close it before --reset", file);
        held.push_back(std::move(lock));
    }
    return true;
}

bool layOutDatabase(const fs::path& sample, const StandardInstallation& at, bool reset,
                    Installer& steps) {
    const fs::path database = regcorePath(AecrbsGetTL40DataBasePath);
    const fs::path temp = regcorePath(AecrbsGetTL40TempPath);
    if (database.empty()) return steps.fail("the database folder cannot be named", at.prefix());
    steps.out() << "database folder " << database.string() << '\n';

    if (reset) {
        // Only ever remove a database that this installation owns.
        if (!isInside(database, at.prefix()))
            return steps.fail("not resetting a database outside the prefix", database);
        // Never pull a program file away from an editor that has it open;
        // the locks keep new editors out until the tree is gone.
        std::vector<std::unique_ptr<platform::ProgramFileLock>> held;
        if (!lockProgramFiles(database, held, steps) || !steps.removeTree(database)) return false;
    }
    if (!steps.makeFolder(database) || (!temp.empty() && !steps.makeFolder(temp))) return false;

    // Each table from the sample's database where it has one, else from the
    // template.
    for (const fs::path& file : databaseSeeds(sample)) {
        if (!steps.seedFile(file, database / file.filename(), false)) return false;
    }

    for (const int storeNo : kSampleStores)
        if (!layOutStore(database, at, storeNo, steps)) return false;
    return true;
}

// The deepest path the suite names below a prefix: the backup an import
// makes of a program file in a store's maintenance folder.
std::string deepestPathBelow(const fs::path& prefix) {
    return (prefix / "common-appdata" / StandardInstallation::kDataBasePath / "S001" / "M001" /
            "MAINTE" / "FILE000P.TXT.BAK")
        .string();
}

// The prefix from --prefix (made absolute) or ECRTL40_PREFIX; empty after
// saying why when there is none the suite can use.
fs::path choosePrefix(const SetupOptions& options, std::ostream& err) {
    fs::path prefix;
    if (!options.prefix.empty()) {
        std::error_code ec;
        prefix = fs::absolute(options.prefix, ec);
        if (ec) {
            err << "ecrtl40-setup: the prefix cannot be made absolute: " << options.prefix.string()
                << '\n';
            return {};
        }
    } else if (const auto fromEnvironment = platform::sandboxPrefix()) {
        prefix = *fromEnvironment;
    } else if (platform::unusableSandboxPrefix()) {
        err << "ecrtl40-setup: ECRTL40_PREFIX must name an absolute folder, not \""
            << std::getenv("ECRTL40_PREFIX") << "\"\n";
        return {};
    } else {
        err << "ecrtl40-setup: no prefix: set ECRTL40_PREFIX or give --prefix DIR\n";
        return {};
    }
    // The suite's path buffers hold 259 characters; below a longer prefix
    // the programs could not name their files, and the setup would lay out
    // a store without its program files.
    const std::size_t deepest = deepestPathBelow(prefix).size();
    constexpr std::size_t kMaxPath = AECRBS_MAX_PATH - 1;
    if (deepest > kMaxPath) {
        const std::size_t room = kMaxPath - (deepest - prefix.string().size());
        err << "ecrtl40-setup: the prefix is too long (" << prefix.string().size()
            << " characters; at most " << room
            << " leave room for the suite's paths): " << prefix.string() << '\n';
        return {};
    }
    return prefix;
}

}  // namespace

int runSetup(const SetupOptions& options, std::ostream& out, std::ostream& err) {
    Installer steps(out, err);

    const fs::path prefix = choosePrefix(options, err);
    if (prefix.empty() || !steps.makeFolder(prefix)) return 1;
    if (!options.prefix.empty()) {
        setenv("ECRTL40_PREFIX", prefix.c_str(), 1);
        platform::profile::clearCache();
    }
    const fs::path sample = options.sampleDir.empty() ? findSampleDir() : options.sampleDir;
    if (sample.empty()) {
        err << "ecrtl40-setup: the sample files cannot be found (give --sample DIR)\n";
        return 1;
    }
    if (!checkSources(sample, steps)) return 1;
    const fs::path resources =
        options.resourcesDir.empty() ? findResourcesDir() : options.resourcesDir;

    const StandardInstallation at(prefix);

    out << "prefix " << at.prefix().string() << "\nsample " << sample.string() << '\n';
    out << "machine values\n";
    if (!writeMachineValues(at, steps)) return 1;
    out << "installation " << at.installDir().string() << '\n';
    if (!installShippedFiles(sample, at, steps)) return 1;

    const fs::path appDataRoot = regcorePath(AecrbsGetTL40AppDataRootPath);
    if (appDataRoot.empty()) {
        steps.fail("no application-data root", at.prefix());
        return 1;
    }
    out << "application data " << appDataRoot.string() << '\n';
    const fs::path systemIni = appDataRoot / regcore::layout::kSystemIniName;
    if (!steps.seedFile(sample / regcore::layout::kSystemIniName, systemIni, options.reset))
        return 1;
    platform::files::setOpenAccess(systemIni);
    platform::profile::clearCache();
    std::error_code ec;
    if (!resources.empty() && fs::is_regular_file(resources / "TL40LANG.xml", ec)) {
        if (!steps.installFile(resources / "TL40LANG.xml", appDataRoot / "TL40LANG.xml")) return 1;
    } else {
        out << "  no language file TL40LANG.xml found; skipped\n";
    }

    if (!layOutDatabase(sample, at, options.reset, steps)) return 1;

    out << "active store\n";
    if (!steps.seedUserValue("CURRENTBRANCH", "001", options.reset) ||
        !steps.seedUserValue("CURRENTSTORE", "001", options.reset) ||
        !steps.seedUserValue("CURRENTREGISTER", "001", options.reset))
        return 1;
    out << "done\n";
    return 0;
}

}  // namespace ecrsample
