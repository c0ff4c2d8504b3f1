#pragma once

// The active branch, store and register of this user, the number formats of
// branches, stores, registers and models, and the user mode of the
// installation. The class has no data; create an instance where needed.
//
// User modes: 0 retail register ("CRDS_MODE_RETREG"), 1 professional
// ("CRDS_MODE_PRO"), 2 simple ("CRDS_MODE_SIMPLE"). Any other "USERMODE"
// value counts as 0. Only mode 1 takes the active numbers from the registry;
// every other mode works on branch 999, store 1, register 999.

#include "regcore/regcore_export.h"

#include <cstddef>

class REGCORE_API CUserNo {
public:
    // Branch, store and register of the fixed modes.
    static constexpr int kFixedBranch = 999;
    static constexpr int kFixedStore = 1;
    static constexpr int kFixedRegister = 999;

    // The three active numbers (null outputs are skipped). Result 1, 0 only
    // when the registry read reports failure.
    int GetActiveUser(int* branch, int* store, int* reg);
    int GetActiveBranchNo(int* branch);
    int GetActiveStoreNo(int* store);
    int GetActiveRegisterNo(int* reg);
    // Writes the three numbers as "%03d" (branch, store, register, stopping at
    // the first failure); 1 when all three were written. Numbers outside
    // 0..999 do not fit the stored three digits: 0 and nothing is written.
    int SetActiveUser(int branch, int store, int reg);

    // The user mode, 0 to 2.
    [[nodiscard]] int GetUserMode();
    int GetUserMode(unsigned long* mode);
    // The display name of the user mode (language file, section "regcore");
    // empty when the text is unknown. The buffer must hold the text (at most
    // 1023 characters and a terminator).
    int GetUserMode(char* name);
    // The same into a buffer of `size` bytes, cut to fit.
    int GetUserMode(char* name, std::size_t size);

    // "%03d" (and "%d" for the scan number). A buffer of 12 characters holds
    // any number; the sized forms cut to fit.
    void ConvBranchNoToString(int number, char* out);
    void ConvStoreNoToString(int number, char* out);
    void ConvRegisterNoToString(int number, char* out);
    void ConvModelNoToString(int number, char* out);
    void ConvRegScanNoToString(int number, char* out);
    void ConvBranchNoToString(int number, char* out, std::size_t size);
    void ConvStoreNoToString(int number, char* out, std::size_t size);
    void ConvRegisterNoToString(int number, char* out, std::size_t size);
    void ConvModelNoToString(int number, char* out, std::size_t size);
    void ConvRegScanNoToString(int number, char* out, std::size_t size);

    // Leading decimal digits like atoi; 0 when there are none or for null.
    [[nodiscard]] int ConvBranchNoToInt(const char* text);
    [[nodiscard]] int ConvStoreNoToInt(const char* text);
    [[nodiscard]] int ConvRegisterNoToInt(const char* text);
    [[nodiscard]] int ConvModelNoToInt(const char* text);
    [[nodiscard]] int ConvRegScanNoToInt(const char* text);
};
