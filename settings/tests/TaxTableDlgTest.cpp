// The tax table dialog on the sample installation: what it shows, what
// Update writes into program 12, and what it refuses.

#include "TaxsetFixture.h"

#include "shell/CHelpManual.h"
#include "uibase/ui/CMainWndCtrl.h"
#include "uibase/ui/UiBeep.h"

#include "platform/programfilelock.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

using taxsettest::BoxAnswers;
using taxsettest::kRecord1;
using taxsettest::kRecord3Fs;
using taxsettest::TaxsetTest;
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// What the dialog shows.

TEST_F(TaxsetTest, ShowsTheSampleTaxTable) {
    // Open shows the dialog on the sample program file through the fixture.
    Open();
    // The state expected for one tax status: which type and fraction radios are checked, which
    // controls are enabled, and the rate as shown.
    struct Expect {
        int checkedType;  // id of the checked type radio
        bool otherEnabled;
        const char* rate;
        bool rateEnabled;
        int checkedFraction;
        bool fractionEnabled;
    };
    // Rates are eight-digit fields with four decimals, so "00080000" shows as "8.0000". A status
    // shown as other has its rate and fraction controls disabled; only the other radio of such a
    // status is enabled.
    const Expect expected[] = {
        {25001, false, "8.0000", true, 25004, true},   // 3: inclusive, round off
        {25008, false, "10.0000", true, 25012, true},  // 2 with "F"s: exclusive, omit
        {25014, false, "5.0000", true, 25017, true},   // 2 with "0"s: exclusive, round up
        {25034, true, "0.0000", false, 25028, false},  // 2 with a further value: other
    };
    for (int s = 0; s < 4; ++s) {
        const Expect& e = expected[s];
        // Ids maps a status index from 0 to 3 to the ids of that status's controls.
        const auto& ids = Ids(s);
        for (int id : {ids.inclusive, ids.exclusive, ids.other})
            EXPECT_EQ(Ctrl<QRadioButton>(id)->isChecked(), id == e.checkedType) << s << " " << id;
        EXPECT_TRUE(Ctrl(ids.inclusive)->isEnabled());
        EXPECT_TRUE(Ctrl(ids.exclusive)->isEnabled());
        EXPECT_EQ(Ctrl(ids.other)->isEnabled(), e.otherEnabled) << s;
        EXPECT_EQ(Ctrl<QLineEdit>(ids.rate)->text().toStdString(), e.rate) << s;
        EXPECT_EQ(Ctrl(ids.rate)->isEnabled(), e.rateEnabled) << s;
        for (int id : {ids.roundOff, ids.omit, ids.roundUp}) {
            EXPECT_EQ(Ctrl<QRadioButton>(id)->isChecked(), id == e.checkedFraction) << s;
            EXPECT_EQ(Ctrl(id)->isEnabled(), e.fractionEnabled) << s;
        }
        // The fraction label is enabled together with its three radios.
        EXPECT_EQ(Ctrl(ids.fractionLabel)->isEnabled(), e.fractionEnabled) << s;
    }
}

// The texts shown all come from the language file.
TEST_F(TaxsetTest, TextsComeFromTheLanguageFileAndRestoreDefaultsStaysHidden) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Tax table");
    EXPECT_EQ(dialog->objectName(), "TAXSETClass");
    EXPECT_EQ(Ctrl<QPushButton>(CTaxTableDlg::kIdHelp)->text(), "Help");
    EXPECT_EQ(Ctrl<QPushButton>(CTaxTableDlg::kIdUpdate)->text(), "Update");
    EXPECT_EQ(Ctrl<QPushButton>(CTaxTableDlg::kIdCancel)->text(), "Cancel");
    EXPECT_EQ(Ctrl<QRadioButton>(25001)->text(), "Inclusive");
    EXPECT_EQ(Ctrl<QLabel>(25075)->text(), "Fraction");
    auto* group = qobject_cast<QGroupBox*>(Ctrl(25001)->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Tax status 1");
    auto* restore = Ctrl<QPushButton>(CTaxTableDlg::kIdRestore);
    EXPECT_EQ(restore->text(), "Restore defaults");
    // The restore defaults button exists with its text, but stays hidden and disabled.
    EXPECT_FALSE(restore->isVisible());
    EXPECT_FALSE(restore->isEnabled());
    // Update, Cancel and Help each get their own button colour.
    EXPECT_EQ(Ctrl<QPushButton>(CTaxTableDlg::kIdUpdate)->palette().color(QPalette::Button),
              QColor(191, 201, 255));
    EXPECT_EQ(Ctrl<QPushButton>(CTaxTableDlg::kIdCancel)->palette().color(QPalette::Button),
              QColor(255, 191, 191));
    EXPECT_EQ(Ctrl<QPushButton>(CTaxTableDlg::kIdHelp)->palette().color(QPalette::Button),
              QColor(211, 191, 255));
}

