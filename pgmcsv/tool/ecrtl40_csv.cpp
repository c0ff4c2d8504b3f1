// ecrtl40-csv: export one program file of a store to a CSV file, or import a
// CSV file into it, from the command line.
//
//   ecrtl40-csv export [--store N] [--kind register|kiv] [--file N] [--csv PATH]
//   ecrtl40-csv import [--store N] [--kind register|kiv] [--file N] [--csv PATH]
//                      [--range all|base]
//
// With every choice given nothing is shown: the same sequence as the
// dialogs' runs, what was done is printed, and a failure ends with its
// message and exit status 1. A choice left out is asked with its dialog
// (store selector, file list, save or open dialog, range dialog).

#include "pgmcsv/CPgmcsvExport.h"
#include "pgmcsv/CPgmcsvImport.h"
#include "pgmcsv/CPgmcsvUi.h"
#include "pgmcsv/ui/PgmcsvDialogs.h"

#include "pgmtext/CPgmtextImportDialogs.h"
#include "pgmtext/CPgmtextKivPgmFile.h"
#include "pgmtext/CPgmtextPgmFile.h"
#include "pgmtext/ui/PgmtextImportDialogs.h"

#include "platform/codepage.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/shellfolders.h"
#include "platform/unicode.h"
#include "regcore/aecrbs_paths.h"
#include "tl40brc/CTL40edbKivModel.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: ecrtl40-csv export|import [--store N] [--kind register|kiv] [--file N]\n"
    "                    [--csv PATH] [--range all|base]\n";

constexpr const char* kHelp =
    "\n"
    "Exports one program file of a store to a CSV file, or imports a CSV file\n"
    "into the store's maintenance copy of the program file.\n"
    "\n"
    "  --store N      store number (1 to 998)\n"
    "  --kind K       register (default) or kiv\n"
    "  --file N       program file number, one the model offers for export or import\n"
    "  --csv PATH     the CSV file to write (export) or read (import)\n"
    "  --range R      import only: all fields, or the base fields\n"
    "  -h, --help     this text\n"
    "\n"
    "With every choice given no window opens; a choice left out is asked with\n"
    "its dialog. Exit status: 0 done, 1 failed or cancelled, 2 wrong arguments.\n";

struct Options {
    std::string command;
    int store = -1;
    int kind = 0;
    int file = -1;
    std::string csv;
    int range = -1;
    bool help = false;
    std::string error;  // not empty when the arguments are wrong
};

// A decimal number from `low` to `high`, nothing else.
bool parseNumber(const char* text, int low, int high, int* out) {
    if (*text < '0' || *text > '9') return false;  // no sign, no blank
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

Options parse(int argc, char** argv) {
    Options o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return o;
        }
    }
    if (args.empty()) {
        o.error = "give a command: export or import";
        return o;
    }
    o.command = args[0];
    if (o.command != "export" && o.command != "import") {
        o.error = "unknown command \"" + o.command + "\" (export or import)";
        return o;
    }
    for (std::size_t i = 1; i < args.size() && o.error.empty(); ++i) {
        const std::string& arg = args[i];
        const bool known = arg == "--store" || arg == "--file" || arg == "--kind" ||
                           arg == "--csv" || arg == "--range";
        if (!known) {
            o.error = (arg.rfind('-', 0) == 0 ? "unknown option: " : "unexpected argument: ") + arg;
            break;
        }
        if (i + 1 >= args.size()) {
            o.error = arg + " needs a value";
            break;
        }
        const std::string& value = args[++i];
        if (arg == "--store") {
            // 999 is "no store"; larger numbers name no store folder.
            if (!parseNumber(value.c_str(), 1, 998, &o.store))
                o.error = "--store takes a store number from 1 to 998, not \"" + value + "\"";
        } else if (arg == "--file") {
            if (!parseNumber(value.c_str(), 0, 999, &o.file))
                o.error = "--file takes a program file number from 0 to 999, not \"" + value + "\"";
        } else if (arg == "--kind") {
            if (value == "register") {
                o.kind = 0;
            } else if (value == "kiv") {
                o.kind = 1;
            } else {
                o.error = "--kind takes register or kiv, not \"" + value + "\"";
            }
        } else if (arg == "--csv") {
            if (value.empty()) o.error = "--csv needs a path";
            o.csv = value;
        } else if (o.command != "import") {
            o.error = "--range belongs to import";
        } else if (value == "all") {
            o.range = 1;
        } else if (value == "base") {
            o.range = 0;
        } else {
            o.error = "--range takes all or base, not \"" + value + "\"";
        }
    }
    return o;
}

