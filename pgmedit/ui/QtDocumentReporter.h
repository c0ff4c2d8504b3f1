#pragma once

// Shows the document's failures as the editor's message boxes.

#include "pgmedit/DocumentReporter.h"

class QWidget;

namespace pgmedit::ui {

class QtDocumentReporter final : public DocumentReporter {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    void message(int stringId) override;
    void fileError(const std::string& path, FileStep step) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace pgmedit::ui
