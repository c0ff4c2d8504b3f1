#include "CTL40rulRPDlg.h"

#include "regcore/LoadXmlResString.h"

#include "platform/codepage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QMovie>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <system_error>

namespace {

QString fromSystemText(const char* text) {
    if (text == nullptr) return {};
    return QString::fromStdString(platform::codepage::toUtf8(text));
}

}  // namespace

CTL40rulRPDlg::CTL40rulRPDlg(const char* title, const char* message, AecruiWorkFunc work,
                             int intArg, void* ptrArg, QWidget* parent)
    : QDialog(parent), work_(work), intArg_(intArg), ptrArg_(ptrArg) {
    setObjectName(QStringLiteral("CTL40rulRPDlg"));
    setProperty("dialogId", kDialogId);
    // A title bar without a close button or system menu: the user waits.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(fromSystemText(title));
    setModal(true);

    animation_ = new QLabel(this);
    animation_->setObjectName(QStringLiteral("animation"));
    animation_->setProperty("ctrlId", kAnimationId);
    animation_->setFrameStyle(QFrame::Box | QFrame::Plain);
    movie_ = new QMovie(QStringLiteral(":/regcore/progress.gif"), QByteArray(), this);
    movie_->setCacheMode(QMovie::CacheAll);
    movie_->jumpToFrame(0);
    animation_->setMovie(movie_);
    animation_->setFixedSize(movie_->frameRect().size().grownBy(QMargins(1, 1, 1, 1)));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));

    auto* text = new QLabel(fromSystemText(message), this);
    text->setObjectName(QStringLiteral("message"));
    text->setProperty("ctrlId", kMessageId);
    text->setWordWrap(true);
    text->setMinimumWidth(240);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(animation_, 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CTL40rulRPDlg::~CTL40rulRPDlg() {
    if (worker_.joinable()) worker_.join();
}

int CTL40rulRPDlg::CallWork(AecruiWorkFunc work, int intArg, void* ptrArg) noexcept {
    if (work == nullptr) return 0;
    try {
        return work(intArg, ptrArg);
    } catch (...) {
        return 0;
    }
}

int CTL40rulRPDlg::DoModal() {
    if (work_ == nullptr) return 0;
    result_.store(1);
    begun_ = false;
    CentreOnDesktop();
    exec();
    // The dialog only ends by itself once the work is over, but a quitting
    // event loop can end exec() early: the result is still the work's.
    if (worker_.joinable()) worker_.join();
    working_ = false;
    return result_.load();
}

bool CTL40rulRPDlg::StartWorker() {
    try {
        worker_ = std::thread([this] { RunWork(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CTL40rulRPDlg::RunWork() {
    result_.store(CallWork(work_, intArg_, ptrArg_));
    QMetaObject::invokeMethod(this, &CTL40rulRPDlg::OnWorkDone, Qt::QueuedConnection);
}

void CTL40rulRPDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (begun_) return;
    begun_ = true;
    CentreOnDesktop();
    movie_->jumpToFrame(0);
    movie_->start();
    // Start the work from the running event loop, so that its end (or the
    // report that it could not start) always finds the modal loop running.
    QMetaObject::invokeMethod(this, &CTL40rulRPDlg::BeginWork, Qt::QueuedConnection);
}

void CTL40rulRPDlg::BeginWork() {
    working_ = true;
    if (StartWorker()) return;

    working_ = false;
    movie_->stop();
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QString::fromStdString(platform::codepage::toUtf8(
                        LoadXmlResString("regcore", "CRDS_RUL_MSGFAILE_EXEC"))),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("startFailure"));
    box.exec();
    // The work did not run: report failure, not the dialog's initial 1.
    result_.store(0);
    done(QDialog::Rejected);
}

void CTL40rulRPDlg::OnWorkDone() {
    if (worker_.joinable()) worker_.join();
    working_ = false;
    movie_->stop();
    movie_->jumpToFrame(0);
    done(QDialog::Accepted);
}

void CTL40rulRPDlg::closeEvent(QCloseEvent* event) {
    if (working_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CTL40rulRPDlg::keyPressEvent(QKeyEvent* event) {
    if (working_ && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CTL40rulRPDlg::reject() {
    if (working_) return;
    QDialog::reject();
}

void CTL40rulRPDlg::CentreOnDesktop() {
    adjustSize();
    QScreen* screen = this->screen();
    if (screen == nullptr) return;
    // move() places the frame, so the frame is what is centred; before the
    // window exists its frame is the bare dialog, hence the second call once
    // it is shown.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
