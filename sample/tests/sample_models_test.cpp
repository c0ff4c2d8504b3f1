// The sample models as the setup lays them out: each store's copy of the
// model INIs is found through CTL40iniReg, every DEFAULT program file agrees
// with its field definitions (record layout, widths, columns, value types),
// the program items lie inside their files, and the maintenance folders of
// both stores hold the defaults.

#include "SampleSetup.h"

#include "regcore/CTL40iniReg.h"
#include "regcore/aecrbs_paths.h"
#include "testsupport/Sandbox.h"
#include "tl40ini/CTL40iniRegKivFIELDINF.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "tl40ini/CTL40iniRegKivFILE_EXPORT.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"
#include "tl40ini/CTL40iniRegKivFILExxxx.h"
#include "tl40ini/CTL40iniRegKivPGMFILES.h"

#include "platform/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::Sandbox;

// Two fields pick the files: `kind` is the last argument of every CTL40ini reader, and
// `defaultFolder` maps kind 0 to the register folder and any other kind to the KIV folder.
// `folder` is the store subfolder that the model's INI copy and MAINTE folder go into.
struct Model {
    const char* name;
    int kind;
    const char* folder;  // "M001" or "O001"
};
// One register model and one KIV model. Every test loops over both, so a check that one kind of
// model fails shows up with the model name in its trace.
constexpr Model kModels[] = {{"TR301", 0, "M001"}, {"KV401", 1, "O001"}};

// The tests only read what the setup laid out, so one setup per suite is enough. No test may write
// into the sandbox, because the next test would see the change.
class SampleModelsTest : public ::testing::Test {
protected:
    // One laid-out installation for every test of the suite: the files are
    // only read.
    static void SetUpTestSuite() {
        // With default options, runSetup takes its prefix from the environment (ECRTL40_PREFIX)
        // and its sample folder from findSampleDir. The Sandbox is therefore built before the run,
        // and the run installs into it.
        sandbox_ = new Sandbox;
        std::ostringstream out, err;
        ASSERT_EQ(ecrsample::runSetup({}, out, err), 0) << err.str();
        // This drops any INI values cached during the setup, so the profile reads in the tests
        // load the files as they now lie on disk.
        platform::profile::clearCache();
    }
    static void TearDownTestSuite() {
        delete sandbox_;
        sandbox_ = nullptr;
    }

