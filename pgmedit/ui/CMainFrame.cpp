/*
 * Builds the main window around the view and keeps its commands in step with the document and the
 * grid. Each command is a QAction stored in actions_ under its id. The menus, the toolbar and
 * UpdateCommands look actions up by id, so buildMenus must run before the other builders.
 * UpdateCommands runs again after document changes, grid state changes, zooming and saving.
 * ActivateFrame reads the window placement from the shared context. storePlacement writes the
 * placement back when the window closes, or in the destructor if it never closed.
 */
#include "CMainFrame.h"

#include "CPgmeditView.h"
#include "CTxtWnd.h"
#include "Messages.h"
#include "ToolbarIcons.h"

#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditorContext.h"
#include "pgmedit/EditorStrings.h"
#include "platform/codepage.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>

using pgmedit::ui::ToolIcon;
using pgmedit::ui::toolIcon;

// The order matters: buildToolBar and UpdateCommands dereference actions that only buildMenus
// creates.
CMainFrame::CMainFrame(CPgmeditView& view, pgmedit::EditorContext& context)
    : view_(view), context_(context) {
    setObjectName(QStringLiteral("mainFrame"));
    setCentralWidget(&view_);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    UpdateCommands();
    // Edits to the document and changes to the grid's undo state both refresh the enabled
    // commands.
    view_.Document().SetChangeListener([this](int, int) { UpdateCommands(); });
    view_.Grid()->onStateChanged = [this] { UpdateCommands(); };
}

CMainFrame::~CMainFrame() {
    // placementStored_ keeps a frame that was already closed from saving its placement a second
    // time.
    if (!placementStored_) storePlacement();
}

// Adding the action to the window lets its shortcut fire even when it is in no menu.
// ApplicationShortcut makes it fire from any widget of the application, including the in-place
// editor.
QAction* CMainFrame::addCommand(int id, const QString& text, const QKeySequence& key) {
    auto* action = new QAction(text, this);
    action->setProperty("cmdId", id);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    addAction(action);
    actions_[id] = action;
    return action;
}

// Returns nullptr for an id addCommand never saw. The callers in this file dereference the result,
// so they pass only ids registered in buildMenus.
QAction* CMainFrame::Action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(
        addCommand(kCmdSave, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)));
    file->addSeparator();
    file->addAction(
        addCommand(kCmdClose, QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_C)));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(
        addCommand(kCmdUndo, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z)));
    edit->addAction(
        addCommand(kCmdRedo, QStringLiteral("Re&do"), QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // The single shortcut is replaced by two, Ctrl+Y and Ctrl+Shift+Z, which both trigger Redo.
    Action(kCmdRedo)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    edit->addAction(
        addCommand(kCmdCut, QStringLiteral("C&ut"), QKeySequence(Qt::CTRL | Qt::Key_U)));
    edit->addAction(
        addCommand(kCmdCopy, QStringLiteral("C&opy"), QKeySequence(Qt::CTRL | Qt::Key_O)));
    edit->addAction(
        addCommand(kCmdPaste, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_P)));
    edit->addAction(addCommand(kCmdPasteRectangle, QStringLiteral("Paste &rectangle"),
                               QKeySequence(Qt::CTRL | Qt::Key_R)));
    edit->addSeparator();
    edit->addAction(
        addCommand(kCmdFind, QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F)));
    QAction* zoom = addCommand(kCmdZoomUp, QStringLiteral("&Zoom up"));
    zoom->setCheckable(true);
    edit->addAction(zoom);

    // These two are in no menu: Find again appears only on the toolbar, and Exit is reached only
    // by its shortcut.
    addCommand(kCmdFindAgain, QStringLiteral("Find again"));
    addCommand(kCmdExit, QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    // Bound in the accelerator table, handled by nothing: they stay disabled.
    addCommand(kCmdSelectAll, QString(), QKeySequence(Qt::CTRL | Qt::Key_A));
    addCommand(kCmdReplace, QString(), QKeySequence(Qt::CTRL | Qt::Key_H));

    connect(Action(kCmdSave), &QAction::triggered, this, [this] { OnFileSave(); });
    connect(Action(kCmdUndo), &QAction::triggered, this, [this] { view_.Grid()->Undo(); });
    connect(Action(kCmdRedo), &QAction::triggered, this, [this] { view_.Grid()->Redo(); });
    // Close and Exit both go through close(), so each one passes the save question in closeEvent.
    connect(Action(kCmdClose), &QAction::triggered, this, &QWidget::close);
    connect(Action(kCmdExit), &QAction::triggered, this, &QWidget::close);
    // Zooming is followed by UpdateCommands so the check mark follows IsZoomed.
    connect(zoom, &QAction::triggered, this, [this] {
        view_.OnZoomUp();
        UpdateCommands();
    });
}