// The store's model of the kind; false when the store has none.
bool modelOf(const STORE_EDB& store, int kind, MODEL_EDB* model) {
    if (kind == 1) {
        CTL40edbKivModel models;
        models.InitMemberVariable();
        return models.GetModelFromModelNo(store.KivModelNo, model) == 1;
    }
    CTL40edbModel models;
    models.InitMemberVariable();
    return models.GetModelFromModelNo(store.RegModelNo, model) == 1;
}

// The file numbers the model offers for export or import, as the file list
// shows them.
std::vector<int> offeredFiles(const MODEL_EDB& model, int storeNo, int kind, bool import) {
    std::vector<int> files;
    if (import) {
        const CTL40iniRegKivFILE_IMPORT list(model.ModelName, storeNo, kind);
        for (int i = 0; i < list.GetFileValueCount(); ++i) {
            int fileNo = 0;
            if (list.GetFileValueFromIndex(i, &fileNo) == 1) files.push_back(fileNo);
        }
    } else {
        const CTL40iniRegKivFILE_EXPORT list(model.ModelName, storeNo, kind);
        for (int i = 0; i < list.GetValueCount(); ++i) {
            int fileNo = 0;
            if (list.GetValueFromIndex(i, &fileNo) == 1) files.push_back(fileNo);
        }
    }
    return files;
}

// True when the file has a field that a base-field import takes.
bool hasBaseFields(const MODEL_EDB& model, int storeNo, int kind, int fileNo) {
    const CTL40iniRegKivFILExxxx definitions(model.ModelName, storeNo, kind);
    const int count = definitions.GetPGMFieldCnt(fileNo);
    if (count < 1) return false;
    std::vector<FIELD_INFO> fields(static_cast<std::size_t>(count));
    const int filled = definitions.GetPGMFileField(fileNo, fields.data(), count, 0);
    const CTL40iniRegKivFILE_IMPORT import(model.ModelName, storeNo, kind);
    for (int i = 0; i < filled; ++i) {
        if (import.IsBaseField(fields[static_cast<std::size_t>(i)].FieldId) == 1) return true;
    }
    return false;
}

std::string listed(const std::vector<int>& files) {
    if (files.empty()) return "none";
    std::string text;
    for (const int fileNo : files) text += (text.empty() ? "" : ", ") + std::to_string(fileNo);
    return text;
}

int fail(const std::string& text) {
    std::cerr << "ecrtl40-csv: " << text << "\n";
    return 1;
}

