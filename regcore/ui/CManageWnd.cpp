#include "regcore/ui/CManageWnd.h"

#include "LangQtText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QWidget>

namespace {

bool isEdit(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// Right, whatever the widget's layout direction.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignAbsolute;

void readRightToLeft(QTextDocument* document) {
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(kRight);
    document->setDefaultTextOption(option);
}

}  // namespace

CManageWnd::~CManageWnd() = default;

void CManageWnd::ChangeLayOutRTL(QWidget* window) {
    if (window == nullptr) return;
    // Edits are not mirrored: digits and Latin input would run backwards in
    // a mirrored edit. They only read right to left.
    if (auto* line = qobject_cast<QLineEdit*>(window)) {
        line->setLayoutDirection(Qt::LeftToRight);
        line->setAlignment(kRight | (line->alignment() & Qt::AlignVertical_Mask));
        return;
    }
    if (auto* text = qobject_cast<QTextEdit*>(window)) {
        text->setLayoutDirection(Qt::LeftToRight);
        readRightToLeft(text->document());
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(window)) {
        plain->setLayoutDirection(Qt::LeftToRight);
        readRightToLeft(plain->document());
        return;
    }
    window->setLayoutDirection(Qt::RightToLeft);
}

void CManageWnd::ChangeLayOutRTLAllChildren(QWidget* window) {
    if (window == nullptr) return;
    ChangeLayOutRTL(window);
    // An edit's inner parts (viewport, scroll bars) follow the edit.
    if (isEdit(window)) return;
    for (QWidget* child : regcore::ui::childWidgetsOf(window)) ChangeLayOutRTLAllChildren(child);
}