// One shown-type case: the type and further texts put into status 1's record, the type radio
// expected to be checked, and the last field as written back by an Update.
struct ShownType {
    const char* name;
    const char* type;
    const char* further1;
    const char* text;
    int checked;          // type radio of status 1
    const char* written;  // status 1's further text after an Update
};

class ShownTypes : public TaxsetTest, public ::testing::WithParamInterface<ShownType> {};

TEST_P(ShownTypes, TypeTwoIsOtherOnlyWithFurtherValues) {
    const ShownType& c = GetParam();
    // Builds status 1's record with the chosen type, its first further value and its text; all the
    // other fields keep the sample's values.
    const std::string line = std::string("000001,\"") + c.type +
                             "\",\"00080000\",\"50\",\"000000\",\"0\",\"000000\",\"50\",\"A\",\"" +
                             c.further1 + "\",\"0000\",\"0000\",\"0000\",\"" + c.text + "\"";
    // WithRecord replaces the record with the given number, counted from 1, so record 1 is status
    // index 0.
    testsupport::Sandbox::writeFile(file, WithRecord(original, 1, line));
    Open();
    const auto& ids = Ids(0);
    for (int id : {ids.inclusive, ids.exclusive, ids.other})
        EXPECT_EQ(Ctrl<QRadioButton>(id)->isChecked(), id == c.checked) << c.name << " " << id;
    // Only a status shown as other has its other radio enabled, and then its rate and fraction are
    // disabled.
    const bool other = c.checked == ids.other;
    EXPECT_EQ(Ctrl(ids.other)->isEnabled(), other) << c.name;
    EXPECT_EQ(Ctrl(ids.rate)->isEnabled(), !other) << c.name;
    EXPECT_EQ(Ctrl(ids.roundOff)->isEnabled(), !other) << c.name;

    // Shown as inclusive or exclusive, the further text is written as "F"s;
    // kept as "other", it is written back as it was.
    BoxAnswers boxes;
    Click(CTaxTableDlg::kIdUpdate);
    ASSERT_TRUE(WaitClosed()) << c.name;
    // The first line of the file is status 1's record; its last comma-separated field is the text.
    const std::string record = Contents().substr(0, Contents().find("\r\n"));
    EXPECT_EQ(record.substr(record.rfind(',') + 1), std::string("\"") + c.written + "\"") << c.name;
}

