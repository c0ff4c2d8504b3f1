// Regression: the key list of a section is cut without writing past the
// caller's buffer when the names before the cut end on its last byte but one
// (commit ae5bead; the room left was computed as size - 2 - pos and wrapped
// around when pos was size - 1).

#include "platform/profile.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::profile::GetPrivateProfileStringA;
using testsupport::Sandbox;

class KeyListOverflowTest : public testsupport::SandboxTest {};

TEST_F(KeyListOverflowTest, AListCutAtTheLastByteButOneStaysInsideTheBuffer) {
    const std::string ini = (sandbox.root() / "keys.ini").string();
    Sandbox::writeFile(ini, "[S]\nab=1\ncdefghij=2\n");
    // "ab\0" fills bytes 0-2 of a 4-byte buffer, so the next name starts at
    // the last byte but one (pos == size - 1) and does not fit.
    char buffer[32];
    std::memset(buffer, 'X', sizeof buffer);
    const uint32_t size = 4;
    const uint32_t n = GetPrivateProfileStringA("S", nullptr, "", buffer, size, ini.c_str());
    EXPECT_EQ(n, size - 2);
    EXPECT_EQ(std::string(buffer, size), std::string("ab\0\0", 4));
    for (std::size_t i = size; i < sizeof buffer; ++i)
        ASSERT_EQ(buffer[i], 'X') << "byte " << i << " past the buffer was written";
}

TEST_F(KeyListOverflowTest, EveryBufferSizeKeepsTheListInside) {
    const std::string ini = (sandbox.root() / "keys.ini").string();
    Sandbox::writeFile(ini, "[S]\nab=1\ncd=2\nlongername=3\nx=4\n");
    for (uint32_t size = 1; size <= 28; ++size) {
        char buffer[64];
        std::memset(buffer, 'X', sizeof buffer);
        const uint32_t n = GetPrivateProfileStringA("S", nullptr, "", buffer, size, ini.c_str());
        EXPECT_LE(n, size) << size;
        for (std::size_t i = size; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], 'X') << "size " << size << ", byte " << i;
    }
}

}  // namespace
