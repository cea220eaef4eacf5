// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <string>
#include <vector>

#include "platform/CComboBox.h"
#include "platform/DirList.h"
#include "support/WaveFiles.h"

namespace {

std::vector<std::string> Items(const CComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.GetCount(); ++i) out.push_back(box.GetLBText(i));
    return out;
}

// A folder listing added at once lands exactly where adding its names one by
// one would put them: names equal but for case stay in the order they came,
// after those already in the box, and the result is the last name's place.
TEST(CComboBox, DirPlacesNamesAsAddingThemOneByOne) {
    struct Case {
        bool sorted;
        std::vector<std::string> before;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {true, {}, {"k1a.wav", "B.WAV", "a.wav", "b.wav", "Z9Z.WAV", "c.Wav"}},
        {true, {"b.wav", "D.WAV", "zz"}, {"B.WAV", "a.wav", "d.wav", "c.wav", "e.wav", "ZZ.wav"}},
        {true, {"m"}, {"x.wav"}},
        {true, {"m"}, {}},
        {false, {"m"}, {"b.wav", "a.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.files));
        CTempFolder folder;
        for (const std::string& name : c.files) ASSERT_TRUE(WriteWaveFile(folder.File(name), {1}));
        const std::string pattern = folder.Path() + "/*.wav";

        QComboBox byDir, byAdd;
        byDir.setEditable(true);
        byAdd.setEditable(true);
        CComboBox dir, add;
        dir.Attach(&byDir, c.sorted);
        add.Attach(&byAdd, c.sorted);
        for (const std::string& item : c.before) {
            dir.AddString(item);
            add.AddString(item);
        }
        dir.SetWindowText("typed");

        int expected = CB_ERR;
        for (const std::string& name : ListMatchingFiles(pattern)) expected = add.AddString(name);
        EXPECT_EQ(dir.Dir(0, pattern), expected);
        EXPECT_EQ(Items(dir), Items(add));
        EXPECT_EQ(dir.GetWindowText(), "typed");
    }
}

}  // namespace