// Type 3 is inclusive whatever its text. Type 2 is exclusive while its further values are zero and
// its text has only '0' and 'F', and other otherwise. An unknown type such as 7 is other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTypes,
    ::testing::Values(ShownType{"Inclusive", "3", "0000", "FFFFFFFF", 25001, "FFFFFFFF"},
                      ShownType{"InclusiveWhateverTheText", "3", "0000", "12345678", 25001,
                                "FFFFFFFF"},
                      ShownType{"ExclusiveZerosAndFs", "2", "0000", "0F0F0F0F", 25002, "FFFFFFFF"},
                      ShownType{"OtherByFurtherNumber", "2", "0001", "FFFFFFFF", 25031, "FFFFFFFF"},
                      ShownType{"OtherByText", "2", "0000", "0000000A", 25031, "0000000A"},
                      ShownType{"UnknownTypeIsOther", "7", "0000", "0A0A0A0A", 25031, "0A0A0A0A"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Update.

struct UpdateCase {
    // One Update case: the status changed, the radios clicked, whether the change box is answered
    // Yes, the rate typed, and the record line expected.
    const char* name;
    int status;
    int typeRadio;  // 0: left alone
    bool confirmYes;
    int fractionRadio;   // 0: left alone
    const char* rate;    // null: left alone
    const char* record;  // the status's record line afterwards
};

class Updates : public TaxsetTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(Updates, WriteTheChoicesIntoProgramTwelve) {
    const UpdateCase& c = GetParam();
    BoxAnswers boxes;
    Open();
    if (c.typeRadio != 0) {
        // Only status index 3, shown as other, asks before its type changes, so the answer is
        // queued before the click. Boxes with no queued answer are accepted by BoxAnswers.
        if (c.status == 3) boxes.Answer(c.confirmYes ? QMessageBox::Yes : QMessageBox::No);
        Click(c.typeRadio);
    }
    if (c.fractionRadio != 0) Click(c.fractionRadio);
    if (c.rate != nullptr) TypeRate(c.status, QString::fromLatin1(c.rate));
    Click(CTaxTableDlg::kIdUpdate);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    std::vector<std::string> keys{"CRDS_COMFIRM_SAVE"};
    // The change confirmation comes before the save confirmation; every Update asks for the save.
    if (c.status == 3 && c.typeRadio != 0) keys.insert(keys.begin(), "CRDS_MSG_CONFIRMCHANGE");
    EXPECT_EQ(boxes.Keys(), keys);

    // Status 3 is shown exclusive: its further text is written as "F"s.
    std::string expected = WithRecord(original, 3, kRecord3Fs);
    // The status's own record is applied last, so when the status is 2 it replaces the record 3
    // line with its "F"s.
    expected = WithRecord(expected, c.status + 1, c.record);
    EXPECT_EQ(Contents(), expected);
}

// Worked rates: "7.5" is written as "00075000", "0.125" as "00001250", "9999.9999" as "99999999"
// and "12." as "00120000". Fractions are written as 90 for round up, 50 for round off and 00 for
// omit. Leaving other resets the further values to "0000" and the text to "FFFFFFFF". Answering No
// keeps the record as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, Updates,
    ::testing::Values(
        UpdateCase{"NothingChanged", 0, 0, false, 0, nullptr, taxsettest::kRecord1},
        UpdateCase{"ExclusiveRoundUp", 0, 25002, false, 25005, "7.5",
                   "000001,\"2\",\"00075000\",\"90\",\"000000\",\"0\",\"000000\",\"50\",\"A\","
                   "\"0000\",\"0000\",\"0000\",\"0000\",\"FFFFFFFF\""},
        UpdateCase{"InclusiveRoundOff", 1, 25007, false, 25010, "0.125",
                   "000002,\"3\",\"00001250\",\"50\",\"001000\",\"0\",\"000000\",\"00\",\"B\","
                   "\"0000\",\"0000\",\"0000\",\"0000\",\"FFFFFFFF\""},
        UpdateCase{"LargestRateOmit", 2, 0, false, 25018, "9999.9999",
                   "000003,\"2\",\"99999999\",\"00\",\"000000\",\"1\",\"000000\",\"90\",\"C\","
                   "\"0000\",\"0000\",\"0000\",\"0000\",\"FFFFFFFF\""},
        UpdateCase{"RateWithoutDecimals", 2, 0, false, 0, "12.",
                   "000003,\"2\",\"00120000\",\"90\",\"000000\",\"1\",\"000000\",\"90\",\"C\","
                   "\"0000\",\"0000\",\"0000\",\"0000\",\"FFFFFFFF\""},
        UpdateCase{"OtherToInclusiveResetsFurtherValues", 3, 25025, true, 25029, "6",
                   "000004,\"3\",\"00060000\",\"90\",\"000000\",\"0\",\"000000\",\"50\",\"D\","
                   "\"0000\",\"0000\",\"0000\",\"0000\",\"FFFFFFFF\""},
        UpdateCase{"OtherToExclusiveKeepsRateAndFraction", 3, 25026, true, 0, nullptr,
                   "000004,\"2\",\"00000000\",\"50\",\"000000\",\"0\",\"000000\",\"50\",\"D\","
                   "\"0000\",\"0000\",\"0000\",\"0000\",\"FFFFFFFF\""},
        UpdateCase{"OtherKeptWritesItsValuesBack", 3, 25025, false, 0, nullptr,
                   "000004,\"2\",\"00000000\",\"50\",\"000000\",\"0\",\"000000\",\"50\",\"D\","
                   "\"0012\",\"0000\",\"0000\",\"0000\",\"00F0A000\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Refusing the change keeps other checked and focused, with the rate still disabled, and the
// Cancel that follows writes nothing.
TEST_F(TaxsetTest, AnsweringNoKeepsOtherCheckedAndFocused) {
    BoxAnswers boxes;
    boxes.Answer(QMessageBox::No);
    Open();
    const auto& ids = Ids(3);
    Click(ids.inclusive);
    EXPECT_EQ(boxes.Keys(), std::vector<std::string>{"CRDS_MSG_CONFIRMCHANGE"});
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.seen[0].title, "Tax table");
    EXPECT_TRUE(Ctrl<QRadioButton>(ids.other)->isChecked());
    EXPECT_FALSE(Ctrl<QRadioButton>(ids.inclusive)->isChecked());
    EXPECT_EQ(dialog->focusWidget(), Ctrl(ids.other));
    EXPECT_FALSE(Ctrl(ids.rate)->isEnabled());
    Click(CTaxTableDlg::kIdCancel);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Contents(), original);
}

TEST_F(TaxsetTest, AnInvalidRateStopsBeforeTheConfirmationAndIsRestored) {
    // Both an empty rate and a lone "." are refused before the save confirmation is asked.
    for (const char* typed : {"", "."}) {
        BoxAnswers boxes;
        Open();
        TypeRate(1, QString::fromLatin1(typed));
        Click(CTaxTableDlg::kIdUpdate);
        EXPECT_EQ(boxes.Keys(), std::vector<std::string>{"CRDS_ERR_INPUT"}) << typed;
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Ok);
        EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.seen[0].text, "The value entered is not valid.");
        EXPECT_TRUE(dialog->isVisible());
        // The refused edit shows the file's value again and takes the focus.
        EXPECT_EQ(Ctrl<QLineEdit>(Ids(1).rate)->text(), "10.0000");
        EXPECT_EQ(dialog->focusWidget(), Ctrl(Ids(1).rate));
        EXPECT_EQ(Contents(), original);
        // The dialog is dropped so that the next Open builds a fresh one on the unchanged file.
        dialog.reset();
    }
}

