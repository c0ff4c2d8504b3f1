#pragma once

// The tax table dialog: for each of the four tax statuses the tax type
// (inclusive, exclusive, or "other", which it only shows), the tax rate and
// the treatment of fractions, kept in program 12 of the active store.
//
// Items of program 12 for status s (0 to 3): 1 + 5s tax type, 2 + 5s rate
// (x 10000), 3 + 5s fraction, 33 + 5s to 36 + 5s four further numbers,
// 37 + 5s a further text. A status whose type is 2 and that has a further
// number other than 0 or a further text other than "0" and "F" characters
// is "other"; its rate and fraction are shown but cannot be changed, and
// choosing inclusive or exclusive for it (after a confirmation) resets the
// further values.
//
// Update checks the rates, asks, and writes every item of the dialog in one
// atomic rewrite of program 12: either all values are written or, when any
// write is refused (the file is open in the editor, a value does not fit),
// none is; the failure is reported and the dialog stays open with the
// user's entries.

#include "CDataList.h"

#include "shell/CSettingsDlg.h"

#include <array>
#include <cstdint>
#include <string>

class CColorButton;
class CPerEdit;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

class CTaxTableDlg : public CSettingsDlg {
    Q_OBJECT

public:
    static constexpr const char* kSection = "TAXSET";
    static constexpr int kResourceId = 5001;
    static constexpr int kProgram = 12;
    static constexpr int kStatusCount = 4;

    // Control ids.
    static constexpr int kIdHelp = 20001;
    static constexpr int kIdUpdate = 20002;
    static constexpr int kIdRestore = 20004;
    static constexpr int kIdCancel = 20006;
    struct StatusIds {
        int inclusive, exclusive, other, rate, roundOff, omit, roundUp, fractionLabel;
    };
    static constexpr std::array<StatusIds, kStatusCount> kStatusIds{{
        {25001, 25002, 25031, 25003, 25004, 25006, 25005, 25075},
        {25007, 25008, 25032, 25009, 25010, 25012, 25011, 25076},
        {25013, 25014, 25033, 25015, 25016, 25018, 25017, 25077},
        {25025, 25026, 25034, 25027, 25028, 25030, 25029, 25078},
    }};

    explicit CTaxTableDlg(QWidget* parent = nullptr);
    ~CTaxTableDlg() override;

protected:
    void InitControls() override;

private:
    // What the dialog keeps of one status besides its rate (which lives in
    // its rate edit).
    struct Status {
        int32_t type = 0;
        bool typeRead = false;
        bool rateRead = false;
        int32_t fraction = 0;
        bool fractionRead = false;
        std::array<int32_t, 4> further{};
        std::array<bool, 4> furtherRead{};
        std::string text;
        bool textRead = false;
        int32_t otherValue = 2;  // written back while "other" is chosen
    };

    struct StatusControls {
        QGroupBox* group = nullptr;
        QRadioButton* inclusive = nullptr;
        QRadioButton* exclusive = nullptr;
        QRadioButton* other = nullptr;
        CPerEdit* rate = nullptr;
        QLabel* fractionLabel = nullptr;
        QRadioButton* roundOff = nullptr;
        QRadioButton* omit = nullptr;
        QRadioButton* roundUp = nullptr;
        QButtonGroup* types = nullptr;
        QButtonGroup* fractions = nullptr;
    };

    void BuildControls();
    void LayoutControls();
    void ReadTaxItems(bool fromDefaults);
    void ShowTaxState();
    void CollectChoices();
    // False when the program file refused the values (nothing written).
    bool WriteTaxItems();
    [[nodiscard]] int GetTypeIndex(int status) const;
    void ConfirmTypeChange(int status);
    void ResetOtherValues(int status);
    void SetFractionEnabled(int status, bool enabled);

    void OnUpdate();
    void OnCancel();
    void OnEscape() override;

    CDataList lists_;
    std::array<Status, kStatusCount> status_;
    std::array<StatusControls, kStatusCount> controls_;
    CColorButton* help_ = nullptr;
    CColorButton* update_ = nullptr;
    CColorButton* cancel_ = nullptr;
    CColorButton* restore_ = nullptr;
};
