#pragma once

// The editor's main window: menu, accelerators, toolbar, status bar, the
// view in the middle, and the window placement kept in the user's registry.

#include <QMainWindow>

#include <map>

class CPgmeditView;
class QLabel;
namespace pgmedit {
struct EditorContext;
}

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Command ids of the menu, the accelerators and the toolbar.
    enum Command : int {
        kCmdSave = 57603,
        kCmdClose = 57602,
        kCmdCut = 33001,
        kCmdCopy = 33002,
        kCmdPaste = 33003,
        kCmdPasteRectangle = 33004,
        kCmdFind = 33005,
        kCmdFindAgain = 33008,
        kCmdZoomUp = 33009,
        kCmdExit = 57665,
        kCmdSelectAll = 57664,
        kCmdReplace = 33006,
        kCmdUndo = 57643,
        kCmdRedo = 57644,
    };
    static constexpr int kToolBarId = 32013;
    static constexpr int kStatusBarId = 32015;

    CMainFrame(CPgmeditView& view, pgmedit::EditorContext& context);
    // A frame that goes without having been closed stores its placement too.
    ~CMainFrame() override;

    // Shows the window as the saved placement says.
    void ActivateFrame();
    // The placement as it should be saved now.
    [[nodiscard]] pgmedit::EditorContext& Context() { return context_; }
    [[nodiscard]] QAction* Action(int command) const;
    // Enables and checks the commands for the current state.
    void UpdateCommands();
    // Saves the document; the caption becomes the application title.
    bool OnFileSave();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QAction* addCommand(int id, const QString& text, const QKeySequence& key = {});
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void storePlacement();

    CPgmeditView& view_;
    pgmedit::EditorContext& context_;
    std::map<int, QAction*> actions_;
    QLabel* ovr_ = nullptr;
    bool wasMaximized_ = false;
    bool placementStored_ = false;
};