// Cancel on the save confirmation keeps the dialog and the typed "9" and leaves the file as it
// was.
TEST_F(TaxsetTest, CancellingTheConfirmationKeepsTheDialogAndTheFile) {
    BoxAnswers boxes;
    boxes.Answer(QMessageBox::Cancel);
    Open();
    TypeRate(0, "9");
    Click(CTaxTableDlg::kIdUpdate);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].key, "CRDS_COMFIRM_SAVE");
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Ctrl<QLineEdit>(Ids(0).rate)->text(), "9");
    EXPECT_EQ(Contents(), original);
}

TEST_F(TaxsetTest, AFileOpenInTheEditorIsRefusedWholeAndTheEntriesStay) {
    BoxAnswers boxes;
    Open();
    TypeRate(0, "7.5");
    Click(Ids(1).inclusive);
    {
        // Holding the program file's lock as the editor would makes the write fail after the save
        // was confirmed. The failure shows a critical box, nothing is written, and the entries
        // stay.
        platform::ProgramFileLock editor(file);
        ASSERT_TRUE(editor.locked());
        Click(CTaxTableDlg::kIdUpdate);
        EXPECT_EQ(boxes.Keys(),
                  (std::vector<std::string>{"CRDS_COMFIRM_SAVE", "CRDS_ERR_SETWRITE_FAILED"}));
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_EQ(boxes.seen[1].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes.seen[1].buttons, QMessageBox::Ok);
        EXPECT_EQ(Contents(), original);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Ctrl<QLineEdit>(Ids(0).rate)->text(), "7.5");
        EXPECT_TRUE(Ctrl<QRadioButton>(Ids(1).inclusive)->isChecked());
    }
    // The editor closed: the same entries go through.
    Click(CTaxTableDlg::kIdUpdate);
    ASSERT_TRUE(WaitClosed());
    const std::string contents = Contents();
    EXPECT_NE(contents.find("000001,\"3\",\"00075000\""), std::string::npos);
    EXPECT_NE(contents.find("000002,\"3\",\"00100000\""), std::string::npos);
}

