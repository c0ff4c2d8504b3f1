#pragma once

// taxset's application object: the settings shell with taxset's row (launch
// code "T" in option 0 or 1, section "TAXSET", window class "TAXSETClass")
// and the tax table dialog.

#include "shell/CSettingsApp.h"

class CTaxTableApp : public CSettingsApp {
public:
    CTaxTableApp();
};
