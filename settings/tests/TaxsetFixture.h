#pragma once

// The sample installation in the test's sandbox, the tax table dialog of
// its active store (store 1, register model TR301), and a helper that
// answers the dialog's message boxes.

#include "CTaxTableDlg.h"
#include "SampleSetup.h"

#include "shell/CSettingsDlg.h"
#include "tl40crp/CTL40cmnActiveStoreInfo.h"
#include "uibase/CPgmHandle.h"

#include "regcore/CResourceLangDatas.h"
#include "regcore/aecrbs_paths.h"
#include "testsupport/Sandbox.h"

#include "platform/profile.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace taxsettest {

namespace fs = std::filesystem;

// The sample's records 1 and 3 (the latter with its further text as "F"s).
inline constexpr const char* kRecord1 =
    "000001,\"3\",\"00080000\",\"50\",\"000000\",\"0\",\"000000\",\"50\",\"A\",\"0000\","
    "\"0000\",\"0000\",\"0000\",\"FFFFFFFF\"";
inline constexpr const char* kRecord3Fs =
    "000003,\"2\",\"00050000\",\"90\",\"000000\",\"1\",\"000000\",\"90\",\"C\",\"0000\","
    "\"0000\",\"0000\",\"0000\",\"FFFFFFFF\"";

// Answers every message box of the settings dialogs that appears: with the
// next scripted button, or with OK / No when the script is used up.
class BoxAnswers {
public:
    struct Seen {
        std::string key;
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    BoxAnswers() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    void Answer(QMessageBox::StandardButton button) { script_.push_back(button); }

    [[nodiscard]] std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Seen& s : seen) keys.push_back(s.key);
        return keys;
    }

    std::vector<Seen> seen;

private:
    void Poll() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            const QMessageBox::StandardButtons buttons = box->standardButtons();
            seen.push_back({box->property("textKey").toString().toStdString(), box->windowTitle(),
                            box->text(), box->icon(), buttons});
            QMessageBox::StandardButton answer =
                buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
            if (!script_.empty()) {
                answer = script_.front();
                script_.pop_front();
            }
            QAbstractButton* button = box->button(answer);
            if (button != nullptr) button->click();
        }
    }

    QTimer timer_;
    std::deque<QMessageBox::StandardButton> script_;
};

class TaxsetTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        std::ostringstream out, err;
        ASSERT_EQ(ecrsample::runSetup({}, out, err), 0) << err.str();
        platform::profile::clearCache();
        ReloadLangDatas();
        char ini[CTL40cmnActiveStoreInfo::kPathSize] = {};
        char mainte[CTL40cmnActiveStoreInfo::kPathSize] = {};
        char defaults[CTL40cmnActiveStoreInfo::kPathSize] = {};
        ASSERT_EQ(CTL40cmnActiveStoreInfo().GetPathInfo(ini, mainte, defaults, 0), 1);
        iniPath = ini;
        ASSERT_EQ(handle.SetIniFilePath(ini), 1);
        handle.SetPgmFilePath(mainte);
        handle.SetDefaultPgmFilePath(defaults);
        file = fs::path(mainte) / "FILE012P.TXT";
        original = testsupport::Sandbox::readFile(file);
        ASSERT_FALSE(original.empty());
    }

    void TearDown() override { dialog.reset(); }

    // Opens the dialog as the shell does (handle set, shown).
    void Open() {
        dialog = std::make_unique<CTaxTableDlg>();
        dialog->SetPgmHandle(&handle);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    template <typename W = QWidget>
    W* Ctrl(int id) const {
        for (QWidget* w : dialog->findChildren<QWidget*>())
            if (w->property("ctrlId").toInt() == id) return qobject_cast<W*>(w);
        ADD_FAILURE() << "no control " << id;
        return nullptr;
    }

    [[nodiscard]] const CTaxTableDlg::StatusIds& Ids(int status) const {
        return CTaxTableDlg::kStatusIds[static_cast<std::size_t>(status)];
    }

    void Click(int id) { QTest::mouseClick(Ctrl(id), Qt::LeftButton); }

    // Replaces the rate of `status` by typing `keys`.
    void TypeRate(int status, const QString& keys) {
        auto* edit = Ctrl<QLineEdit>(Ids(status).rate);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }

    // Waits until the dialog has closed (message boxes answered meanwhile).
    [[nodiscard]] bool WaitClosed() {
        return QTest::qWaitFor([this] { return !dialog->isVisible(); }, 5000);
    }

    [[nodiscard]] std::string Contents() const { return testsupport::Sandbox::readFile(file); }

    // `original` with record `record` (1-based) replaced by `line` (no CR LF).
    [[nodiscard]] static std::string WithRecord(std::string text, int record,
                                                const std::string& line) {
        std::size_t at = 0;
        for (int r = 1; r < record; ++r) at = text.find("\r\n", at) + 2;
        const std::size_t end = text.find("\r\n", at);
        return text.replace(at, end - at, line);
    }

    CPgmHandle handle;
    std::string iniPath;
    fs::path file;
    std::string original;
    std::unique_ptr<CTaxTableDlg> dialog;
};

}  // namespace taxsettest
