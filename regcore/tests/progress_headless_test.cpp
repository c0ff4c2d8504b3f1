// The progress dialog's entry point in a process without a QApplication
// (a command-line caller): the work runs on a worker thread, no dialog.

#include "regcore/aecrui.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

using ProgressWithoutGui = testsupport::SandboxTest;

struct Probe {
    int result = 0;
    int intArg = 0;
    std::thread::id thread;
};

int work(int intArg, void* arg) {
    auto* probe = static_cast<Probe*>(arg);
    probe->intArg = intArg;
    probe->thread = std::this_thread::get_id();
    return probe->result;
}

int throwingWork(int, void*) {
    throw std::runtime_error("failed");
}

TEST_F(ProgressWithoutGui, RunsTheWorkOnAWorkerThreadAndReturnsItsResult) {
    for (int result : {0, 1, 12}) {
        Probe probe;
        probe.result = result;
        EXPECT_EQ(AecruiDoModalRPD(77, "Title", "Message", work, &probe), result);
        EXPECT_EQ(probe.intArg, 77);
        EXPECT_NE(probe.thread, std::thread::id());
        EXPECT_NE(probe.thread, std::this_thread::get_id());
    }
}

TEST_F(ProgressWithoutGui, NullWorkAndFailingWorkReturnZero) {
    EXPECT_EQ(AecruiDoModalRPD(0, "Title", "Message", nullptr, nullptr), 0);
    EXPECT_EQ(AecruiDoModalRPD(0, nullptr, nullptr, throwingWork, nullptr), 0);
}

}  // namespace
