// The baseline: a Qt program that shows an empty dialog and ends when it
// has been painted.

#include "CloseWhenShown.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CloseWhenShown closer;
    application.installEventFilter(&closer);
    QDialog dialog;
    dialog.resize(640, 320);
    dialog.exec();
    return 0;
}
