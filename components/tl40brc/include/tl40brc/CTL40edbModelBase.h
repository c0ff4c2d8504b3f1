#pragma once

// Looks up models in one model table of the system folder; the subclasses
// name the table ("REGMODEL" for register models, "KIVMODEL" for KIV models).

#include "tl40brc/edb_records.h"
#include "tl40brc/tl40brc_export.h"

#include <string>

class TL40BRC_API CTL40edbModelBase {
public:
    virtual ~CTL40edbModelBase() = default;

    // Forgets the model found last; called after construction by the users
    // of the lookup, and harmless to call again.
    void InitMemberVariable();

    // Fills `model` from the first row whose "ModelNo" is `modelNo` and
    // returns 1. The model name is a folder name: a row whose
    // "ModelIndentName" is empty, longer than 75 characters or not a plain
    // folder name (separators, "." or "..") is refused, so that no caller
    // builds a path from it. Returns 0 and leaves `model` zeroed when the
    // number is below 1, the table cannot be read, or no usable row exists;
    // 0 without touching anything for a null record.
    int GetModelFromModelNo(int modelNo, MODEL_EDB* model);

    // The model found by the last successful lookup (zeroed before that).
    [[nodiscard]] const MODEL_EDB& LastModel() const { return m_lastModel; }
    [[nodiscard]] const std::string& TableName() const { return m_table; }

protected:
    explicit CTL40edbModelBase(const char* table);

private:
    std::string m_table;
    MODEL_EDB m_lastModel{};
};
