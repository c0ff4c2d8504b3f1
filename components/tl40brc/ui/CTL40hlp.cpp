/*
 * Finds the local HTML manual and opens it in the desktop's viewer. ManualPath tries the install
 * folder from the settings first, then a folder beside the executable, then the shared data folder
 * above it, then ECRTL40_MANUAL_DIR. It returns the first index.html that exists as a file.
 * ShowHelpToolManual warns when no page is found or opening fails.
 */
#include "tl40brc/ui/CTL40hlp.h"

#include "regcore/LoadXmlResString.h"
#include "regcore/aecrbs_paths.h"

#include "platform/codepage.h"
#include "platform/desktop.h"
#include "platform/files.h"

#include <QMessageBox>
#include <QString>

#include <filesystem>

namespace fs = std::filesystem;

std::string CTL40hlp::ManualPath() {
    std::vector<fs::path> candidates;
    char install[300] = {};
    if (AecrbsGetTL40InstallPath(install) == 1) candidates.push_back(fs::path(install) / "manual");
    if (const auto exe = platform::files::executablePath()) {
        candidates.push_back(exe->parent_path() / "manual");
        candidates.push_back(exe->parent_path() / ".." / "share" / "ecrtl40" / "manual");
    }
    candidates.emplace_back(ECRTL40_MANUAL_DIR);
    for (const fs::path& folder : candidates) {
        const fs::path page = folder / "index.html";
        // A folder named index.html is skipped.
        if (platform::files::exists(page) && !platform::files::isDirectory(page)) {
            return page.lexically_normal().string();
        }
    }
    return {};
}

bool CTL40hlp::ShowHelpToolManual(QWidget* window) {
    const std::string page = ManualPath();
    // A missing page and a failed open both lead to the same warning and a false result.
    if (!page.empty() && platform::desktop::openDocument(page)) return true;
    std::string message = LoadXmlResString("tl40brc", "CRDS_ERR_NOMANUAL");
    if (message.empty()) message = "The manual could not be opened.";
    QMessageBox::warning(window, QStringLiteral("ECRTL40"),
                         QString::fromStdString(platform::codepage::toUtf8(message)));
    return false;
}
