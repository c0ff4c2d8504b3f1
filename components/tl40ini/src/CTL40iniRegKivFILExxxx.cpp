/*
 * Copies a program file's parsed field definitions into caller-owned FIELD_INFO arrays and
 * normalises bit-field masks in them. Counts and fields come from fields() of the cached
 * definition, already validated and in column order. ChgBitInfoAttribute works only on the
 * caller's array and never reads the INI.
 */
#include "tl40ini/CTL40iniRegKivFILExxxx.h"

#include "CharBoundary.h"
#include "Definition.h"

#include <algorithm>
#include <cstring>

int CTL40iniRegKivFILExxxx::GetPGMFieldCnt(int fileNo) const {
    const auto definition = tl40ini::definitionFor(iniPath_);
    const auto* fields = definition->fields(fileNo);
    return fields != nullptr ? static_cast<int>(fields->size()) : 0;
}

int CTL40iniRegKivFILExxxx::GetPGMFileField(int fileNo, FIELD_INFO* fields, int size,
                                            int forEditor) const {
    if (fields == nullptr || size < 1) return 0;
    const auto definition = tl40ini::definitionFor(iniPath_);
    const auto* defs = definition->fields(fileNo);
    if (defs == nullptr) return 0;
    // Copies no more than the caller has room for: with 5 fields and size 3, the first three
    // columns are filled and 3 is returned.
    const int count = std::min(size, static_cast<int>(defs->size()));
    for (int i = 0; i < count; ++i) {
        const tl40ini::FieldDef& def = (*defs)[static_cast<std::size_t>(i)];
        FIELD_INFO& out = fields[i];
        // Zeroing first terminates Mask, because the memcpy below writes only the mask bytes.
        std::memset(&out, 0, sizeof out);
        out.Column = def.column;
        out.FieldId = def.id;
        out.Width = def.width;
        out.Type = def.type;
        out.Editable = def.editable;
        // The editor gets the FIELD_TITLES caption only when one exists; an empty title falls back
        // to the file's own caption.
        const std::string& name = forEditor != 0 && !def.title.empty() ? def.title : def.caption;
        tl40ini::copyCut(name, out.Name, sizeof out.Name);
        // Masks are hexadecimal digits (one byte each), so a plain bounded copy.
        const std::size_t maskLength = std::min(def.mask.size(), sizeof out.Mask - 1);
        std::memcpy(out.Mask, def.mask.data(), maskLength);
    }
    return count;
}

void CTL40iniRegKivFILExxxx::ChgBitInfoAttribute(int /*fileNo*/, FIELD_INFO* fields,
                                                 int count) const {
    if (fields == nullptr || count < 1) return;
    for (int i = 0; i < count; ++i) {
        FIELD_INFO& field = fields[i];
        if (field.Type != kFieldBit) continue;
        // The array may come from anywhere: never trust its width or terminator.
        const std::size_t width =
            static_cast<std::size_t>(std::clamp(field.Width, 0, kFieldMaskSize - 1));
        // Example: Width 4 with Mask "A" becomes "afff", since the A is lowered and the missing
        // positions allow every bit. The terminator at Mask[width] stays inside the array because
        // width is clamped.
        const std::size_t length = strnlen(field.Mask, kFieldMaskSize - 1);
        for (std::size_t p = 0; p < width; ++p) {
            char& c = field.Mask[p];
            if (p >= length)
                c = 'f';  // no digit: every bit may be changed
            else if (c >= 'A' && c <= 'F')
                c = static_cast<char>(c - 'A' + 'a');
            else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                c = '0';
        }
        field.Mask[width] = '\0';
    }
}
