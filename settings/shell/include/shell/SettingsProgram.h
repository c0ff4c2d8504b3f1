#pragma once

// What one settings program tells the shell about itself: the row of its
// program in the table every settings program shares (language section,
// window class, launch codes, dialog).

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSettingsDlg;

struct SettingsProgram {
    // The executable's name without extension ("taxset"); names the instance
    // lock when the command line does not give the program's own name.
    std::string executable;
    // Section of the language file ("TAXSET").
    std::string section;
    // Class name of the main dialog's window ("TAXSETClass"); at most 99
    // characters, not empty.
    std::string windowClass;
    // Launch codes, compared exactly with the first `codePositions` options
    // of the command line ("taxset -T": option 0 is "T").
    std::vector<std::string> launchCodes;
    int codePositions = 1;
    // Per-user profile key for stored placements ("Orven\\CLERKSET"), or
    // empty when the program keeps none.
    std::string profileKey;
    // Makes the main dialog for the launch code that matched.
    std::function<std::unique_ptr<CSettingsDlg>(const std::string& code)> createDialog;
};
