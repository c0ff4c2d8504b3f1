#pragma once

// Register models: the table "REGMODEL" of the system folder.

#include "tl40brc/CTL40edbModelBase.h"

class TL40BRC_API CTL40edbModel : public CTL40edbModelBase {
public:
    CTL40edbModel();
};
