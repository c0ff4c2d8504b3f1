// Golden files: a model INI beside the dump of every answer the program
// definition gives for it, so that a change of the reader shows as a diff.
// ECR_UPDATE_GOLDEN=1 rewrites the expected files (review the diff).

#include "tl40ini/CTL40iniRegKivFIELDINF.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

// A macro gives the folder that holds each golden INI and its .expected dump.
const fs::path kGolden = TL40INI_GOLDEN_DIR;

// Asks for exactly the count the definition reports, with at least one record of storage. With
// adjust set, ChgBitInfoAttribute runs over the filled records. Each field prints on one line,
// with its barcode flag taken from a fresh CTL40iniFIELDINF.
std::string dumpFields(const char* ini, int fileNo, int forEditor, bool adjust) {
    const CTL40iniFILExxxx definition(ini);
    const int count = definition.GetPGMFieldCnt(fileNo);
    std::vector<FIELD_INFO> fields(static_cast<std::size_t>(std::max(count, 1)));
    // When count is 0 the call answers 0, as the size-0 case in the field tests shows, so an
    // undescribed file prints no field lines.
    const int filled = definition.GetPGMFileField(fileNo, fields.data(), count, forEditor);
    if (adjust) definition.ChgBitInfoAttribute(fileNo, fields.data(), filled);
    std::ostringstream out;
    for (int i = 0; i < filled; ++i) {
        const FIELD_INFO& f = fields[static_cast<std::size_t>(i)];
        out << "    column " << f.Column << " id " << f.FieldId << " width " << f.Width << " type "
            << f.Type << " editable " << f.Editable << " barcode "
            << CTL40iniFIELDINF(ini).IsBarCodeField(f.FieldId) << " name \"" << f.Name
            << "\" mask \"" << f.Mask << "\"\n";
    }
    return out.str();
}

// Dumps the model's answers in a fixed order: program files with titles, export and import lists
// and folders, base-field flags, then per-file data flags, counts and fields.
std::string dump(const char* ini) {
    std::ostringstream out;
    const CTL40iniPGMFILES list(ini);
    out << "program files " << list.GetValueCount() << '\n';
    for (int i = 0; i < list.GetValueCount(); ++i) {
        int fileNo = 0;
        char title[CTL40iniPGMFILES::kTitleSize] = {};
        list.GetValueFromIndex(i, &fileNo, title);
        out << "  " << fileNo << " \"" << title << "\"\n";
    }
    const CTL40iniFILE_EXPORT exports(ini);
    out << "export files";
    // Walks indexes until GetValueFromIndex stops answering 1, so the dump needs no separate count
    // call.
    for (int i = 0, fileNo = 0; exports.GetValueFromIndex(i, &fileNo) == 1; ++i)
        out << ' ' << fileNo;
    char folder[CTL40iniFILE_EXPORT::kFolderSize] = {};
    const int hasExport = exports.GetExportPath(folder);
    out << "\nexport folder " << hasExport << " \"" << folder << "\"\n";
    const CTL40iniFILE_IMPORT imports(ini);
    out << "import files";
    for (int i = 0, fileNo = 0; imports.GetFileValueFromIndex(i, &fileNo) == 1; ++i)
        out << ' ' << fileNo;
    const int hasImport = imports.GetImportPath(folder);
    out << "\nimport folder " << hasImport << " \"" << folder << "\"\n";
    out << "base fields";
    for (int id : {101, 201, 202}) out << ' ' << id << '=' << imports.IsBaseField(id);
    out << '\n';
    // A fixed set of file numbers, each dumped twice: first with its own captions and masks as
    // read, then with editor titles and bit masks adjusted.
    for (int fileNo : {0, 1, 2, 3, 9}) {
        out << "file " << fileNo << " data " << CTL40iniFILEINF(ini).IsDataFile(fileNo)
            << " fields " << CTL40iniFILExxxx(ini).GetPGMFieldCnt(fileNo) << '\n';
        out << "  own captions\n" << dumpFields(ini, fileNo, 0, false);
        out << "  editor, bits adjusted\n" << dumpFields(ini, fileNo, 1, true);
    }
    return out.str();
}

class GoldenTest : public testsupport::SandboxTest,
                   public ::testing::WithParamInterface<const char*> {};

// The golden INI is copied into the sandbox so the readers never open the golden folder. When
// ECR_UPDATE_GOLDEN starts with '1', the expected file is rewritten before the comparison, which
// then passes.
TEST_P(GoldenTest, AnswersMatchTheExpectedDump) {
    const std::string name = GetParam();
    const fs::path ini = sandbox.root() / (name + ".INI");
    fs::copy_file(kGolden / (name + ".INI"), ini);
    const std::string got = dump(ini.c_str());
    const fs::path expected = kGolden / (name + ".expected");
    if (const char* update = std::getenv("ECR_UPDATE_GOLDEN"); update && *update == '1')
        Sandbox::writeFile(expected, got);
    EXPECT_EQ(got, Sandbox::readFile(expected));
}

INSTANTIATE_TEST_SUITE_P(ModelIni, GoldenTest, ::testing::Values("damaged"));

}  // namespace
