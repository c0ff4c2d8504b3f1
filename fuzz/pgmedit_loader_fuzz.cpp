// Fuzzes the editor's loader and field access: any bytes, opened as a
// program file with field definitions taken from the input's first bytes,
// must load or be refused without a crash; reading every field and writing
// every field of the first records must never change the block's length or
// any byte outside the written values' record lines.

#include "pgmedit/CPgmeditDoc.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class Definitions : public pgmedit::FieldDefinitions {
public:
    explicit Definitions(std::vector<FIELD_INFO> fields) : fields_(std::move(fields)) {}
    int fieldCount() override { return static_cast<int>(fields_.size()); }
    int readFields(FIELD_INFO* out, int size) override {
        int n = 0;
        for (; n < size && n < fieldCount(); ++n) out[n] = fields_[static_cast<std::size_t>(n)];
        return n;
    }
    void adjustBitFields(FIELD_INFO*, int) override {}
    bool isBarCodeField(int id) override { return id % 5 == 0; }

private:
    std::vector<FIELD_INFO> fields_;
};

const std::string& scratchFile() {
    static const std::string path = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "pgmedit-fuzz-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        return dir + "/FILE001P.TXT";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    // Byte 0: field count; then two bytes per field: width and type.
    const int count = data[0] % 12 + 1;
    if (size < std::size_t(1 + 2 * count)) return 0;
    std::vector<FIELD_INFO> fields;
    for (int f = 0; f < count; ++f) {
        FIELD_INFO info{};
        info.Column = f + 1;
        info.FieldId = f + 1;
        info.Width = data[1 + 2 * f] % 40;
        info.Type = data[2 + 2 * f] % 7;
        std::snprintf(info.Mask, sizeof info.Mask, "%s", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
        fields.push_back(info);
    }
    const std::size_t offset = std::size_t(1 + 2 * count);
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + offset), std::streamsize(size - offset));
    }

    pgmedit::SilentReporter reporter;
    CPgmeditDoc doc(std::make_unique<Definitions>(std::move(fields)), reporter);
    doc.SetComment(pgmedit::ReadCommentLine(scratchFile()));
    if (!doc.OnOpenDocument(scratchFile())) return 0;

    const std::string before(doc.GetBlock());
    std::string text;
    const int records = std::min(doc.GetRecordCount(), 8);
    for (int r = 0; r < records; ++r) {
        for (int f = 0; f < doc.GetFieldCount(); ++f) {
            doc.GetFieldText(r, f, text);
            std::string value = "A,\"\r\n\x82" + text;
            doc.MergeMaskedDigits(r, f, value);
            doc.SetFieldText(r, f, value);
        }
    }
    if (doc.GetBlock().size() != before.size()) std::abort();
    // Nothing before the first record or after the written records moved.
    const auto& g = doc.GetGeometry();
    const std::size_t end = g.firstRecordOffset + std::size_t(records) * g.recordLength;
    const std::string_view after = doc.GetBlock();
    const std::string_view old = before;
    if (after.substr(0, g.firstRecordOffset) != old.substr(0, g.firstRecordOffset)) std::abort();
    if (end < old.size() && after.substr(end) != old.substr(end)) std::abort();
    return 0;
}
