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
    return app.ExitInstance();
}
