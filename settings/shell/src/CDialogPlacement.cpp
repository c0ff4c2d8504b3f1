/*
 * Saves, reads and applies a dialog's placement as DWORD values in the current user's registry
 * hive, under the key profile root + "\" + section. Save writes all nine values and reports false
 * if any write failed. Read rebuilds the normal rectangle from its four stored edges. Load goes
 * through Read and then sets the dialog's geometry.
 */
#include "shell/CDialogPlacement.h"

#include "platform/registry.h"

#include <QWidget>

#include <cstdint>

namespace {

using platform::registry::Hive;

std::string keyOf(const std::string& root, const std::string& section) {
    return root + "\\" + section;
}

// A value that is missing or not a DWORD reads as 0. The DWORD is reinterpreted as signed, so a
// negative coordinate stored by writeInt comes back negative.
int readInt(const std::string& key, const char* name) {
    const auto value = platform::registry::readValue(Hive::CurrentUser, key, name);
    if (!value || value->type != platform::registry::ValueType::DWord) return 0;
    return static_cast<int32_t>(value->dword);
}

bool writeInt(const std::string& key, const char* name, int value) {
    return platform::registry::writeDWord(Hive::CurrentUser, key, name,
                                          static_cast<uint32_t>(value));
}

}  // namespace

bool CDialogPlacement::Save(const QWidget* dialog, const std::string& profileRoot,
                            const std::string& section) {
    if (dialog == nullptr || profileRoot.empty()) return false;
    const std::string key = keyOf(profileRoot, section);
    // A maximised or minimised dialog stores its restored geometry, not its current one.
    const QRect normal = dialog->isMaximized() || dialog->isMinimized() ? dialog->normalGeometry()
                                                                        : dialog->geometry();
    bool ok = writeInt(key, "showCmd", dialog->isVisible() ? 1 : 0);
    for (const char* name :
         {"ptMinPosition.x", "ptMinPosition.y", "ptMaxPosition.x", "ptMaxPosition.y"})
        ok = writeInt(key, name, 0) && ok;
    ok = writeInt(key, "rcNormalPosition.left", normal.left()) && ok;
    ok = writeInt(key, "rcNormalPosition.top", normal.top()) && ok;
    // Right and bottom are exclusive: left 100 with width 400 stores right 500.
    ok = writeInt(key, "rcNormalPosition.right", normal.left() + normal.width()) && ok;
    ok = writeInt(key, "rcNormalPosition.bottom", normal.top() + normal.height()) && ok;
    return ok;
}

CDialogPlacement::Stored CDialogPlacement::Read(const std::string& profileRoot,
                                                const std::string& section) {
    const std::string key = keyOf(profileRoot, section);
    Stored stored;
    stored.showCmd = readInt(key, "showCmd");
    stored.minX = readInt(key, "ptMinPosition.x");
    stored.minY = readInt(key, "ptMinPosition.y");
    stored.maxX = readInt(key, "ptMaxPosition.x");
    stored.maxY = readInt(key, "ptMaxPosition.y");
    const int left = readInt(key, "rcNormalPosition.left");
    const int top = readInt(key, "rcNormalPosition.top");
    const int right = readInt(key, "rcNormalPosition.right");
    const int bottom = readInt(key, "rcNormalPosition.bottom");
    // Differences of stored integers: kept in 64 bits so that no value
    // overflows.
    const int64_t width = int64_t{right} - left;
    const int64_t height = int64_t{bottom} - top;
    // Only sizes from 1 to 1 << 20 (1048576) are accepted. Otherwise normal stays a default QRect,
    // which is not valid, and Load applies nothing. For example, when nothing is stored, all edges
    // read 0, the width is 0, and no rectangle is made.
    if (width > 0 && height > 0 && width <= 1 << 20 && height <= 1 << 20)
        stored.normal = QRect(left, top, static_cast<int>(width), static_cast<int>(height));
    return stored;
}

bool CDialogPlacement::Load(QWidget* dialog, const std::string& profileRoot,
                            const std::string& section) {
    if (dialog == nullptr || profileRoot.empty()) return false;
    const QSize current = dialog->size();
    const Stored stored = Read(profileRoot, section);
    if (!stored.normal.isValid() || current.width() <= 0 || current.height() <= 0) return false;
    QRect target = stored.normal;
    // Equal minimum and maximum sizes mean the dialog is fixed. It keeps its current size and only
    // moves to the stored top-left corner.
    const bool fixedSize = dialog->minimumSize() == dialog->maximumSize();
    if (fixedSize && target.size() != current) target.setSize(current);
    dialog->setGeometry(target);
    return true;
}
