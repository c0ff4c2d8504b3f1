// pgmedit: the program editor of one program file of the active store.
//
// The launcher starts it with the file's path and shows nobody its output;
// started by hand, it says on the terminal why it ends without a window, and
// its exit status is 1 then.

#include "ui/CPgmeditApp.h"

#include "platform/desktop.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: pgmedit PATH\n"
    "\n"
    "Edits the program file PATH of the active store (the store the launcher\n"
    "chose) in a grid of records by fields.\n";

// Why the editor ended without a window, for the terminal; empty where a
// message box has said it already.
std::string endReason(CPgmeditApp::Start start, const std::string& path) {
    using Start = CPgmeditApp::Start;
    switch (start) {
        case Start::NoActiveStore:
            return "no active store (the user value CURRENTSTORE names none); choose a store "
                   "with the launcher first";
        case Start::NoPath:
            return "give the path of a program file";
        case Start::NoFile:
            return "no program file at " + path;
        case Start::Folder:
            return path + " is a folder, not a program file";
        case Start::DataFile:
            return path + " is a data file of the model; data files are not edited here";
        default:
            return {};
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    if (!platform::desktop::canOpenWindows(argc, argv)) {
        std::cerr << "pgmedit: no display to open the editor on (DISPLAY is not set); start it "
                     "from a desktop session\n";
        return 1;
    }
    QApplication app(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    CPgmeditApp editor(std::move(arguments));
    if (!editor.InitInstance()) {
        const std::string path = editor.Context().path;
        const std::string reason = endReason(editor.GetStart(), path);
        if (!reason.empty()) std::cerr << "pgmedit: " << reason << "\n";
        if (editor.GetStart() == CPgmeditApp::Start::NoPath) std::cerr << kUsage;
        return 1;
    }
    return QApplication::exec();
}
