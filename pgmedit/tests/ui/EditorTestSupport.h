#pragma once

// What the editor's GUI tests share: a sample installation in the test's
// sandbox, and message boxes answered while an action runs.

#include "SampleSetup.h"

#include "platform/profile.h"
#include "testsupport/Sandbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace pgmedit::testing {

// Closes every message box that opens while `action` runs and keeps its text.
inline QStringList answeringMessages(const std::function<void()>& action) {
    QStringList texts;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        }
    });
    timer.start(20);
    action();
    return texts;
}

// A sandbox with the sample installation laid out in it.
class SampleInstallationTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        std::ostringstream out, err;
        ASSERT_EQ(ecrsample::runSetup({}, out, err), 0) << err.str();
        platform::profile::clearCache();
    }
    // The register maintenance folder of store 1.
    [[nodiscard]] std::filesystem::path mainte() const {
        return sandbox.appDataRoot() / "DATABASE" / "S001" / "M001" / "MAINTE";
    }
};

}  // namespace pgmedit::testing
