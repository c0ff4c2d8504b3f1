#include "pgmedit/EditCommit.h"

#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/FieldRules.h"

namespace pgmedit {

std::string committedText(const CPgmeditDoc& doc, int record, int field, std::string text,
                          bool barcodeRule) {
    const int type = doc.GetFieldType(field);
    const int width = doc.GetFieldWidth(field);
    if (isDecimalType(type)) {
        doc.FitDecimalToWidth(text, field);
    } else if (isTextType(type)) {
        doc.FitTextToWidth(text, field);
    } else if (text.size() > static_cast<std::size_t>(width)) {
        // Its first `width` bytes, a split double-byte character as a blank.
        text = storedValue(text, 2, width);
    }
    // Blanks become E before the merge, which would read them as 0.
    if (barcodeRule && doc.IsBarCodeField(field)) fillBarcode(text, width);
    doc.MergeMaskedDigits(record, field, text);
    return text;
}

}  // namespace pgmedit
