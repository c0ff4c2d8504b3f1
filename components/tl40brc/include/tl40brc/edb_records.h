#pragma once

// Records of the store database as the tools see them. Text fields are
// zero-terminated system code page text; every copy into them is bounded and
// cut on a character boundary of the system code page (no lone lead byte).
// How the fields are filled from the table files: docs/store-records.md.

// Size of the text fields, terminator included (75 characters of text).
constexpr int kEdbNameSize = 76;

// One store: a row of the table "STORE" (database folder).
struct STORE_EDB {
    int StoreNo;                   // "StoreNo"
    char StoreName[kEdbNameSize];  // "StoreName", cut to 75 characters
    int RegModelNo;                // "RegModelNo", 0 when empty
    int KivModelNo;                // "KivModelNo", 0 when empty
};

// One register or KIV model: a row of "REGMODEL" or "KIVMODEL" (system folder).
struct MODEL_EDB {
    int ModelNo;                         // "ModelNo"
    char ModelName[kEdbNameSize];        // "ModelIndentName": the model's folder name
    char MachineTypeName[kEdbNameSize];  // "ModelViewName": shown to the user, cut to 75
};