    // The database folder as the suite itself reports it. The return code is ignored, so a failed
    // lookup gives an empty path, and every comparison that uses it fails.
    static fs::path database() {
        char buffer[300] = {};
        AecrbsGetTL40DataBasePath(buffer);
        return buffer;
    }
    // The shipped DEFAULT program files of a model. The setup installs them from the sample's
    // register/kiv folders and copies them into each store's MAINTE folder.
    static fs::path defaultFolder(const Model& m) {
        return (m.kind == 0 ? sandbox_->registerDir() : sandbox_->kivDir()) / m.name / "DEFAULT";
    }
    // Builds the program file name from store 1's file list, with the extension chosen by whether
    // the file is a data file. For example, register file 40 is a data file and gives
    // "FILE040P.DAT", while file 11 gives "FILE011P.TXT".
    static std::string fileName(const Model& m, int fileNo) {
        char name[32];
        const bool data = CTL40iniRegKivFILEINF(m.name, 1, m.kind).IsDataFile(fileNo) == 1;
        std::snprintf(name, sizeof name, "FILE%03dP.%s", fileNo, data ? "DAT" : "TXT");
        return name;
    }
    // The model's program-file list of store 1, the same list seedMaintenance walks. An entry
    // whose lookup does not return 1 is skipped, so an unreadable entry shrinks the list instead
    // of adding file 0.
    static std::vector<int> programFiles(const Model& m) {
        const CTL40iniRegKivPGMFILES list(m.name, 1, m.kind);
        std::vector<int> files;
        for (int i = 0, n = list.GetValueCount(); i < n; ++i) {
            int fileNo = 0;
            if (list.GetValueFromIndex(i, &fileNo, nullptr) == 1) files.push_back(fileNo);
        }
        return files;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static Sandbox* sandbox_;
};

Sandbox* SampleModelsTest::sandbox_ = nullptr;

TEST_F(SampleModelsTest, StoreCopiesOfTheModelInisAreFoundThroughTheLocator) {
    for (int store : {1, 2}) {
        for (const Model& m : kModels) {
            SCOPED_TRACE(std::string(m.name) + " store " + std::to_string(store));
            char path[CTL40iniReg::kPathSize] = {};
            const CTL40iniReg reg(m.name, store, m.kind);
            ASSERT_EQ(reg.GetDbIniFilePath(path), 1) << path;
            char storeDir[8];
            std::snprintf(storeDir, sizeof storeDir, "S%03d", store);
            // The locator must find the store's own copy, not the installed model INI. For
            // example, store 2 with KV401 gives <database>/S002/O001/KV401.INI.
            EXPECT_EQ(fs::path(path),
                      database() / storeDir / m.folder / (std::string(m.name) + ".INI"));
            EXPECT_EQ(reg.GetDefaultIniFilePath(path, 0), 1);
            // The machine ID follows the kind: 1 for the register model and 2 for the KIV model.
            EXPECT_EQ(reg.GetMachineID(), m.kind == 0 ? 1 : 2);
            EXPECT_EQ(CTL40iniRegKivPGMFILES(m.name, store, m.kind).GetIniFilePath(),
                      (database() / storeDir / m.folder / (std::string(m.name) + ".INI")).string());

            // The caption INI lies beside the default model INI.
            const std::string caption = reg.GetKeyValueString("SYSTEM", "CAPTIONINI");
            // The caption INI name is relative to the model folder, the parent of DEFAULT, so it
            // is resolved there and not in the store.
            ASSERT_FALSE(caption.empty());
            EXPECT_TRUE(fs::is_regular_file(defaultFolder(m).parent_path() / caption));
        }
    }
    // The caption text is read straight from the installed register model. This shows that the
    // caption file came from the sample whole, and not just by name.
    const fs::path caption = sandbox_->registerDir() / "TR301" / "TR301CAP.INI";
    EXPECT_EQ(
        platform::profile::readString(caption.string(), "CAPTION_PGM_MENU_011", "ITEM_002_CAPTION"),
        "Clerk code");
}

// Every record line of every DEFAULT file is checked against the field
// definitions the program-definition component hands out.
TEST_F(SampleModelsTest, EveryDefaultFileAgreesWithItsFieldDefinitions) {
    for (const Model& m : kModels) {
        const auto files = programFiles(m);
        ASSERT_FALSE(files.empty()) << m.name;
        for (int fileNo : files) {
            const std::string name = fileName(m, fileNo);
            SCOPED_TRACE(std::string(m.name) + "/" + name);
            // File numbers are kept below 100 here; every later check in this loop assumes that.
            ASSERT_LT(fileNo, 100);
            const CTL40iniRegKivFILExxxx definition(m.name, 1, m.kind);
            const int count = definition.GetPGMFieldCnt(fileNo);
            ASSERT_GE(count, 1);
            std::vector<FIELD_INFO> fields(static_cast<std::size_t>(count));
            ASSERT_EQ(definition.GetPGMFileField(fileNo, fields.data(), count, 0), count);
            const CTL40iniRegKivFIELDINF ids(m.name, 1, m.kind);

            // The whole file is read at once and split by hand, so that bare LFs and a missing
            // final CR LF can be caught.
            const std::string text = Sandbox::readFile(defaultFolder(m) / name);
            ASSERT_FALSE(text.empty());
            std::size_t pos = 0;
            int record = 0;
            std::size_t numberWidth = 0, lineLength = 0;
            // Every line must end in CR LF, including the last one. A line with no CR LF after it
            // fails at once, and an LF without CR inside a line fails the next check.
            while (pos < text.size()) {
                const std::size_t eol = text.find("\r\n", pos);
                ASSERT_NE(eol, std::string::npos) << "line without CR LF at " << pos;
                const std::string line = text.substr(pos, eol - pos);
                ASSERT_EQ(line.find('\n'), std::string::npos);
                pos = eol + 2;
                // An optional header line starting "C"," may stand before the first record only.
                // It must end in a quote and does not count as a record.
                if (record == 0 && line.rfind("\"C\",\"", 0) == 0) {
                    EXPECT_EQ(line.back(), '"');
                    continue;
                }
                ++record;
                // The first record fixes the fixed-width layout for the file: the width of the
                // record number (5 digits in .DAT files, 6 in .TXT files) and the length every
                // later line must have.
                if (record == 1) {
                    numberWidth = line.find(',');
                    lineLength = line.size();
                    EXPECT_EQ(numberWidth, name.ends_with(".DAT") ? 5u : 6u);
                }
                ASSERT_EQ(line.size(), lineLength) << "record " << record;
                char number[16];
                // Record numbers count from 1 with leading zeros. For example, width 6 and record
                // 12 give "000012".
                std::snprintf(number, sizeof number, "%0*d", static_cast<int>(numberWidth), record);
                ASSERT_EQ(line.substr(0, numberWidth), number);

                // The values in column order, each in double quotes at its width.
                std::vector<std::string> values;
                // The line is split into ,"value" groups after the record number. For example,
                // 000001,"AB","07" gives AB and 07. A value cannot hold a quote, which is why text
                // fields reject '"'.
                for (std::size_t p = numberWidth; p < line.size();) {
                    ASSERT_EQ(line[p], ',');
                    ASSERT_EQ(line[p + 1], '"');
                    const std::size_t close = line.find('"', p + 2);
                    ASSERT_NE(close, std::string::npos);
                    values.push_back(line.substr(p + 2, close - p - 2));
                    p = close + 1;
                }
                // There must be one value per field, and each field's Column is a 1-based index
                // into the values.
                ASSERT_EQ(values.size(), fields.size()) << "record " << record;
                for (const FIELD_INFO& f : fields) {
                    ASSERT_LE(f.Column, static_cast<int>(values.size()));
                    const std::string& v = values[static_cast<std::size_t>(f.Column - 1)];
                    ASSERT_EQ(v.size(), static_cast<std::size_t>(f.Width))
                        << "field " << f.FieldId << " record " << record;
                    // Barcode fields may be padded with blanks even when their type allows only
                    // digits or hex letters.
                    const bool barcode = ids.IsBarCodeField(f.FieldId) == 1;
                    for (char c : v) {
                        const bool digit = c >= '0' && c <= '9';
                        const bool blankBarcode = barcode && c == ' ';
                        switch (f.Type) {
                            case kFieldText:
                                EXPECT_TRUE(c >= ' ' && c <= '~' && c != ',' && c != '"') << v;
                                break;
                            case kFieldDecimal:
                                EXPECT_TRUE(digit || blankBarcode) << v;
                                break;
                            case kFieldUpperHex:
                                EXPECT_TRUE(digit || (c >= 'A' && c <= 'F') || blankBarcode) << v;
                                break;
                            default:  // bit and lower-case masked hexadecimal
                                EXPECT_TRUE(digit || (c >= 'a' && c <= 'f') || blankBarcode) << v;
                        }
                    }
                }
            }
            // A DEFAULT file must hold at least one record besides any header.
            EXPECT_GE(record, 1);

            // Program items lie inside the file and name valid fields.
            const std::string ini =
                (defaultFolder(m).parent_path() / (std::string(m.name) + ".INI")).string();
            // Items live in the model INI section FILEnnnn with four digits: file 12 gives
            // FILE0012. A missing ITEMCNT counts as zero items.
            char section[16];
            std::snprintf(section, sizeof section, "FILE%04d", fileNo);
            const int items =
                std::stoi(platform::profile::readString(ini, section, "ITEMCNT").value_or("0"));
            for (int i = 1; i <= items; ++i) {
                char key[16];
                std::snprintf(key, sizeof key, "I%03d", i);
                const auto item = platform::profile::readString(ini, section, key);
                ASSERT_TRUE(item) << key;
                // An item reads field,first record,record count,per-record flag,type. For example,
                // "1,1,1,0,3" is field 1, record 1, one record, flag 0, type 3.
                int field = 0, first = 0, n = 0, perRecord = 0, type = 0;
                ASSERT_EQ(std::sscanf(item->c_str(), "%d,%d,%d,%d,%d", &field, &first, &n,
                                      &perRecord, &type),
                          5)
                    << key;
                std::snprintf(key, sizeof key, "F%03d", field);
                EXPECT_TRUE(platform::profile::readString(ini, section, key)) << *item;
                EXPECT_GE(first, 1);
                // The item's records must lie inside the file. For example, first 3 with n 5 needs
                // at least 7 records.
                EXPECT_LE(first + n - 1, record) << *item;
                // An item that spans more than one record must have the per-record flag set.
                EXPECT_TRUE(perRecord == 1 || n == 1) << *item;
                EXPECT_TRUE(type >= 0 && type <= 3) << *item;
            }
        }
    }
}

TEST_F(SampleModelsTest, RegisterModelHoldsTheProgramsTheSettingsProgramsEdit) {
    const std::string ini = (sandbox_->registerDir() / "TR301" / "TR301.INI").string();
    // These are the expected ITEMCNT values of the settings files of TR301, keyed by file number.
    const std::map<int, int> itemCounts = {{5, 13}, {6, 6}, {10, 17}, {11, 7}, {12, 52}, {36, 1}};
    for (const auto& [fileNo, items] : itemCounts) {
        char section[16];
        std::snprintf(section, sizeof section, "FILE%04d", fileNo);
        EXPECT_EQ(platform::profile::readString(ini, section, "ITEMCNT"), std::to_string(items))
            << section;
    }
    EXPECT_EQ(platform::profile::readString(ini, "FILE0012", "I001L"), "3,2");
    EXPECT_EQ(platform::profile::readString(ini, "FILE0012", "I003L"), "50,0,90");
    EXPECT_EQ(platform::profile::readString(ini, "FILE0012", "I025L"), "50,0,90");
    EXPECT_EQ(platform::profile::readString(ini, "FILE0036", "I001"), "1,1,1,0,3");
    EXPECT_EQ(platform::profile::readString(ini, "FILE0036", "F001"), "1,3601,12,5");

    const Model& reg = kModels[0];
    // Counts CR LF lines and takes one away when the file starts with a "C" header line. For
    // example, a header plus 20 records gives 21 lines and a count of 20.
    const auto recordCount = [&](int fileNo) {
        const std::string text = Sandbox::readFile(defaultFolder(reg) / fileName(reg, fileNo));
        std::size_t lines = 0;
        for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
        return lines - (text.rfind("\"C\"", 0) == 0 ? 1 : 0);
    };
    EXPECT_EQ(recordCount(21), 20000u);
    EXPECT_EQ(recordCount(11), 20u);
    // File 40 of the register model is a data file, so its name ends in .DAT.
    EXPECT_EQ(fileName(reg, 40), "FILE040P.DAT");
    EXPECT_EQ(CTL40iniRegKivFIELDINF("TR301", 1, 0).IsBarCodeField(2006), 1);

    // The department file: every kind of field, a barcode and a fixed field.
    const CTL40iniFILExxxx definition("TR301", 1, 0);
    // Department file 20 has seven fields. Counting the fields by type must give five distinct
    // types, so every type checked in the loop above occurs at least once.
    FIELD_INFO fields[7];
    ASSERT_EQ(definition.GetPGMFileField(20, fields, 7, 1), 7);
    std::map<int, int> types;
    for (const FIELD_INFO& f : fields) ++types[f.Type];
    EXPECT_EQ(types.size(), 5u);
    EXPECT_EQ(fields[0].Editable, 0);
    EXPECT_STREQ(fields[1].Name, "Dept name");  // FIELD_TITLES for the editor

    // Export and import lists name files of the model; the KIV model has base fields.
    for (const Model& m : kModels) {
        const auto files = programFiles(m);
        const CTL40iniRegKivFILE_EXPORT exports(m.name, 1, m.kind);
        ASSERT_GE(exports.GetValueCount(), 1);
        for (int i = 0; i < exports.GetValueCount(); ++i) {
            int fileNo = 0;
            ASSERT_EQ(exports.GetValueFromIndex(i, &fileNo), 1);
            EXPECT_NE(std::find(files.begin(), files.end(), fileNo), files.end()) << fileNo;
        }
        const CTL40iniRegKivFILE_IMPORT imports(m.name, 1, m.kind);
        for (int i = 0; i < imports.GetFileValueCount(); ++i) {
            int fileNo = 0;
            ASSERT_EQ(imports.GetFileValueFromIndex(i, &fileNo), 1);
            EXPECT_NE(std::find(files.begin(), files.end(), fileNo), files.end()) << fileNo;
        }
    }
    EXPECT_EQ(CTL40iniRegKivFILE_IMPORT("KV401", 1, 1).IsBaseField(201), 1);
}

// Every program file in both stores' MAINTE folders must match its DEFAULT byte for byte. After a
// fresh setup nothing was kept from earlier, so each copy comes straight from the default.
TEST_F(SampleModelsTest, BothStoresMaintenanceFoldersHoldTheDefaults) {
    for (const Model& m : kModels) {
        for (int fileNo : programFiles(m)) {
            const std::string name = fileName(m, fileNo);
            const std::string expected = Sandbox::readFile(defaultFolder(m) / name);
            for (const char* store : {"S001", "S002"}) {
                EXPECT_EQ(Sandbox::readFile(database() / store / m.folder / "MAINTE" / name),
                          expected)
                    << store << "/" << name;
            }
        }
    }
}

}  // namespace
