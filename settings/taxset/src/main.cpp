// taxset: edits the tax tables of the active store. Started by the launcher
// as "taxset -T".

#include "CTaxTableApp.h"

#include "platform/desktop.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    // Without a display the window system would end the process before the
    // start-up could say anything.
    if (!platform::desktop::canOpenWindows(argc, argv)) {
        std::cerr << "taxset: no display to open the tax table on (DISPLAY is not set); start it "
                     "from a desktop session\n";
        return 1;
    }
    QApplication application(argc, argv);
    CTaxTableApp app;
    app.InitInstance(argc, argv);
    // The launcher shows nobody this; started by hand, a start that ends
    // without a window says why.
    switch (app.GetStart()) {
        case CSettingsApp::Start::OtherCopyRuns:
            std::cerr << "taxset: another taxset is running\n";
            break;
        case CSettingsApp::Start::NoDefinition:
            std::cerr << "taxset: the active store has no program definitions (no model INI "
                         "for it); choose a store with the launcher first\n";
            break;
        case CSettingsApp::Start::NoLaunchCode:
            std::cerr << "taxset: started without its launch code; start it as \"taxset -T\"\n";
            break;
        default:
            break;
    }
    return app.ExitInstance();
}