void CMainFrame::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setProperty("ctrlId", kToolBarId);
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    // The icons are set on the shared actions, so a menu item and its toolbar button show the same
    // icon and the same enabled state.
    Action(kCmdCut)->setIcon(toolIcon(ToolIcon::Cut));
    Action(kCmdCopy)->setIcon(toolIcon(ToolIcon::Copy));
    Action(kCmdPaste)->setIcon(toolIcon(ToolIcon::Paste));
    Action(kCmdPasteRectangle)->setIcon(toolIcon(ToolIcon::PasteRectangle));
    Action(kCmdFindAgain)->setIcon(toolIcon(ToolIcon::FindAgain));
    Action(kCmdZoomUp)->setIcon(toolIcon(ToolIcon::Zoom));
    bar->addAction(Action(kCmdCut));
    bar->addAction(Action(kCmdCopy));
    bar->addAction(Action(kCmdPaste));
    bar->addAction(Action(kCmdPasteRectangle));
    bar->addSeparator();
    bar->addAction(Action(kCmdFindAgain));
    bar->addSeparator();
    bar->addAction(Action(kCmdZoomUp));
}

void CMainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setProperty("ctrlId", kStatusBarId);
    // Resource strings are taken as Latin-1, while store and model names are converted from the
    // system code page.
    auto text = [](int id) { return QString::fromLatin1(pgmedit::EditorString(id)); };
    auto name = [](const char* s) {
        return QString::fromStdU16String(platform::codepage::toUtf16(s));
    };
    // The pane shows only the file name, not its folder.
    const QString file =
        QString::fromStdString(std::filesystem::path(context_.path).filename().string());
    const QString info =
        QStringLiteral("%1:%2    %3:%4    %5:%6")
            .arg(text(pgmedit::kIdsStoreName), name(context_.store.StoreName),
                 text(pgmedit::kIdsMachineType), name(context_.model.MachineTypeName),
                 text(pgmedit::kIdsFileName), file);
    // A normal stretching pane: a menu's status tip covers it only while
    // it is shown.
    auto* pane = new QLabel(info, bar);
    pane->setObjectName(QStringLiteral("statusText"));
    bar->addWidget(pane, 1);
    // All four indicators start disabled. Only OVR is kept, and UpdateCommands turns it on or off;
    // the others stay disabled.
    for (const char* indicator : {"OVR", "CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromLatin1(indicator), bar);
        label->setObjectName(QStringLiteral("indicator%1").arg(QString::fromLatin1(indicator)));
        label->setEnabled(false);
        bar->addPermanentWidget(label);
        if (QLatin1String(indicator) == QLatin1String("OVR")) ovr_ = label;
    }
}

void CMainFrame::UpdateCommands() {
    const CPgmeditDoc& doc = view_.Document();
    Action(kCmdSave)->setEnabled(doc.IsModified());
    Action(kCmdZoomUp)->setChecked(view_.IsZoomed());
    Action(kCmdUndo)->setEnabled(view_.Grid()->CanUndo());
    Action(kCmdRedo)->setEnabled(view_.Grid()->CanRedo());
    // Clipboard and search come with their own commands later; until then
    // these stay off rather than pretend to work.
    for (int id : {kCmdCut, kCmdCopy, kCmdPaste, kCmdPasteRectangle, kCmdFind, kCmdFindAgain,
                   kCmdSelectAll, kCmdReplace})
        Action(id)->setEnabled(false);
    if (ovr_) ovr_->setEnabled(view_.OverwriteFlag() == 1);
}