// The failure is found before the file is touched, so the earlier rate change is not written
// either.
TEST_F(TaxsetTest, AValueThatDoesNotFitRefusesTheWholeUpdate) {
    // Round up is 900 in this definition, too wide for the fraction field:
    // status 3's fraction (item 13) cannot be written. Status 1's rate
    // (item 2) comes earlier and must not be written either.
    std::string ini = testsupport::Sandbox::readFile(iniPath);
    const std::string list = "I003L=50,0,90\r\n";
    ASSERT_NE(ini.find(list), std::string::npos);
    ini.replace(ini.find(list), list.size(), "I003L=50,0,900\r\n");
    testsupport::Sandbox::writeFile(iniPath, ini);
    // Profile reads are cached, so the cache is cleared for the edited definition to be read.
    platform::profile::clearCache();
    BoxAnswers boxes;
    Open();
    TypeRate(0, "7.5");
    Click(Ids(2).roundUp);
    Click(CTaxTableDlg::kIdUpdate);
    EXPECT_EQ(boxes.Keys(),
              (std::vector<std::string>{"CRDS_COMFIRM_SAVE", "CRDS_ERR_SETWRITE_FAILED"}));
    EXPECT_EQ(Contents(), original);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Ctrl<QLineEdit>(Ids(0).rate)->text(), "7.5");
    EXPECT_TRUE(Ctrl<QRadioButton>(Ids(2).roundUp)->isChecked());
}

// The changed number is the width that the comment above describes.
TEST_F(TaxsetTest, UnreadableFractionsAreShownOffAndLeftAlone) {
    // The fraction field is one character wide in this copy while the
    // record lines keep two: the values no longer lie in quotes of the
    // field's width, so they can neither be read nor written.
    std::string ini = testsupport::Sandbox::readFile(iniPath);
    const std::string field = "F003=3,1203,2,3";
    ASSERT_NE(ini.find(field), std::string::npos);
    ini.replace(ini.find(field), field.size(), "F003=3,1203,1,3");
    testsupport::Sandbox::writeFile(iniPath, ini);
    platform::profile::clearCache();
    BoxAnswers boxes;
    Open();
    // Round up cannot be read in any of the four statuses, so its radio stays disabled in each of
    // them.
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(Ctrl(Ids(s).roundUp)->isEnabled()) << s;
    TypeRate(0, "7");
    Click(CTaxTableDlg::kIdUpdate);
    ASSERT_TRUE(WaitClosed());
    // Only the rate is written, as "00070000"; the fraction field keeps its "50".
    EXPECT_EQ(Contents(), WithRecord(WithRecord(original, 3, kRecord3Fs), 1,
                                     "000001,\"3\",\"00070000\",\"50\",\"000000\",\"0\",\"000000\","
                                     "\"50\",\"A\",\"0000\",\"0000\",\"0000\",\"0000\","
                                     "\"FFFFFFFF\""));
}

