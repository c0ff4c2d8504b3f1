// A second baseline: a Qt dialog that shows a line of text and a button, so
// that the font system starts as it must for any dialog with text.

#include "CloseWhenShown.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CloseWhenShown closer;
    application.installEventFilter(&closer);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Tax rate"), &dialog));
    layout->addWidget(new QPushButton(QStringLiteral("Update"), &dialog));
    dialog.resize(640, 320);
    dialog.exec();
    return 0;
}
