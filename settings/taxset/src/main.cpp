// taxset: edits the tax tables of the active store. Started by the launcher
// as "taxset -T".

#include "CTaxTableApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CTaxTableApp app;
    app.InitInstance(argc, argv);
    return app.ExitInstance();
}