// Removing the fraction item and its value list leaves the dialog without a fraction definition.
TEST_F(TaxsetTest, AFractionTheDefinitionLacksIsShownOffAndNotWritten) {
    std::string ini = testsupport::Sandbox::readFile(iniPath);
    const std::string item = "I003=3,1,1,0,1\r\nI003L=50,0,90\r\n";
    ASSERT_NE(ini.find(item), std::string::npos);
    ini.erase(ini.find(item), item.size());
    testsupport::Sandbox::writeFile(iniPath, ini);
    platform::profile::clearCache();
    // Round up stored: were the item written, round off (50) would replace it.
    const std::string start = WithRecord(
        original, 1,
        "000001,\"3\",\"00080000\",\"90\",\"000000\",\"0\",\"000000\",\"50\",\"A\",\"0000\","
        "\"0000\",\"0000\",\"0000\",\"FFFFFFFF\"");
    testsupport::Sandbox::writeFile(file, start);
    BoxAnswers boxes;
    Open();
    const auto& ids = Ids(0);
    // Round off shows as checked while every fraction control is disabled.
    EXPECT_TRUE(Ctrl<QRadioButton>(ids.roundOff)->isChecked());
    for (int id : {ids.roundOff, ids.omit, ids.roundUp, ids.fractionLabel})
        EXPECT_FALSE(Ctrl(id)->isEnabled()) << id;
    TypeRate(0, "8.5");
    Click(CTaxTableDlg::kIdUpdate);
    ASSERT_TRUE(WaitClosed());
    // The rate "8.5" is written as "00085000", and the stored "90" survives because the fraction
    // is not written.
    EXPECT_EQ(Contents(), WithRecord(WithRecord(start, 3, kRecord3Fs), 1,
                                     "000001,\"3\",\"00085000\",\"90\",\"000000\",\"0\",\"000000\","
                                     "\"50\",\"A\",\"0000\",\"0000\",\"0000\",\"0000\","
                                     "\"FFFFFFFF\""));
}

TEST_F(TaxsetTest, TheRateEditRefusesWhatIsNotARateWithABeep) {
    Open();
    struct Typed {
        const char* keys;
        const char* shown;
        int beeps;
    };
    // The edit takes at most four digits before and four after the point, one point and no other
    // characters. For "12345.12345x", the fifth whole digit, the fifth decimal and the x each
    // beep, 3 in all, and "1234.1234" stays.
    for (const Typed& c : {Typed{"12345.12345x", "1234.1234", 3}, Typed{"1..2", "1.2", 1},
                           Typed{"a7b", "7", 2}, Typed{"-0.5", "0.5", 1}}) {
        const int before = uibase::ui::BeepCount();
        TypeRate(0, QString::fromLatin1(c.keys));
        EXPECT_EQ(Ctrl<QLineEdit>(Ids(0).rate)->text().toStdString(), c.shown) << c.keys;
        EXPECT_EQ(uibase::ui::BeepCount() - before, c.beeps) << c.keys;
    }
    EXPECT_EQ(Contents(), original);
}

// "00x2" cannot be read as a further value, and the text "00F0A000" already makes status index 3
// other.
TEST_F(TaxsetTest, AFurtherValueThatCannotBeReadIsLeftAsItIs) {
    const std::string damaged =
        "000004,\"2\",\"00000000\",\"50\",\"000000\",\"0\",\"000000\",\"50\",\"D\","
        "\"00x2\",\"0000\",\"0000\",\"0000\",\"00F0A000\"";
    const std::string start = WithRecord(original, 4, damaged);
    testsupport::Sandbox::writeFile(file, start);
    BoxAnswers boxes;
    Open();
    EXPECT_TRUE(Ctrl<QRadioButton>(Ids(3).other)->isChecked());  // by its text
    Click(CTaxTableDlg::kIdUpdate);
    ASSERT_TRUE(WaitClosed());
    // Only record 3's "F"s change; the damaged record is written back as it was.
    EXPECT_EQ(Contents(), WithRecord(start, 3, kRecord3Fs));
}

// ---------------------------------------------------------------------------
// Keys, window and the hand-over to the launcher.