bool CMainFrame::OnFileSave() {
    // OnSaveDocument reports success with a nonzero value, and only a successful save marks the
    // grid as saved. The title is reset and the commands refreshed whether or not the save worked.
    const bool saved = view_.Document().OnSaveDocument(view_.Document().GetPathName()) != 0;
    if (saved) view_.Grid()->MarkSaved();
    setWindowTitle(QString::fromLatin1(pgmedit::EditorString(pgmedit::kIdsAppTitle)));
    UpdateCommands();
    return saved;
}

void CMainFrame::ActivateFrame() {
    auto& p = context_.placement;
    // The stored right and bottom edges lie one past the rectangle, while QRect's edges are
    // inclusive, hence the -1 here and the +1 in storePlacement. Example: left 10 and right 110
    // give a width of 100.
    QRect normal(QPoint(p.left, p.top), QPoint(p.right - 1, p.bottom - 1));
    if (p.left == 0 && p.right == 0 && p.top == 0 && p.bottom == 0) {
        // No rectangle stored: a default size centred on the screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Example: an available area of 1920 by 1080 gives a 1440 by 810 window, centred on the
        // area.
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        normal = QRect(0, 0, area.width() * 3 / 4, area.height() * 3 / 4);
        normal.moveCenter(area.center());
    }
    setGeometry(normal);
    // For a minimized start, wasMaximized_ is set from the stored flag. A later placement save
    // then still knows whether the window was maximized before it was minimized.
    if (p.iconic) {
        wasMaximized_ = p.maximized > 0;
        setWindowState(p.maximized > 0 ? (Qt::WindowMinimized | Qt::WindowMaximized)
                                       : Qt::WindowMinimized);
        show();
    } else if (p.maximized) {
        showMaximized();
    } else {
        showNormal();
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    // A change into the minimized state is skipped, so the maximized state from before minimizing
    // survives it.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) wasMaximized_ = isMaximized();
    QMainWindow::changeEvent(event);
}

void CMainFrame::storePlacement() {
    auto& p = context_.placement;
    // While minimized or maximized, the restore rectangle is stored rather than the current one.
    // An invalid rectangle leaves the stored values as they were.
    const QRect normal = isMinimized() || isMaximized() ? normalGeometry() : geometry();
    if (normal.isValid()) {
        p.left = normal.left();
        p.top = normal.top();
        p.right = normal.right() + 1;
        p.bottom = normal.bottom() + 1;
    }
    if (isMinimized()) {
        p.iconic = 1;
        // A minimized window counts as maximized if it was maximized before minimizing or its
        // state still carries the maximized flag.
        p.maximized = (wasMaximized_ || (windowState() & Qt::WindowMaximized)) ? 1 : 0;
    } else {
        p.iconic = 0;
        p.maximized = isMaximized() ? 1 : 0;
    }
    p.zoom = view_.IsZoomed() ? 1 : 0;
    pgmedit::SaveWindowPlacement(p);
    placementStored_ = true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    CPgmeditDoc& doc = view_.Document();
    if (doc.IsModified()) {
        const QString name =
            QString::fromStdString(std::filesystem::path(doc.GetPathName()).filename().string());
        QMessageBox box(QMessageBox::Question, pgmedit::ui::messageCaption(),
                        QStringLiteral("Save changes to %1?").arg(name),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("saveQuestion"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        const int result = box.exec();
        // The button pressed, else the answer the box was ended with; a box
        // that went without either keeps the window and the changes.
        auto answer = box.standardButton(box.clickedButton());
        if (answer == QMessageBox::NoButton &&
            (result == QMessageBox::Yes || result == QMessageBox::No))
            answer = static_cast<QMessageBox::StandardButton>(result);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) answer = QMessageBox::Cancel;
        // Answering No closes without saving. Answering Yes with a failed save keeps the window
        // open, just as Cancel does, and the changes stay.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !OnFileSave())) {
            event->ignore();
            return;
        }
    }
    // The placement is stored on each accepted close, and that sets placementStored_ for the
    // destructor.
    storePlacement();
    event->accept();
}
