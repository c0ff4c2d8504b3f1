#pragma once

// The progress dialog behind AecruiDoModalRPD: a small modal dialog with a
// looping animation, a static icon and a message, shown while one piece of
// work runs on a worker thread. The user cannot close it (no close button,
// Escape and close requests are ignored while the work runs); it closes
// itself through a queued call from the worker when the work has ended.
//
// Widgets carry their control ids in the property "ctrlId" (animation 2000,
// message 2011) and have the object names "animation", "icon" and "message".

#include "regcore/aecrui.h"
#include "regcore/regcore_export.h"

#include <QDialog>

#include <atomic>
#include <thread>

class QLabel;
class QMovie;

class REGCORE_API CTL40rulRPDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 2029;
    static constexpr int kAnimationId = 2000;
    static constexpr int kMessageId = 2011;

    // `title` and `message` are system code page text; null reads as empty.
    CTL40rulRPDlg(const char* title, const char* message, AecruiWorkFunc work, int intArg,
                  void* ptrArg, QWidget* parent = nullptr);
    // Waits for a worker that is still running.
    ~CTL40rulRPDlg() override;
    CTL40rulRPDlg(const CTL40rulRPDlg&) = delete;
    CTL40rulRPDlg& operator=(const CTL40rulRPDlg&) = delete;

    // Shows the dialog modally, runs the work and returns its result once
    // the dialog has closed. When the worker cannot be started, a message box
    // says so and the result is 0 (the work did not run).
    int DoModal();

    // True from the start of the worker until the dialog has taken its end.
    [[nodiscard]] bool IsWorking() const { return working_; }

    // Calls `work` and returns its result; an exception leaving the work
    // counts as failure (0), since it must not end the worker thread abruptly.
    static int CallWork(AecruiWorkFunc work, int intArg, void* ptrArg) noexcept;

protected:
    // Starts the worker thread that runs RunWork(); false when the thread
    // cannot be started.
    virtual bool StartWorker();
    // The worker's body: runs the work, stores the result and posts the
    // close request to the dialog.
    void RunWork();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    // Escape and the window manager end up here; ignored while working.
    void reject() override;

private slots:
    void BeginWork();
    void OnWorkDone();

private:
    void CentreOnDesktop();

    AecruiWorkFunc work_;
    int intArg_;
    void* ptrArg_;
    std::atomic<int> result_{1};
    std::thread worker_;
    bool working_ = false;
    bool begun_ = false;
    QMovie* movie_ = nullptr;
    QLabel* animation_ = nullptr;
};