TEST_F(TaxsetTest, EnterNeverEndsTheDialogButClicksAFocusedButton) {
    BoxAnswers boxes;
    // Cancel is queued in case the save box appears, so a wrong Update would leave the file alone.
    boxes.Answer(QMessageBox::Cancel);
    Open();
    auto* rate = Ctrl<QLineEdit>(Ids(0).rate);
    rate->setFocus();
    // Return and keypad Enter in the rate edit, and Return on a radio, neither close the dialog
    // nor start an Update.
    QTest::keyClick(rate, Qt::Key_Return);
    QTest::keyClick(rate, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(Ctrl(Ids(0).omit), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.seen.empty());

    auto* update = Ctrl<QPushButton>(CTaxTableDlg::kIdUpdate);
    update->setFocus();
    // Return on the focused Update clicks it: the save confirmation appears, is cancelled, and the
    // dialog stays.
    QTest::keyClick(update, Qt::Key_Return);
    EXPECT_EQ(boxes.Keys(), std::vector<std::string>{"CRDS_COMFIRM_SAVE"});
    EXPECT_TRUE(dialog->isVisible());

    auto* cancel = Ctrl<QPushButton>(CTaxTableDlg::kIdCancel);
    cancel->setFocus();
    // Return on the focused Cancel rejects the dialog.
    QTest::keyClick(cancel, Qt::Key_Return);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Contents(), original);
}

class Launcher final : public CMainWndHost {
public:
    void CurrentToolWindowChanged(QWidget* window) override { current.push_back(window); }
    void BringMainWindowToFront() override { ++fronts; }
    std::vector<QWidget*> current;
    int fronts = 0;
};

class Manual final : public CHelpManual {
public:
    void ShowHelpToolManual(QWidget* window) override { shownFor.push_back(window); }
    std::vector<QWidget*> shownFor;
};

TEST_F(TaxsetTest, HelpButtonAndF1OpenTheManualAndCloseHandsOverToTheLauncher) {
    Launcher launcher;
    Manual manual;
    CMainWndCtrl::SetHost(&launcher);
    CHelpManual::Install(&manual);
    Open();
    // Showing the dialog makes it the launcher's current tool window.
    EXPECT_EQ(launcher.current, std::vector<QWidget*>{dialog.get()});
    Click(CTaxTableDlg::kIdHelp);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(manual.shownFor, (std::vector<QWidget*>{dialog.get(), dialog.get()}));
    dialog->close();  // the title bar's close
    EXPECT_FALSE(dialog->isVisible());
    // Closing by the title bar clears the current tool window with nullptr and brings the launcher
    // to the front once.
    EXPECT_EQ(launcher.current, (std::vector<QWidget*>{dialog.get(), nullptr}));
    EXPECT_EQ(launcher.fronts, 1);
    // Both are uninstalled so later tests get the default host and manual.
    CHelpManual::Install(nullptr);
    CMainWndCtrl::SetHost(nullptr);
    EXPECT_EQ(Contents(), original);
}

TEST_F(TaxsetTest, WithoutAnInstalledManualHelpOpensTheSuitesManual) {
    // The desktop's opener is a script that notes what it was given.
    const fs::path seen = sandbox.root() / "opened.txt";
    const fs::path opener = sandbox.root() / "opener.sh";
    // The script appends its first argument to opened.txt, so the file's contents show what the
    // desktop was asked to open.
    testsupport::Sandbox::writeFile(opener, "#!/bin/sh\necho \"$1\" >> " + seen.string() + "\n");
    fs::permissions(opener, fs::perms::owner_all);
    setenv("ECRTL40_OPENER", opener.c_str(), 1);
    Open();
    Click(CTaxTableDlg::kIdHelp);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(seen); }, 5000));
    // The file is removed between the two requests, so the second wait sees only F1's call.
    fs::remove(seen);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(seen); }, 5000));
    unsetenv("ECRTL40_OPENER");
    ASSERT_TRUE(fs::exists(seen));
    // Only one of the two calls needs to have appended for this check, which asks for the path of
    // the manual's index page.
    EXPECT_NE(testsupport::Sandbox::readFile(seen).find("manual/index.html"), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TaxsetTest, CancelAndEscapeBringTheLauncherToTheFrontAndWriteNothing) {
    // Cancel and Escape behave alike: the dialog is rejected, the launcher comes to the front
    // once, no box appears and the typed rate is not written.
    for (const bool escape : {false, true}) {
        Launcher launcher;
        CMainWndCtrl::SetHost(&launcher);
        BoxAnswers boxes;
        Open();
        TypeRate(0, "1");
        if (escape)
            QTest::keyClick(Ctrl(Ids(0).rate), Qt::Key_Escape);
        else
            Click(CTaxTableDlg::kIdCancel);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(launcher.fronts, 1);
        EXPECT_TRUE(boxes.seen.empty());
        CMainWndCtrl::SetHost(nullptr);
        dialog.reset();
    }
    EXPECT_EQ(Contents(), original);
}

