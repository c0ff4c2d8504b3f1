/*
 * Carries out the setup's file and registry steps. Each step writes one line to out_, and on
 * failure fail() writes the reason to err_. Shipped files are always copied, while seeded files
 * and user registry values are kept unless a replace flag is set; machine values are always
 * written. Folders are created through makeFolder, which also creates their parents. All registry
 * values go under the key named by regcore::layout::kRegistryRoot.
 */
#include "Installer.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "regcore/InstallationLayout.h"

#include <ostream>
#include <system_error>

namespace ecrsample {

namespace fs = std::filesystem;
using platform::registry::Hive;

namespace {

constexpr std::string_view kRootKey = regcore::layout::kRegistryRoot;

}  // namespace

// Always returns false, so a failing step can simply return fail(...).
bool Installer::fail(std::string_view what, const fs::path& path) {
    err_ << "ecrtl40-setup: " << what << ": " << path.string() << '\n';
    return false;
}

bool Installer::makeFolder(const fs::path& folder) {
    std::error_code ec;
    // An existing folder returns early with its access unchanged; setOpenAccess runs only on a
    // folder this call has just created.
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        // A file where the folder or one of its parents goes is named.
        for (fs::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path()) {
            std::error_code statusError;
            const fs::file_status status = fs::status(at, statusError);
            if (!fs::exists(status)) continue;
            if (!fs::is_directory(status)) return fail("a file is in the way of the folder", at);
            break;
        }
        return fail("cannot create the folder", folder);
    }
    platform::files::setOpenAccess(folder);
    return true;
}

bool Installer::installFile(const fs::path& from, const fs::path& to) {
    if (!makeFolder(to.parent_path())) return false;
    if (!platform::files::copyFile(from, to, false)) return fail("cannot copy to", to);
    out_ << "  installed  " << to.string() << '\n';
    return true;
}

bool Installer::installTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!makeFolder(to)) return false;
    // An error while iterating ends the loop and is reported after it; entries that are neither
    // folders nor regular files are skipped.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        // The relative path keeps the source layout: from/x/y.txt lands at to/x/y.txt.
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory()) {
            if (!makeFolder(target)) return false;
        } else if (it->is_regular_file()) {
            if (!installFile(it->path(), target)) return false;
        }
    }
    if (ec) return fail("cannot read the folder", from);
    return true;
}

bool Installer::seedFile(const fs::path& from, const fs::path& to, bool replace) {
    // Only existence is checked, so an existing file is kept whatever its contents.
    if (!replace && platform::files::exists(to)) {
        out_ << "  kept       " << to.string() << '\n';
        return true;
    }
    if (!makeFolder(to.parent_path())) return false;
    if (!platform::files::copyFile(from, to, false)) return fail("cannot copy to", to);
    // Unlike installFile, a seeded file gets setNormalAttributes after the copy.
    platform::files::setNormalAttributes(to);
    out_ << "  wrote      " << to.string() << '\n';
    return true;
}

bool Installer::seedFolder(const fs::path& from, const fs::path& to, bool replace) {
    std::error_code ec;
    // Only regular files directly in `from` are seeded; sub-folders are not entered, and the first
    // failing file stops the rest.
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && !seedFile(it->path(), to / it->path().filename(), replace))
            return false;
    }
    if (ec) return fail("cannot read the folder", from);
    return true;
}

bool Installer::setMachineValue(std::string_view name, std::string_view value) {
    if (!platform::registry::writeString(Hive::LocalMachine, kRootKey, name, value))
        return fail("cannot write the machine hive",
                    platform::registry::hivePath(Hive::LocalMachine));
    out_ << "  machine    " << name << " = " << value << '\n';
    return true;
}

bool Installer::seedUserValue(std::string_view name, std::string_view value, bool replace) {
    // A user value is kept only when it exists as a non-empty string. A missing value, an empty
    // text or a value of another type is overwritten even without replace.
    const auto old = platform::registry::readValue(Hive::CurrentUser, kRootKey, name);
    if (!replace && old && old->type == platform::registry::ValueType::String &&
        !old->text.empty()) {
        out_ << "  kept user  " << name << " = " << old->text << '\n';
        return true;
    }
    if (!platform::registry::writeString(Hive::CurrentUser, kRootKey, name, value))
        return fail("cannot write the user hive", platform::registry::hivePath(Hive::CurrentUser));
    out_ << "  user       " << name << " = " << value << '\n';
    return true;
}

bool Installer::removeTree(const fs::path& folder) {
    if (!platform::files::exists(folder)) return true;
    // Write permission back first (links are left alone), then the runtime's
    // tree removal: links inside go as links, their targets stay.
    std::error_code ec;
    // Every entry below the folder gets setNormalAttributes before the removal. An error while
    // iterating just ends this pass, and the removal is still tried.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        platform::files::setNormalAttributes(it->path());
    platform::files::setNormalAttributes(folder);
    if (!platform::folders::removeTree(folder)) return fail("cannot remove", folder);
    out_ << "  removed    " << folder.string() << '\n';
    return true;
}

}  // namespace ecrsample
