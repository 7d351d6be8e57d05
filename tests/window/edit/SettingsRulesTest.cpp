// The model selector, the bandwidth policy, the scan function and the DTMF fields.
#include "window/edit/EditorFixture.h"

#include <QClipboard>

namespace {

using SettingsRules = EditorFixture;

// Row 1, a priority entry and ComboBox3 index 5 are set first so the test can see what an accepted
// change resets: the row empties, ComboBox3 goes to index 2, the priority list drops back to its
// one first item and the file name clears. Variant 2 sets the band to 136–174, and the editor
// title repeats those limits.
TEST_F(SettingsRules, ConfirmedModelChangeDiscardsEverythingAndSetsTheLimits) {
    setRow(1, used("435.00000", "No", nullptr, "No", "High", "Wide", "Yes"));
    f->ComboBox7->addItem(latin("1"));
    f->ComboBox3->setCurrentIndex(5);
    f->SetCurrentFileName(latin("/tmp/a.KT128"));
    ui.confirmAnswers = {true};
    pick(f->ComboBox1, 2);
    ASSERT_EQ(ui.confirmations.size(), 1u);
    EXPECT_EQ(ui.confirmations[0].question, latin("clear all?"));
    EXPECT_EQ(ui.confirmations[0].caption, f->windowTitle());
    EXPECT_EQ(ui.confirmations[0].okText, f->sbtOk->text());
    EXPECT_EQ(ui.confirmations[0].cancelText, f->sbtCancel->text());
    EXPECT_EQ(row(1), ChannelRow{});
    EXPECT_EQ(f->ComboBox3->currentIndex(), 2);
    EXPECT_EQ(f->ComboBox7->count(), 1);
    EXPECT_TRUE(f->currentFileName.isEmpty());
    EXPECT_EQ(f->bandLow, 136);
    EXPECT_EQ(f->bandHigh, 174);
    EXPECT_EQ(f->RememberedModel(), 2);
    open(1);
    EXPECT_EQ(f->lblTitle->text(), latin("Edit < 136 MHz ~~ 174 MHz >"));
}

// Variant 1 is accepted first, so it is the remembered model with band 350–390. Each refused pick,
// of index 0 or of index 2, must put the selector back to 1 and leave the band, row 2 and
// ComboBox3 as they were.
TEST_F(SettingsRules, RefusedModelChangeChangesNothing) {
    ui.confirmAnswers = {true};
    pick(f->ComboBox1, 1);
    setRow(2, used("360.00000"));
    f->ComboBox3->setCurrentIndex(5);
    for (int picked : {0, 2}) {
        ui.confirmAnswers = {false};
        pick(f->ComboBox1, picked);
        EXPECT_EQ(f->ComboBox1->currentIndex(), 1);
        EXPECT_EQ(f->RememberedModel(), 1);
        EXPECT_EQ(f->bandLow, 350);
        EXPECT_EQ(f->bandHigh, 390);
        EXPECT_EQ(row(2)[0], latin("360.00000"));
        EXPECT_EQ(f->ComboBox3->currentIndex(), 5);
    }
    // Picking the variant in use is no change and asks nothing.
    pick(f->ComboBox1, 1);
    // The three confirmations are the accepted pick of 1 and the two refused picks; picking 1
    // again adds none.
    EXPECT_EQ(ui.confirmations.size(), 3u);
}

// Index 1 forces Narrow onto used rows 1 and 3, and index 2 leaves each row as it is. Index 0
// forces Wide, while empty row 2 is never touched.
TEST_F(SettingsRules, BandwidthPolicyRewritesUsedRowsOnly) {
    setRow(1, used("435.00000", "No", nullptr, "No", "High", "Wide"));
    setRow(3, used("436.00000", "No", "", "No", "High", "Narrow"));
    pick(f->ComboBox5, 1);
    EXPECT_EQ(row(1)[5], latin("Narrow"));
    EXPECT_EQ(row(3)[5], latin("Narrow"));
    EXPECT_EQ(row(2), ChannelRow{});
    pick(f->ComboBox5, 2);
    EXPECT_EQ(row(1)[5], latin("Narrow"));
    pick(f->ComboBox5, 0);
    EXPECT_EQ(row(1)[5], latin("Wide"));
    EXPECT_EQ(row(3)[5], latin("Wide"));
    EXPECT_EQ(row(2), ChannelRow{});
    // A selection made by the program rewrites nothing.
    f->ComboBox5->setCurrentIndex(1);
    EXPECT_EQ(row(1)[5], latin("Wide"));
}

// Storing channel 4 alone gives one scan channel and leaves ComboBox6 disabled; storing channel 9
// as well makes two, which enables it.
TEST_F(SettingsRules, ScanFunctionEnablesTheOtherScanControls) {
    for (int r : {4, 9}) {
        open(r);
        QTest::keyClicks(f->Edit6, latin("440"));
        f->ComboBox13->setFocus();
        click(f->CheckBox8);
        clickOk();
        EXPECT_EQ(f->ComboBox6->isEnabled(), r == 9);
    }
    pick(f->ComboBox6, 1);
    for (QComboBox *c : {f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
        EXPECT_TRUE(c->isEnabled());
    f->ComboBox9->setCurrentIndex(7);
    pick(f->ComboBox6, 0);
    for (QComboBox *c : {f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(f->ComboBox9->currentIndex(), 7);  // selections are kept
    // Index 2 counts as on, like index 1, so ComboBox10 is enabled again.
    pick(f->ComboBox6, 2);
    EXPECT_TRUE(f->ComboBox10->isEnabled());
}

// Typed keys other than digits are dropped, so only 1234 of "1a2.3-4" reaches Edit1. A paste
// holding a letter is refused whole.
TEST_F(SettingsRules, DtmfKeyFilterAndTimeChecks) {
    type(f->Edit1, latin("1a2.3-4"));
    EXPECT_EQ(f->Edit1->text(), latin("1234"));
    QApplication::clipboard()->setText(latin("x9"));
    QTest::keyClick(f->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Edit1->text(), latin("1234"));  // letters cannot be pasted into the code

    // Each case gives a field, the typed text and the text once focus leaves. Edit2 and Edit3 keep
    // 10–500 and fall back to 50, so "050" becomes 50 and "501" becomes 50. Edit4 keeps 50–700 and
    // falls back to 300, and "a7b0" arrives as 70 because typing drops the letters.
    const std::tuple<QLineEdit *, const char *, const char *> cases[] = {
        {f->Edit2, "5", "50"},    {f->Edit2, "501", "50"},  {f->Edit2, "", "50"},   {f->Edit2, "10", "10"},
        {f->Edit2, "500", "500"}, {f->Edit2, "050", "50"},  {f->Edit3, "9", "50"},  {f->Edit3, "499", "499"},
        {f->Edit4, "49", "300"},  {f->Edit4, "701", "300"}, {f->Edit4, "50", "50"}, {f->Edit4, "700", "700"},
        {f->Edit4, "a7b0", "70"},
    };
    for (const auto &[field, typed, result] : cases) {
        type(field, latin(typed));
        f->Edit1->setFocus();
        EXPECT_EQ(field->text(), latin(result)) << typed;
    }
    // Pasted text that is no number is replaced like a bad number.
    QApplication::clipboard()->setText(latin("1x"));
    // A paste goes past the key filter, so "1x" does reach Edit3, but leaving the field still puts
    // 50 in and shows no message.
    type(f->Edit3, QString());
    QTest::keyClick(f->Edit3, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(f->Edit3->text(), latin("1x"));
    f->Edit1->setFocus();
    EXPECT_EQ(f->Edit3->text(), latin("50"));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
