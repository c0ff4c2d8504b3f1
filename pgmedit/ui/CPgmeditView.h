#pragma once

// The editor's one view: the record grid with its header row, its record
// column and a blank strip above, the title line (file number and title of
// the program file), and the zoom between 12 and 24 point.

#include <QWidget>

class CFieldWnd;
class CFuncBtnWnd;
class CPgmeditDoc;
class CRecWnd;
class CTxtWnd;
namespace pgmedit {
struct EditorContext;
}

class CPgmeditView : public QWidget {
    Q_OBJECT

public:
    CPgmeditView(CPgmeditDoc& doc, pgmedit::EditorContext& context, QWidget* parent = nullptr);
    ~CPgmeditView() override;

    // Builds the grid and the buttons and restores the saved zoom.
    void OnInitialUpdate();
    // Flips between 12 and 24 point and lays everything out again.
    void OnZoomUp();
    [[nodiscard]] bool IsZoomed() const;

    [[nodiscard]] CTxtWnd* Grid() const { return grid_; }
    [[nodiscard]] CFieldWnd* Header() const { return header_; }
    [[nodiscard]] CRecWnd* RecordColumn() const { return records_; }
    [[nodiscard]] CPgmeditDoc& Document() const { return doc_; }
    // The overwrite mode the grid keeps (1 overwrite, 0 insert).
    [[nodiscard]] int OverwriteFlag() const;

    // The title line's two texts: the file number taken from the path and
    // the program file's title from the model INI.
    [[nodiscard]] QString TitleNumber() const;
    [[nodiscard]] QString TitleText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void layoutChildren();
    void fitGrid();

    CPgmeditDoc& doc_;
    pgmedit::EditorContext& context_;
    CTxtWnd* grid_;
    CFieldWnd* header_;
    CRecWnd* records_;
    CFuncBtnWnd* strip_;
    int gridTop_ = 0;
    int gridLeft_ = 0;
    QString title_;
};
