/*
 * Describes taxset to the settings shell: its section and window class, the launch code "T"
 * accepted in the first two option positions, and a factory for the tax table dialog.
 */
#include "TaxsetProgram.h"

#include "CTaxTableDlg.h"

SettingsProgram TaxsetProgram() {
    SettingsProgram program;
    program.executable = "taxset";
    program.section = CTaxTableDlg::kSection;
    program.windowClass = "TAXSETClass";
    program.launchCodes = {"T"};
    program.codePositions = 2;
    program.createDialog = [](const std::string&) -> std::unique_ptr<CSettingsDlg> {
        return std::make_unique<CTaxTableDlg>();
    };
    return program;
}
