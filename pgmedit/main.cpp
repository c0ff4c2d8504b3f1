// pgmedit: the program editor of one program file of the active store.

#include "ui/CPgmeditApp.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    CPgmeditApp editor(std::move(arguments));
    if (!editor.InitInstance()) return 0;
    return QApplication::exec();
}
