// The editing lock of a program file and the writers it keeps out, across
// processes.

#include "platform/programfilelock.h"
#include "platform/programfilewrite.h"

#include "testsupport/Sandbox.h"
#include "testsupport/SystemHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using platform::ProgramFileLock;
using platform::ProgramFileWrite;
using testsupport::ChildProcess;
using testsupport::runInChild;
using testsupport::Sandbox;

class ProgramFileLockTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        // Each test starts from the same one-line file in a MAINTE folder.
        file = sandbox.root() / "MAINTE" / "FILE011P.TXT";
        Sandbox::writeFile(file, "000001,\"AAA\"\r\n");
    }

    std::filesystem::path file;
};

TEST_F(ProgramFileLockTest, WriterInAnotherProcessIsRefusedWhileEditingAndChangesNothing) {
    ProgramFileLock editor(file);
    ASSERT_TRUE(editor.locked());
    // The child's return code is the result: 1 means it was not told the file is locked for
    // editing, and 2 means its replace went through anyway.
    int rc = runInChild([&] {
        ProgramFileWrite write(file);
        if (write.state() != ProgramFileWrite::State::LockedForEditing) return 1;
        if (write.replace("changed")) return 2;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Sandbox::readFile(file), "000001,\"AAA\"\r\n");
    // The same holds for a second writer object inside the editor's process.
    ProgramFileWrite local(file);
    EXPECT_EQ(local.state(), ProgramFileWrite::State::LockedForEditing);
    // While the editing lock is held, a read through a writer object gives nothing.
    EXPECT_FALSE(local.read(1 << 20).has_value());
}

TEST_F(ProgramFileLockTest, SecondEditorIsRefusedAndTheHolderSaves) {
    ProgramFileLock editor(file);
    ASSERT_TRUE(editor.locked());
    // A second editor is refused both in another process and in the holder's own process.
    EXPECT_EQ(runInChild([&] { return ProgramFileLock(file).locked() ? 1 : 0; }), 0);
    EXPECT_FALSE(ProgramFileLock(file).locked());
    // The lock holder can still save the whole file.
    EXPECT_TRUE(editor.writeWhole("000001,\"BBB\"\r\n"));
    EXPECT_EQ(Sandbox::readFile(file), "000001,\"BBB\"\r\n");
}

TEST_F(ProgramFileLockTest, LockDiesWithTheProcessAndWithTheObject) {
    // A child that takes the lock and ends without releasing it.
    EXPECT_EQ(runInChild([&] {
                  // Never deleted, so the lock is released only when the child process ends.
                  auto* leaked = new ProgramFileLock(file);
                  return leaked->locked() ? 0 : 1;
              }),
              0);
    {
        ProgramFileWrite write(file);
        EXPECT_TRUE(write.acquired());
    }
    { ProgramFileLock editor(file); }
    ProgramFileWrite write(file);
    ASSERT_TRUE(write.acquired());
    EXPECT_TRUE(write.replace("x"));
    EXPECT_EQ(Sandbox::readFile(file), "x");
}

TEST_F(ProgramFileLockTest, EditorWaitsForAWriterInsideItsWrite) {
    // ready() is signalled only after the writer has acquired, so the editor built below starts
    // while the write is still in progress.
    ChildProcess writer([&](const ChildProcess::Ready& ready) {
        ProgramFileWrite write(file);
        if (!write.acquired()) return 1;
        ready();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return write.replace("from writer") ? 0 : 2;
    });
    ASSERT_TRUE(writer.waitReady());
    ProgramFileLock editor(file);  // waits for the writer to finish
    EXPECT_TRUE(editor.locked());
    EXPECT_EQ(Sandbox::readFile(file), "from writer");
    EXPECT_EQ(writer.wait(), 0);
}

// Two processes each count their own value of one file up, by whole-file
// read-modify-write; without serialisation one would overwrite the other.
TEST_F(ProgramFileLockTest, ConcurrentReadModifyWritesLoseNothing) {
    constexpr int kRounds = 40;
    Sandbox::writeFile(file, "000,000");
    // Each round reads the 7-byte file, adds one to the three digits at offset at and writes the
    // file back. Return codes 1 to 3 mark which step failed.
    auto bump = [&](std::size_t at) {
        for (int i = 0; i < kRounds; ++i) {
            ProgramFileWrite write(file);
            if (!write.acquired()) return 1;
            auto text = write.read(1024);
            if (!text || text->size() != 7) return 2;
            int value = std::stoi(text->substr(at, 3)) + 1;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%03d", value);
            text->replace(at, 3, digits);
            if (!write.replace(*text)) return 3;
        }
        return 0;
    };
    ChildProcess other([&] { return bump(4); });
    // The parent counts the field at offset 0 and the child the field at offset 4. Forty rounds
    // each turn "000,000" into "040,040" only if no update is lost.
    EXPECT_EQ(bump(0), 0);
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(Sandbox::readFile(file), "040,040");
}

// When the file's folder does not exist, both the editing lock and the writer fail.
TEST_F(ProgramFileLockTest, UnusableLockFolderFails) {
    const auto missing = sandbox.root() / "nowhere" / "FILE001P.TXT";
    EXPECT_FALSE(ProgramFileLock(missing).locked());
    EXPECT_EQ(ProgramFileWrite(missing).state(), ProgramFileWrite::State::Failed);
}

}  // namespace
