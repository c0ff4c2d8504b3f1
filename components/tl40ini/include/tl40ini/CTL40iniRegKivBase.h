#pragma once

// What every program-definition object shares: which model INI it reads and
// for which kind (0 register, 1 KIV). Objects are made for one question and
// dropped; the INI itself is parsed once and cached by platform::profile.
//
// Two ways to build one:
//   (model, store, kind)  the store's copy of the model INI, located (and
//                         brought up to date) by CTL40iniReg; store 0 or less
//                         means the shipped default;
//   (text, kind)          `text` is a model name when it is a plain folder
//                         name without a dot, and then means (text, 0, kind);
//                         otherwise it is the path of a model INI.
// A model that cannot be located leaves the path empty: every question then
// gets its "none" answer (0, empty), never a crash.

#include "tl40ini/tl40ini_export.h"

#include <string>

class TL40INI_API CTL40iniRegKivBase {
public:
    CTL40iniRegKivBase(const char* model, int store, int kind);
    CTL40iniRegKivBase(const char* modelOrPath, int kind);
    virtual ~CTL40iniRegKivBase() = default;

    // The model INI this object reads (empty when none could be located).
    [[nodiscard]] const std::string& GetIniFilePath() const { return iniPath_; }
    [[nodiscard]] int GetKind() const { return kind_; }

protected:
    std::string iniPath_;
    int kind_ = 0;
};

// Declares the register (kind 0) and KIV (kind 1) variants of a family.
// Both only fix the kind; every operation lives in the family's base.
// The store constructor takes all three arguments, so that two arguments
// always mean (model or path, kind), as in CTL40iniFILEINF(model, 0).
#define TL40INI_DECLARE_VARIANTS(Base, Reg, Kiv)                                         \
    class TL40INI_API Reg : public Base {                                                \
    public:                                                                              \
        Reg(const char* model, int store, int kind) : Base(model, store, kind) {}        \
        explicit Reg(const char* modelOrPath, int kind = 0) : Base(modelOrPath, kind) {} \
    };                                                                                   \
    class TL40INI_API Kiv : public Base {                                                \
    public:                                                                              \
        Kiv(const char* model, int store, int kind) : Base(model, store, kind) {}        \
        explicit Kiv(const char* modelOrPath, int kind = 1) : Base(modelOrPath, kind) {} \
    };
