// taxset: edits the tax tables of the active store. Started by the launcher
// as "taxset -T".

#include "TaxsetProgram.h"

#include "shell/CSettingsApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CSettingsApp app(TaxsetProgram());
    app.InitInstance(argc, argv);
    return app.ExitInstance();
}
