#pragma once

// The three paths a settings program hands to its program-item handle, for
// the active store of this user (CUserNo) and its register (kind 0) or KIV
// (kind 1) model from the store database:
//   model INI          the store's copy, "<database>/S%03d/<M001|O001>/<model>.INI"
//                      (located, and brought up to date, by CTL40iniReg)
//   maintenance folder "<database>/S%03d/<M001|O001>/MAINTE"
//   default folder     "<RegisterPath|KivPath>/<model>/DEFAULT"

#include "tl40crp/tl40crp_export.h"

class TL40CRP_API CTL40cmnActiveStoreInfo {
public:
    static constexpr int kPathSize = 261;  // every output buffer

    // Fills the three buffers (kPathSize each) and returns 1. Returns 0 with
    // every buffer given emptied when a buffer is null, the kind is neither
    // 0 nor 1, there is no active store (below 1), the store or its model is
    // not in the store database, the store's copy of the model INI does not
    // exist, or a path would not fit its buffer.
    int GetPathInfo(char* iniPath, char* mainteFolder, char* defaultFolder, int kind) const;
};
