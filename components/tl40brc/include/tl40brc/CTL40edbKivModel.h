#pragma once

// KIV (order-entry) models: the table "KIVMODEL" of the system folder.

#include "tl40brc/CTL40edbModelBase.h"

class TL40BRC_API CTL40edbKivModel : public CTL40edbModelBase {
public:
    CTL40edbKivModel();
};
