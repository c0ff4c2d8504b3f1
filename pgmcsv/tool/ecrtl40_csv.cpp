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
#include "pgmtext/ui/PgmtextImportDialogs.h"

#include "platform/codepage.h"
#include "tl40brc/CTL40edbStore.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct Options {
    std::string command;
    int store = -1;
    int kind = 0;
    int file = -1;
    std::string csv;
    int range = -1;
};

void usage() {
    std::cerr << "usage: ecrtl40-csv export|import [--store N] [--kind register|kiv] [--file N]\n"
                 "                    [--csv PATH] [--range all|base]\n";
}

bool parseNumber(const char* text, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 99999) return false;
    *out = static_cast<int>(value);
    return true;
}

bool parse(int argc, char** argv, Options* o) {
    if (argc < 2) return false;
    o->command = argv[1];
    if (o->command != "export" && o->command != "import") return false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--store") {
            if (!parseNumber(value, &o->store) || o->store < 1) return false;
        } else if (arg == "--file") {
            if (!parseNumber(value, &o->file)) return false;
        } else if (arg == "--kind") {
            if (std::strcmp(value, "register") == 0) {
                o->kind = 0;
            } else if (std::strcmp(value, "kiv") == 0) {
                o->kind = 1;
            } else {
                return false;
            }
        } else if (arg == "--csv") {
            o->csv = value;
        } else if (arg == "--range") {
            if (std::strcmp(value, "all") == 0) {
                o->range = 1;
            } else if (std::strcmp(value, "base") == 0) {
                o->range = 0;
            } else {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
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
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, &o)) {
        usage();
        return 2;
    }
    const bool import = o.command == "import";
    const bool complete = o.store > 0 && o.file >= 0 && !o.csv.empty() && (!import || o.range >= 0);
    ConsoleUi console;
    std::unique_ptr<QApplication> app;
    if (complete) {
        CPgmcsvUi::Install(&console);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        PgmcsvInstallDialogs();
        PgmtextInstallImportDialogs();
    }
    if (o.store < 1) {
        int store = 0;
        if (CPgmtextImportDialogs::Current().SelectStore(0, o.kind, &store) != 1) {
            std::cerr << "cancelled\n";
            return 1;
        }
        o.store = store;
    }
    STORE_EDB record{};
    if (CTL40edbStore().GetStoreFromStoreNo(o.store, &record) != 1) {
        std::cerr << "ecrtl40-csv: store " << o.store << " is not in the database\n";
        return 1;
    }
    const char* kindName = o.kind == 1 ? "KIV" : "register";
    if (!import) {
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
