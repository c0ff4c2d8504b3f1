#pragma once

// The editor's start-up: it checks the active store, the program file and
// the store's model INI, reads the file's comment and window placement,
// opens the document and shows the frame. InitInstance() returning 0 means
// the program ends at once (it has said why where it should).

#include "QtDocumentReporter.h"
#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditorContext.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CPgmeditView;
class CTL40edbModel;
class CTL40edbStore;

class CPgmeditApp {
public:
    // How InitInstance ended.
    enum class Start {
        NotRun,
        NoActiveStore,  // the active store is below 1 or 999
        NoPath,         // no path on the command line
        NoFile,         // nothing at the path
        Folder,         // the path names a folder
        DataFile,       // a data file of the model: not edited here
        NoIniFile,      // the store's model INI is missing (reported)
        OpenFailed,     // the document could not be opened (reported)
        Opened,
    };

    // `arguments` without the program name.
    explicit CPgmeditApp(std::vector<std::string> arguments);
    ~CPgmeditApp();
    CPgmeditApp(const CPgmeditApp&) = delete;
    CPgmeditApp& operator=(const CPgmeditApp&) = delete;

    int InitInstance();
    [[nodiscard]] Start GetStart() const { return start_; }
    // Opens the program file into the document, view and frame; null on
    // failure (the document has reported it).
    CPgmeditDoc* OpenDocumentFile(const char* path);

    [[nodiscard]] pgmedit::EditorContext& Context() { return context_; }
    [[nodiscard]] CMainFrame* MainFrame() const { return frame_.get(); }
    [[nodiscard]] CPgmeditView* View() const { return view_; }
    [[nodiscard]] CPgmeditDoc* Document() const { return doc_.get(); }

    // "%s     %s   %s   %s": title, store name, machine type, file name.
    [[nodiscard]] static QString ComposeCaption(const pgmedit::EditorContext& context);

private:
    // Records why the start ends; 0.
    int End(Start why);

    std::vector<std::string> arguments_;
    std::unique_ptr<CTL40edbStore> storeLookup_;
    std::unique_ptr<CTL40edbModel> modelLookup_;
    pgmedit::EditorContext context_;
    pgmedit::ui::QtDocumentReporter reporter_;
    std::unique_ptr<CPgmeditDoc> doc_;
    CPgmeditView* view_ = nullptr;  // owned by the frame
    std::unique_ptr<CMainFrame> frame_;
    Start start_ = Start::NotRun;
};
