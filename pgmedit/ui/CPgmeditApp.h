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
    // `arguments` without the program name.
    explicit CPgmeditApp(std::vector<std::string> arguments);
    ~CPgmeditApp();
    CPgmeditApp(const CPgmeditApp&) = delete;
    CPgmeditApp& operator=(const CPgmeditApp&) = delete;

    int InitInstance();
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
    std::vector<std::string> arguments_;
    std::unique_ptr<CTL40edbStore> storeLookup_;
    std::unique_ptr<CTL40edbModel> modelLookup_;
    pgmedit::EditorContext context_;
    pgmedit::ui::QtDocumentReporter reporter_;
    std::unique_ptr<CPgmeditDoc> doc_;
    CPgmeditView* view_ = nullptr;  // owned by the frame
    std::unique_ptr<CMainFrame> frame_;
};
