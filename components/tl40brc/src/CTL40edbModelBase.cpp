#include "tl40brc/CTL40edbModelBase.h"

#include "EdbTable.h"

#include "platform/paths.h"
#include "platform/text.h"

using platform::text::copyBounded;
using platform::text::Overflow;

CTL40edbModelBase::CTL40edbModelBase(const char* table) : m_table(table) {
    InitMemberVariable();
}

void CTL40edbModelBase::InitMemberVariable() {
    m_lastModel = MODEL_EDB{};
}

int CTL40edbModelBase::GetModelFromModelNo(int modelNo, MODEL_EDB* model) {
    if (model == nullptr) return 0;
    *model = MODEL_EDB{};
    if (modelNo < 1) return 0;

    const tl40brc::EdbTable table(m_table.c_str());
    for (int row = 1; row <= table.rows(); ++row) {
        if (table.number("ModelNo", row) != modelNo) continue;
        // The model name names the model's folders: a name that would be cut
        // or that is not a single folder name must never become a path.
        const std::string name = table.value("ModelIndentName", row);
        if (name.size() >= static_cast<std::size_t>(kEdbNameSize) ||
            !platform::paths::isPlainName(name))
            return 0;
        model->ModelNo = modelNo;
        // Record texts are cut on a character boundary of the system code
        // page (a name never ends in a lone lead byte).
        copyBounded(model->ModelName, sizeof model->ModelName, name, Overflow::Truncate);
        copyBounded(model->MachineTypeName, sizeof model->MachineTypeName,
                    table.value("ModelViewName", row), Overflow::Truncate);
        m_lastModel = *model;
        return 1;
    }
    return 0;
}
