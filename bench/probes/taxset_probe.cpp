// taxset's start-up exactly as the program runs it, ended when the dialog
// has been painted.

#include "TaxsetProgram.h"

#include "shell/CSettingsApp.h"

#include "CloseWhenShown.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CloseWhenShown closer;
    application.installEventFilter(&closer);
    CSettingsApp app(TaxsetProgram());
    app.InitInstance(argc, argv);
    return app.ExitInstance() == 0 && app.GetStart() == CSettingsApp::Start::DialogRan ? 0 : 1;
}