TEST_F(TaxsetTest, ClientSizeIsFixedAndButtonsSitAtTheBottom) {
    Open();
    const QSize size = dialog->size();
    dialog->resize(size.width() + 100, size.height() + 50);
    // The client size is fixed, so the resize has no effect.
    EXPECT_EQ(dialog->size(), size);
    const QRect update = Ctrl(CTaxTableDlg::kIdUpdate)->geometry();
    const QRect cancel = Ctrl(CTaxTableDlg::kIdCancel)->geometry();
    const QRect help = Ctrl(CTaxTableDlg::kIdHelp)->geometry();
    // Placed against the frame border b.
    const int b = (dialog->frameGeometry().width() - size.width()) / 2;
    EXPECT_EQ(update.size(), QSize(112, 32));
    EXPECT_EQ(update.top(), size.height() - b - 48);
    EXPECT_EQ(cancel.left(), size.width() - 144 + b);
    // Update sits 272 - 144 = 128 pixels left of Cancel: its width of 112 and a gap of 16.
    EXPECT_EQ(update.left(), size.width() - 272 + b);
    EXPECT_EQ(help.left(), 32 - b);
    // Every status group ends above the row of buttons.
    for (int s = 0; s < 4; ++s)
        EXPECT_LT(Ctrl(Ids(s).rate)->parentWidget()->geometry().bottom(), update.top()) << s;
}

struct Direction {
    const char* convert;
    const char* rtl;
    bool mirrored;
};

class Directions : public TaxsetTest, public ::testing::WithParamInterface<Direction> {};

// The layout is mirrored only when both switches in FILECOMMCONV are on, in any letter case, as
// the last case shows.
TEST_P(Directions, RightToLeftOnlyWhenBothSwitchesAreOn) {
    const Direction& c = GetParam();
    const std::string ini = sandbox.systemIni().string();
    ASSERT_TRUE(platform::profile::write(ini, "FILECOMMCONV", "CONVARABIC", c.convert));
    ASSERT_TRUE(platform::profile::write(ini, "FILECOMMCONV", "ARABICRTLRD", c.rtl));
    platform::profile::clearCache();
    Open();
    EXPECT_EQ(dialog->isRightToLeft(), c.mirrored);
    EXPECT_EQ(Ctrl<QRadioButton>(25001)->isRightToLeft(), c.mirrored);
    // The rate edits keep left-to-right input.
    EXPECT_FALSE(Ctrl(Ids(0).rate)->isRightToLeft());
    const QRect first = Ctrl(Ids(0).rate)->parentWidget()->geometry();
    const QRect second = Ctrl(Ids(1).rate)->parentWidget()->geometry();
    // Mirrored, status 1's group moves to the right of status 2's and Help moves into the right
    // half.
    EXPECT_EQ(first.left() > second.left(), c.mirrored);
    const QRect help = Ctrl(CTaxTableDlg::kIdHelp)->geometry();
    EXPECT_EQ(help.left() > dialog->width() / 2, c.mirrored);
}

INSTANTIATE_TEST_SUITE_P(Cases, Directions,
                         ::testing::Values(Direction{"ON", "ON", true},
                                           Direction{"ON", "OFF", false},
                                           Direction{"OFF", "ON", false},
                                           Direction{"on", "On", true}));

}  // namespace
