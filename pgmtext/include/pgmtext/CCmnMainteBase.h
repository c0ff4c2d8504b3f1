#pragma once

// The program-item handles of one store: for each kind the store has
// (register, KIV) a handle bound to the store's model INI, its maintenance
// folder and its model's default folder.

#include "pgmtext/pgmtext_export.h"

#include "tl40brc/edb_records.h"
#include "uibase/CPgmHandle.h"

class PGMTEXT_API CCmnMainteBase {
public:
    // Both handles without paths; no store yet.
    CCmnMainteBase() = default;
    virtual ~CCmnMainteBase() = default;
    CCmnMainteBase(const CCmnMainteBase&) = default;
    CCmnMainteBase& operator=(const CCmnMainteBase&) = default;

    // Looks up the store and its two models and sets up a handle for each
    // model found. Returns 1 when the store has at least one model.
    virtual int Initialize(int storeNo);

    [[nodiscard]] CPgmHandle& GetKivPgmHandle() { return kivHandle_; }
    [[nodiscard]] CPgmHandle& GetRegPgmHandle() { return regHandle_; }
    [[nodiscard]] int HasKiv() const { return hasKiv_; }
    [[nodiscard]] int HasRegister() const { return hasRegister_; }

private:
    // The definition INI, the maintenance and the default folder of `kind`
    // (1 KIV, 0 register) into three buffers of 261 characters; 1 when
    // all three were found.
    int GetPathInfo(char* ini, char* mainte, char* defaults, int kind) const;

    int hasRegister_ = 0;
    int hasKiv_ = 0;
    STORE_EDB store_{};
    MODEL_EDB kivModel_{};
    MODEL_EDB regModel_{};
    CPgmHandle kivHandle_;
    CPgmHandle regHandle_;
};
