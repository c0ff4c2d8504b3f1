/*
 * Shared fixture for the CSV tests. CsvTest builds on StoreTest's sample store and installs a
 * RecordingUi, so every message is kept in a vector and every file or number question returns 0.
 * TearDown uninstalls that UI and clears the import fault hook, so no test's hook reaches the next
 * test. A test picks a ProgramFile from sampleFiles() and calls exportTo or importFrom; each runs
 * one CPgmcsvExport or CPgmcsvImport job against the given CSV path and returns its result. mainte
 * locates the file's maintenance copy, and fieldsOf lists its field definitions.
 */
#pragma once

// The sample installation with every program file of store 1, and helpers
// to export, damage and import them.

#include "pgmcsv/CPgmcsvConverter.h"
#include "pgmcsv/CPgmcsvExport.h"
#include "pgmcsv/CPgmcsvImport.h"
#include "pgmcsv/CPgmcsvUi.h"

#include "pgmtext/PgmtextImportFaults.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include "StoreFixture.h"

#include <string>
#include <vector>

namespace pgmcsvtest {

using testsupport::Sandbox;
namespace fs = std::filesystem;

// Every message is recorded; every question is cancelled.
struct RecordingUi final : CPgmcsvUi {
    // Texts given to Message, oldest first; tests clear the vector themselves before each step
    // whose messages they count.
    std::vector<std::string> messages;
    // The out-parameter is never written, so a job that reaches this question gets 0 and no
    // selection.
    int SelectProgramFile(int, int, int, int*) override { return 0; }
    int SaveFileName(const std::string&, const std::string&, std::string*) override { return 0; }
    int OpenFileName(const std::string&, std::string*) override { return 0; }
    void Message(const std::string& text, const std::string&) override { messages.push_back(text); }
};

// Kind 1 selects the KV401 side (kivMainte and the KV401 settings) and any other value the TR301
// side; fileNo is the number the jobs take, and name is the file's name in its maintenance folder.
struct ProgramFile {
    int kind;
    int fileNo;
    const char* name;
};

// Every program file of the sample store.
inline const std::vector<ProgramFile>& sampleFiles() {
    // Built on the first call and shared afterwards; the nine kind-0 entries and three kind-1
    // entries are exactly what the round-trip tests iterate.
    static const std::vector<ProgramFile> files = {
        {0, 5, "FILE005P.TXT"},  {0, 6, "FILE006P.TXT"},  {0, 10, "FILE010P.TXT"},
        {0, 11, "FILE011P.TXT"}, {0, 12, "FILE012P.TXT"}, {0, 20, "FILE020P.TXT"},
        {0, 21, "FILE021P.TXT"}, {0, 36, "FILE036P.TXT"}, {0, 40, "FILE040P.DAT"},
        {1, 1, "FILE001P.TXT"},  {1, 2, "FILE002P.TXT"},  {1, 3, "FILE003P.TXT"},
    };
    return files;
}

class CsvTest : public pgmtexttest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Installed after StoreTest::SetUp; ui is a member, so it outlives every job a test
        // creates.
        CPgmcsvUi::Install(&ui);
    }
    void TearDown() override {
        CPgmcsvUi::Install(nullptr);
        // Clearing the hook means a test that injects failures cannot disturb later imports.
        PgmtextSetImportFaultHook(nullptr);
    }

    [[nodiscard]] fs::path mainte(const ProgramFile& f) const {
        // For example, {0, 20, "FILE020P.TXT"} gives regMainte(1) / FILE020P.TXT.
        return (f.kind == 1 ? kivMainte(1) : regMainte(1)) / f.name;
    }

    int exportTo(const ProgramFile& f, const fs::path& csv) {
        // The target is set before ExportExecute runs, so the job never asks the UI for a name;
        // callers expect 1 on success and 0 on failure.
        CPgmcsvExport job(f.fileNo, f.kind);
        job.SetTargetFile(csv.string());
        return job.ExportExecute();
    }

    int importFrom(const ProgramFile& f, const fs::path& csv, int range = 1) {
        // The file number and kind come from f; the source and range are set before ImportExecute,
        // and callers pass range 0 only for a CSV file that holds just the base fields.
        CPgmcsvImport job(f.fileNo, 1, nullptr, f.kind);
        job.SetSourceFile(csv.string());
        job.SetRange(range);
        return job.ImportExecute();
    }

    // The field definitions of a file, as the import takes them.
    static std::vector<FIELD_INFO> fieldsOf(const ProgramFile& f) {
        // The settings section follows the kind the same way mainte does: KV401 for kind 1,
        // otherwise TR301.
        const CTL40iniRegKivFILExxxx files(f.kind == 1 ? "KV401" : "TR301", 1, f.kind);
        // Sized first by the field count, then cut to the number GetPGMFileField reports it
        // filled.
        std::vector<FIELD_INFO> fields(static_cast<std::size_t>(files.GetPGMFieldCnt(f.fileNo)));
        fields.resize(static_cast<std::size_t>(
            files.GetPGMFileField(f.fileNo, fields.data(), static_cast<int>(fields.size()), 0)));
        return fields;
    }

    // One recorder per test, installed in SetUp and removed in TearDown.
    RecordingUi ui;
};

}  // namespace pgmcsvtest
