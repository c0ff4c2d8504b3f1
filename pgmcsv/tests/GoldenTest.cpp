// Golden files of the conversion: each input in golden/ is converted with
// the field definitions of its program file; the result (the record lines,
// or the one error text) is compared with the ".out" file beside it. Set
// ECRTL40_UPDATE_GOLDEN=1 to write the ".out" files anew.

#include "CsvFixture.h"

#include "pgmtext/CPgmtextPgmFileRW.h"
#include "platform/codepage.h"
#include "tl40ini/CTL40iniRegKivFILE_IMPORT.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace pgmcsvtest;

class Golden : public CsvTest {
protected:
    CPgmcsvConverter::Definitions definitionsOf(const ProgramFile& f) {
        CPgmcsvConverter::Definitions defs;
        CPgmtextPgmFileRW file(mainte(f).c_str());
        EXPECT_EQ(file.ReadPgmFile(), 1);
        defs.numberWidth = file.GetRecordNumberWidth();
        const CTL40iniRegKivFILE_IMPORT import(f.kind == 1 ? "KV401" : "TR301", 1, f.kind);
        int i = 0;
        for (const FIELD_INFO& field : fieldsOf(f)) {
            if (import.IsBaseField(field.FieldId) == 1) defs.base.push_back(i);
            defs.fields.push_back({field.Width, field.Type, field.Name});
            ++i;
        }
        return defs;
    }
};

TEST_F(Golden, EachConversion) {
    platform::codepage::setSystemCodePage(1252);
    const ProgramFile departments{0, 20, "FILE020P.TXT"};
    const ProgramFile menu{1, 2, "FILE002P.TXT"};
    const struct {
        const char* input;
        ProgramFile file;
    } cases[] = {
        {"departments_spreadsheet", departments},
        {"departments_exponent", departments},
        {"departments_hexcase", departments},
        {"departments_ragged", departments},
        {"menu_base_only", menu},
        {"menu_utf16", menu},
        {"menu_utf8_bom", menu},
    };
    const bool update = std::getenv("ECRTL40_UPDATE_GOLDEN") != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const fs::path input = fs::path(ECRTL40_GOLDEN_DIR) / (std::string(c.input) + ".csv");
        const fs::path golden = fs::path(ECRTL40_GOLDEN_DIR) / (std::string(c.input) + ".out");
        CPgmcsvConverter converter;
        converter.SetDefinitions(definitionsOf(c.file));
        std::string out;
        if (converter.ConvertToText(input.c_str(), &out) != 1) {
            out = "ERROR: " + converter.GetErrorText() + "\n";
        }
        if (update) Sandbox::writeFile(golden, out);
        EXPECT_EQ(out, Sandbox::readFile(golden));
    }
}

}  // namespace
