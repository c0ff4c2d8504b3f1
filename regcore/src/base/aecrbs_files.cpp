// Single-file operations: size, copy, delete, load and open with the desktop.

#include "regcore/aecrbs_base.h"

#include <string>

#include "CApiGuard.h"
#include "platform/files.h"
#include "platform/process.h"

using regcore::base::guarded;

namespace {

// A failed delete is tried twice more (Part 1.6), with the shared pause.
constexpr int kDeleteTries = 3;

bool isEmpty(const char* text) {
    return text == nullptr || text[0] == '\0';
}

}  // namespace

long long AecrbsCheckFile(const char* path) {
    return guarded(-1LL, [&]() -> long long {
        if (isEmpty(path)) return -1;
        // A folder is no file: its "size" would mislead a caller that tests
        // for a file before reading it.
        const auto size = platform::files::fileSize(path);
        return size ? static_cast<long long>(*size) : -1;
    });
}

int AecrbsCopyFile(const char* source, const char* target, int failIfExists) {
    return guarded(0, [&] {
        if (isEmpty(source) || isEmpty(target)) return 0;
        return platform::files::copyFile(source, target, failIfExists == 1) ? 1 : 0;
    });
}

int AecrbsDeleteFile(const char* path) {
    return guarded(0, [&] {
        if (isEmpty(path)) return 0;
        return platform::files::removeFile(path, kDeleteTries) ? 1 : 0;
    });
}

int AecrbsExecuteFile(const char* path) {
    return guarded(0, [&] {
        if (isEmpty(path) || !platform::files::exists(path)) return 0;
        // A relative name that begins with '-' would be read as an option.
        std::string target = path;
        if (target[0] == '-') target.insert(0, "./");
        return platform::process::startDetached({"xdg-open", target}) ? 1 : 0;
    });
}

void* AecrbsLoadFile(const char* path, size_t* size) {
    return guarded(static_cast<void*>(nullptr), [&]() -> void* {
        if (size != nullptr) *size = 0;
        if (isEmpty(path)) return nullptr;
        const platform::files::FileDescriptor file = platform::files::openForReading(path);
        if (!file.valid()) return nullptr;
        const auto known = file.size();
        if (!known) return nullptr;
        const auto length = static_cast<size_t>(*known);
        auto* block = static_cast<char*>(AecrbsMalloc(length > 0 ? length : 1));
        if (block == nullptr) return nullptr;
        if (length == 0) block[0] = '\0';
        size_t done = 0;
        while (done < length) {
            const long long got = file.read(block + done, length - done);
            if (got <= 0) break;  // error, or the file shrank while we read it
            done += static_cast<size_t>(got);
        }
        if (done != length) {
            AecrbsFree(block);
            return nullptr;
        }
        if (size != nullptr) *size = length;
        return block;
    });
}
