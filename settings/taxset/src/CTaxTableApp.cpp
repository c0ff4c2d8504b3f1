#include "CTaxTableApp.h"

#include "TaxsetProgram.h"

// taxset's application: the settings shell built with taxset's program row.
CTaxTableApp::CTaxTableApp() : CSettingsApp(TaxsetProgram()) {}
