// The editing lock of a program file and the writers it keeps out, across
// processes.

#include "platform/programfilelock.h"
#include "platform/programfilewrite.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <string>

namespace {

using platform::ProgramFileLock;
using platform::ProgramFileWrite;
using testsupport::Sandbox;

class ProgramFileLockTest : public testsupport::SandboxTest {
protected:
    void SetUp() override {
        file = sandbox.root() / "MAINTE" / "FILE011P.TXT";
        Sandbox::writeFile(file, "000001,\"AAA\"\r\n");
    }

    // Runs `body` in a child process and returns its exit code.
    template <class F>
    static int inChild(F body) {
        pid_t pid = ::fork();
        if (pid == 0) ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    }

    std::filesystem::path file;
};

TEST_F(ProgramFileLockTest, WriterInAnotherProcessIsRefusedWhileEditingAndChangesNothing) {
    ProgramFileLock editor(file);
    ASSERT_TRUE(editor.locked());
    int rc = inChild([&] {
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
    EXPECT_FALSE(local.read(1 << 20).has_value());
}

TEST_F(ProgramFileLockTest, SecondEditorIsRefusedAndTheHolderSaves) {
    ProgramFileLock editor(file);
    ASSERT_TRUE(editor.locked());
    EXPECT_EQ(inChild([&] { return ProgramFileLock(file).locked() ? 1 : 0; }), 0);
    EXPECT_FALSE(ProgramFileLock(file).locked());
    EXPECT_TRUE(editor.writeWhole("000001,\"BBB\"\r\n"));
    EXPECT_EQ(Sandbox::readFile(file), "000001,\"BBB\"\r\n");
}

TEST_F(ProgramFileLockTest, LockDiesWithTheProcessAndWithTheObject) {
    // A child that takes the lock and ends without releasing it.
    EXPECT_EQ(inChild([&] {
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
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ProgramFileWrite write(file);
        char c = write.acquired() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::usleep(200 * 1000);
        ::_exit(write.replace("from writer") ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    ProgramFileLock editor(file);  // waits for the writer to finish
    EXPECT_TRUE(editor.locked());
    EXPECT_EQ(Sandbox::readFile(file), "from writer");
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Two processes each count their own value of one file up, by whole-file
// read-modify-write; without serialisation one would overwrite the other.
TEST_F(ProgramFileLockTest, ConcurrentReadModifyWritesLoseNothing) {
    constexpr int kRounds = 40;
    Sandbox::writeFile(file, "000,000");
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
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(bump(4));
    EXPECT_EQ(bump(0), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Sandbox::readFile(file), "040,040");
}

TEST_F(ProgramFileLockTest, UnusableLockFolderFails) {
    const auto missing = sandbox.root() / "nowhere" / "FILE001P.TXT";
    EXPECT_FALSE(ProgramFileLock(missing).locked());
    EXPECT_EQ(ProgramFileWrite(missing).state(), ProgramFileWrite::State::Failed);
}

}  // namespace
