#pragma once

// What the in-place editor stores: the editor's text fitted to the field
// width by type, merged through the field's mask, and for a barcode field
// with every blank and the missing padding turned into "E". Enter, Up, Down,
// a click elsewhere, the focus coming back and a save all store through it,
// so each of them stores the same value for the same text.

#include <string>

class CPgmeditDoc;

namespace pgmedit {

// `barcodeRule`: apply the "E" rule when the field is a barcode field.
[[nodiscard]] std::string committedText(const CPgmeditDoc& doc, int record, int field,
                                        std::string text, bool barcodeRule);

}  // namespace pgmedit
