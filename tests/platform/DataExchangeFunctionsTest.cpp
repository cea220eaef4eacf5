// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/CDialog.h"
#include "platform/DataExchangeFunctions.h"
#include "platform/MessageBox.h"

namespace {

// Runs a dialog's data exchange in both directions on real Qt controls. UpdateData(TRUE) takes the
// controls into the members and UpdateData(FALSE) puts the members into the controls, both by way
// of DoDataExchange, so its order of lines decides what is already stored when a check fails.
// Create comes before any access to the controls, whose pointers are null until CreateControls has
// run.
class CExchangeDialog : public CDialog {
public:
    CExchangeDialog() : CDialog(999) {}
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_CBString(pDX, 1, name);
        DDX_Text(pDX, 2, number);
        // Checks the value just taken over by the line above. A number such as 11 is therefore
        // already in the member when its range is refused, while text that is no integer leaves
        // the old 4.
        DDV_MinMaxInt(pDX, number, 1, 10);
        DDX_Check(pDX, 3, flag);
    }
    QComboBox* combo = nullptr;
    QLineEdit* edit = nullptr;
    QCheckBox* check = nullptr;
    std::string name;
    int number = 4;
    int flag = 1;

protected:
    void CreateControls() override {
        combo = new QComboBox(this);
        combo->setEditable(true);
        combo->addItems({"AB1CD.wav", "k1a.wav"});
        edit = new QLineEdit(this);
        check = new QCheckBox(this);
        // These ids have to match the ones DoDataExchange uses.
        AddControl(1, combo);
        AddControl(2, edit);
        AddControl(3, check);
    }
};

TEST(DataExchange, IntegerFieldChecksAndStopsAtTheFirstFailure) {
    struct Case {
        const char* text;
        int expectedNumber;
        const char* message;  // nullptr: no message
    } cases[] = {
        {" 7\t", 7, nullptr},
        {"10", 10, nullptr},
        {"x", 4, "Please enter an integer."},
        {"3.5", 4, "Please enter an integer."},
        {"", 4, "Please enter an integer."},
        {"11", 11, "Please enter an integer between 1 and 10."},
        {"0", 0, "Please enter an integer between 1 and 10."},
    };
    for (const Case& c : cases) {
        CMessageBoxRecorder boxes;
        CExchangeDialog dlg;
        dlg.Create();
        dlg.edit->setText(c.text);
        // The flag starts at 1 and the box is clear, so the flag turns 0 only if the exchange got
        // past the number.
        dlg.check->setChecked(false);
        const BOOL ok = dlg.UpdateData(TRUE);
        EXPECT_EQ(ok, c.message ? FALSE : TRUE) << c.text;
        EXPECT_EQ(dlg.number, c.expectedNumber) << c.text;
        if (c.message) {
            ASSERT_EQ(boxes.Boxes().size(), 1u) << c.text;
            EXPECT_EQ(boxes.Boxes()[0].text, c.message);
            EXPECT_EQ(boxes.Boxes()[0].caption, AppName());
            EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
            // The members after the failure keep their values.
            EXPECT_EQ(dlg.flag, 1) << c.text;
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_EQ(dlg.flag, 0) << c.text;
        }
    }
}

TEST(DataExchange, CallNameSelectsTheFirstEntryItBeginsWithoutRegardToCase) {
    CMessageBoxRecorder boxes;
    CExchangeDialog dlg;
    dlg.Create();
    struct Case {
        const char* value;
        const char* shown;
    } cases[] = {{"ab1", "AB1CD.wav"}, {"K1A.WAV", "k1a.wav"}, {"w1aw", "w1aw"}, {"", ""}};
    // One dialog serves all rows, so "w1aw", which begins no entry, also has to replace the
    // "k1a.wav" left by the row before.
    for (const Case& c : cases) {
        dlg.name = c.value;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(dlg.combo->currentText().toStdString(), c.shown) << c.value;
    }
    dlg.combo->setEditText(" typed ");
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.name, " typed ");
}

TEST(DataExchange, CheckBoxOutsideItsRangeCountsAsClear) {
    CMessageBoxRecorder boxes;
    CExchangeDialog dlg;
    dlg.Create();
    // 1 and 2 both show as checked; 3 and -1 show as clear.
    for (int value : {0, 1, 2, 3, -1}) {
        dlg.flag = value;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(dlg.check->isChecked(), value == 1 || value == 2) << value;
    }
}

}  // namespace