// Messages on the terminal when no window is shown.
class ConsoleUi final : public CPgmcsvUi {
public:
    int SelectProgramFile(int, int, int, int*) override { return 0; }
    int SaveFileName(const std::string&, const std::string&, std::string*) override { return 0; }
    int OpenFileName(const std::string&, std::string*) override { return 0; }
    void Message(const std::string& text, const std::string& caption) override {
        std::cerr << platform::codepage::toUtf8(caption) << ": " << platform::codepage::toUtf8(text)
                  << "\n";
        // The texts come from the language file; without it the message is
        // blank, and that is what must be said.
        if (CPgmcsvUi::LoadText("CRDS_ERR_READDATAERR").empty())
            std::cerr << "ecrtl40-csv: the message texts are missing: the installation has no "
                         "language file TL40LANG.xml\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Output cut short (| head) must not turn a finished job into a failure.
    platform::process::ignoreBrokenPipes();
    Options o = parse(argc, argv);
    if (o.help) {
        std::cout << kUsage << kHelp;
        return 0;
    }
    if (!o.error.empty()) {
        std::cerr << "ecrtl40-csv: " << o.error << "\n" << kUsage;
        return 2;
    }
    // Without an installation every store would seem to be missing.
    if (platform::unusableSandboxPrefix())
        return fail(std::string("ECRTL40_PREFIX must name an absolute folder, not \"") +
                    std::getenv("ECRTL40_PREFIX") + "\"");
    char database[AECRBS_MAX_PATH] = {};
    if (AecrbsGetTL40DataBasePath(database) != 1 || database[0] == '\0')
        return fail(
            "no installation: its database folder cannot be named (set ECRTL40_PREFIX "
            "to the folder of an installation)");
    const bool import = o.command == "import";
    const bool complete = o.store > 0 && o.file >= 0 && !o.csv.empty() && (!import || o.range >= 0);
    if (!o.csv.empty()) {
        // The folder remembered for the dialogs must not depend on where
        // the tool happened to run.
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(o.csv, ec);
        if (!ec) o.csv = full.string();
    }
    ConsoleUi console;
    std::unique_ptr<QApplication> app;
    if (complete) {
        CPgmcsvUi::Install(&console);
    } else {
        if (!platform::desktop::canOpenWindows(argc, argv)) {
            std::cerr << "ecrtl40-csv: no display for the dialogs that ask what is missing; give "
                         "--store, --file, --csv"
                      << (import ? " and --range" : "") << " to run without a window\n";
            return 2;
        }
        app = std::make_unique<QApplication>(argc, argv);
        PgmcsvInstallDialogs();
        PgmtextInstallImportDialogs();
    }
    if (o.store < 1) {
        int store = 0;
        if (CPgmtextImportDialogs::Current().SelectStore(0, o.kind, &store) != 1) {
            std::cerr << "ecrtl40-csv: cancelled\n";
            return 1;
        }
        o.store = store;
    }
    STORE_EDB record{};
    if (CTL40edbStore().GetStoreFromStoreNo(o.store, &record) != 1)
        return fail("store " + std::to_string(o.store) + " is not in the database");
    const char* kindName = o.kind == 1 ? "KIV" : "register";
    if (o.file >= 0) {
        MODEL_EDB model{};
        if (!modelOf(record, o.kind, &model))
            return fail("store " + std::to_string(o.store) + " has no " + kindName + " model");
        const std::vector<int> files = offeredFiles(model, o.store, o.kind, import);
        bool offered = false;
        for (const int fileNo : files) offered = offered || fileNo == o.file;
        if (!offered)
            return fail(std::string(kindName) + " file " + std::to_string(o.file) +
                        " is not offered for " + o.command + " in store " +
                        std::to_string(o.store) + " (files: " + listed(files) + ")");
        // Both ways go through the store's maintenance copy of the file.
        char mainte[CPgmtextRegKivPgmFile::kPathSize] = {};
        const std::unique_ptr<CPgmtextRegKivPgmFile> programFiles =
            o.kind == 1 ? std::unique_ptr<CPgmtextRegKivPgmFile>(new CPgmtextKivPgmFile(o.store))
                        : std::unique_ptr<CPgmtextRegKivPgmFile>(new CPgmtextPgmFile(o.store));
        programFiles->CreateMainteFullPath(o.file, mainte);
        if (platform::files::targetTypeOf(mainte) != platform::files::FileType::File)
            return fail("store " + std::to_string(o.store) + " has no copy of " + kindName +
                        " file " + std::to_string(o.file) + ": " + mainte + " is missing");
        if (import && o.range == 0 && !hasBaseFields(model, o.store, o.kind, o.file))
            return fail(std::string(kindName) + " file " + std::to_string(o.file) +
                        " has no base fields; import it with --range all");
    }
    // The CSV reader takes its file's name as UTF-8 text; other bytes would
    // name another file.
    if (import && !o.csv.empty() &&
        platform::unicode::utf16ToUtf8(platform::unicode::utf8ToUtf16(o.csv)) != o.csv)
        return fail("cannot read " + o.csv + ": its name is not UTF-8 text; rename the file");
    // The import keeps the source's path in a buffer of the suite's size.
    if (import && o.csv.size() >= CPgmcsvImport::kPathSize)
        return fail("cannot read " + o.csv + ": the path is longer than " +
                    std::to_string(CPgmcsvImport::kPathSize - 1) + " characters");
    if (!import) {
        if (!o.csv.empty()) {
            // A link keeps leading to the file it names: that file is written.
            if (platform::files::typeOf(o.csv) == platform::files::FileType::Link &&
                platform::files::targetTypeOf(o.csv) == platform::files::FileType::File) {
                std::error_code ec;
                const std::filesystem::path target = std::filesystem::canonical(o.csv, ec);
                if (!ec) o.csv = target.string();
            }
            // Only a regular file is replaced: never a folder, a device or a pipe.
            if (!platform::files::mayReplace(o.csv)) {
                const auto type = platform::files::targetTypeOf(o.csv);
                return fail("cannot write " + o.csv + ": " +
                            (type == platform::files::FileType::Folder ? "it is a folder"
                             : type == platform::files::FileType::File
                                 ? "the file is read-only"
                                 : "it is not a regular file"));
            }
        }
        CPgmcsvExport job(o.file, o.kind);
        job.SetStoreNo(o.store);
        if (!o.csv.empty()) job.SetTargetFile(o.csv);
        if (job.ExportExecute() != 1) {
            std::cerr << "ecrtl40-csv: nothing exported\n";
            return 1;
        }
        std::cout << "exported " << kindName << " program file of store " << o.store << " to "
                  << job.GetWrittenFile() << "\n";
        return 0;
    }
    CPgmcsvImport job(o.file, o.store, nullptr, o.kind);
    if (!o.csv.empty()) job.SetSourceFile(o.csv);
    job.SetRange(o.range);
    if (job.ImportExecute() != 1) {
        if (job.GetLastMessage().empty()) std::cerr << "ecrtl40-csv: nothing imported\n";
        return 1;
    }
    std::cout << "imported " << (o.csv.empty() ? "the chosen file" : o.csv) << " into "
              << job.GetDestination() << " (" << (o.range == 0 ? "base fields" : "all fields")
              << ")\n";
    return 0;
}
