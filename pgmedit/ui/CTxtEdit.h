#pragma once

// The field value control of the record and column dialogs: one line of a
// field's value under the type's character rules, where overwrite never
// lengthens the value and a bit field takes its digits through the
// per-digit bit masks (pgmedit::FieldEditBuffer in dialog mode).

#include "pgmedit/FieldEditBuffer.h"

#include <QWidget>

class QMenu;

#include <string>
#include <vector>

class CTxtEdit : public QWidget {
    Q_OBJECT

public:
    explicit CTxtEdit(QWidget* parent = nullptr);

    void SetTypeWidth(int type, int width);
    [[nodiscard]] int Type() const { return buffer_.type(); }
    [[nodiscard]] int Width() const { return buffer_.width(); }
    // One mask string and one flag per digit counted from the right. Without
    // them a bit field takes any hexadecimal digit; storing the value keeps
    // the protected bits all the same.
    void SetBitMasks(std::vector<std::string> masks, std::vector<int> flags);

    // The overwrite flag (1 at first) and the flag Insert flips with it.
    [[nodiscard]] int GetOverwrite() const { return buffer_.overwrite() ? 1 : 0; }
    void SetOverwrite(int flag) { buffer_.setOverwrite(flag != 0); }
    [[nodiscard]] int GetInsertFlag() const { return insertFlag_; }
    void SetInsertFlag(int flag) { insertFlag_ = flag; }

    // The value in the system code page.
    void SetText(const std::string& text);
    [[nodiscard]] const std::string& Text() const { return buffer_.text(); }
    [[nodiscard]] int Caret() const { return buffer_.caret(); }
    void SetCaret(int position) { buffer_.setCaret(position); }

    // The control's edit menu (Cut, Copy, Paste, Delete, Select All); a bit
    // field has none.
    [[nodiscard]] QMenu* CreateEditMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] QSize sizeHint() const override;

private:
    void typeText(const QString& text);
    void pasteClipboard();

    pgmedit::FieldEditBuffer buffer_;
    int insertFlag_ = 0;
};
