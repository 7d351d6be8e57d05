// OK in the channel editor, the clear-channel and transmit-inhibit boxes, and clear all.
#include "window/edit/EditorFixture.h"

#include <QClipboard>

namespace {

class StoreChannel : public EditorFixture {
protected:
    // Index 0 is the none entry, so callers use mid(1) to compare only the channel numbers.
    QStringList priorityItems() const {
        QStringList out;
        for (int i = 0; i < f->ComboBox7->count(); ++i)
            out << f->ComboBox7->itemText(i);
        return out;
    }
    // Stores a new channel r with the given frequency and scan box.
    void storeNew(int r, bool scan, const char *freq = "435") {
        open(r);
        QTest::keyClicks(f->Edit6, latin(freq));
        f->ComboBox13->setFocus();  // leaving the field copies the frequency to Edit7
        if (scan) click(f->CheckBox8);
        clickOk();
        // A closed editor means OK was accepted; r is streamed so a failing call inside a loop
        // names its channel.
        ASSERT_FALSE(f->panelDataEdit->isVisible()) << r;
    }
    // Flips the scan box of a channel that is already stored and stores it again.
    void toggleScan(int r) {
        open(r);
        click(f->CheckBox8);
        clickOk();
    }
    // Control numbers 6–10 map to array positions 0–4 by subtracting 6, so (7, 10) checks
    // ComboBox7 to ComboBox10; first below 6 or last above 10 would index outside the array.
    bool scanControlsEnabled(int first, int last) const {
        QComboBox *boxes[] = {f->ComboBox6, f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10};
        for (int i = first - 6; i <= last - 6; ++i)
            if (!boxes[i]->isEnabled()) return false;
        return true;
    }
    // True only when all five scan controls are disabled.
    bool scanControlsDisabled() const {
        for (QComboBox *c : {f->ComboBox6, f->ComboBox7, f->ComboBox8, f->ComboBox9, f->ComboBox10})
            if (c->isEnabled()) return false;
        return true;
    }
};

// The analog tone keeps its typed form "CTS:88.5", while the digital code 23 is padded to three
// digits as "DTS+:023". Both frequencies get five decimals, ComboBox13 index 1 gives "Low", and
// CheckBox7 gives "Narrow".
TEST_F(StoreChannel, StoresTheEditorIntoTheRowInNormalForm) {
    open(6);
    QTest::keyClicks(f->Edit6, latin("435"));
    click(f->RadioButton2);
    type(f->ComboBox14, latin("88.5"));
    click(f->RadioButton7);
    type(f->ComboBox18, latin("23"));
    f->ComboBox13->setCurrentIndex(1);
    click(f->CheckBox7);
    click(f->CheckBox10);
    clickOk();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(f->panelDataEdit->isVisible());
    EXPECT_TRUE(f->Grid->isEnabled());
    EXPECT_EQ(row(6), used("435.00000", "CTS:88.5", "435.00000", "DTS+:023", "Low", "Narrow", "No", "Yes", "No"));
    // Column 0 keeps the channel number after the store.
    EXPECT_EQ(f->Grid->Cells(0, 6), latin("6"));
}

// 471 lies above the default variant's 400–470 band. OK refuses it, keeps the editor open, returns
// focus to Edit6 with the text selected so it can be overtyped, and leaves the row as it was.
TEST_F(StoreChannel, RefusedFrequencyKeepsTheEditorOpenAndTheRowUnchanged) {
    setRow(3, used("440.00000"));
    const ChannelRow before = row(3);
    open(3);
    type(f->Edit6, latin("471"));
    clickOk();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], latin("frequency message"));
    EXPECT_TRUE(f->panelDataEdit->isVisible());
    EXPECT_EQ(focus(), f->Edit6);
    EXPECT_EQ(f->Edit6->selectedText(), latin("471"));
    EXPECT_EQ(row(3), before);

    // An emptied transmit field: the message, the focus moves to Edit7, and leaving Edit6 that
    // way copies the receive frequency, so the next OK succeeds.
    ui.clear();
    type(f->Edit6, latin("435.5"));
    type(f->Edit7, QString());
    clickOk();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], latin("frequency message"));
    EXPECT_EQ(focus(), f->Edit7);
    // Leaving Edit6 rewrote 435.5 with five decimals and copied that text into the empty Edit7.
    EXPECT_EQ(f->Edit6->text(), latin("435.50000"));
    EXPECT_EQ(f->Edit7->text(), latin("435.50000"));
    EXPECT_EQ(row(3), before);
    // The second OK succeeds because Edit7 was refilled when focus left Edit6.
    clickOk();
    EXPECT_FALSE(f->panelDataEdit->isVisible());
    EXPECT_EQ(row(3)[0], latin("435.50000"));
    EXPECT_EQ(row(3)[2], latin("435.50000"));
}

// Each case gives a model, the frequency and the stored text, or null for a refusal. For model 0
// (400–470), 470.04 and 399.96 are kept and 470.06 is refused, so values just beyond a limit pass.
// Model 1 refuses 390.1, and model 2 accepts 136 but refuses 135.9.
TEST_F(StoreChannel, FrequencyBoundariesFollowTheBandLimits) {
    const std::tuple<int, const char *, const char *> cases[] = {
        {0, "470.04", "470.04000"}, {0, "399.96", "399.96000"}, {0, "470.06", nullptr},  {0, "4.70e2", nullptr},
        {1, "350", "350.00000"},    {1, "390.1", nullptr},      {2, "136", "136.00000"}, {2, "135.9", nullptr},
    };
    for (const auto &[model, freq, stored] : cases) {
        f->SetBandLimitsFromModel(model);
        setRow(1, ChannelRow{});
        open(1);
        QTest::keyClicks(f->Edit6, latin(freq).remove(latin("e")));  // what typing lets through
        f->ComboBox13->setFocus();
        // Typing drops the 'e', so the exponent form is set directly, as a paste would be. Edit7
        // is filled so that only Edit6 can be refused. "4.70e2" is refused even though its value,
        // 470, is in band.
        if (QString::fromLatin1(freq).contains(QLatin1Char('e'))) {
            f->Edit6->setText(latin(freq));  // as pasted
            f->Edit7->setText(latin("440"));
        }
        ui.clear();
        clickOk();
        if (stored) {
            EXPECT_TRUE(ui.messages.empty()) << freq;
            EXPECT_EQ(row(1)[0], latin(stored)) << freq;
        } else {
            EXPECT_EQ(ui.messages.size(), 1u) << freq;
            EXPECT_TRUE(row(1)[0].isEmpty()) << freq;
            // Cancel closes the editor so the next case can reopen row 1.
            clickCancel();
        }
    }
}

// Typed 67.05 is refused as focus moves to RadioButton1. RadioButton2 then copies the box text
// into rxSignalling without a check, so OK must check the tone again: it refuses it, focuses
// ComboBox14 and leaves row 2 as it was.
TEST_F(StoreChannel, ABadToneSelectedAgainThroughItsButtonNeverReachesTheRow) {
    setRow(2, used("435.00000", "CTS:67.0"));
    const ChannelRow before = row(2);
    open(2);
    type(f->ComboBox14, latin("67.05"));
    click(f->RadioButton1);  // refused as the focus leaves; then the box goes grey
    EXPECT_EQ(ui.messages.size(), 1u);
    click(f->RadioButton2);  // takes the text unchecked
    EXPECT_EQ(f->rxSignalling, latin("CTS:67.05"));
    ui.clear();
    clickOk();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], latin("rx tone message"));
    EXPECT_EQ(focus(), f->ComboBox14);
    EXPECT_EQ(row(2), before);
    // A refusal while OK moves the focus ends that attempt with that one message.
    ui.clear();
    clickOk();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(f->panelDataEdit->isVisible());
    // 67 is stored as "CTS:67.0", and the message count stays at 1 because a successful OK adds
    // none.
    type(f->ComboBox14, latin("67"));
    clickOk();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(row(2)[1], latin("CTS:67.0"));
}

// Channels 5, 12 and 20 are scan channels and 12 is the priority channel. CheckBox5 greys
// GroupBox7 and resets rxSignalling to "No" before OK empties the row.
TEST_F(StoreChannel, ClearCaseEmptiesTheRowAndLeavesTheScanList) {
    storeNew(5, true);
    storeNew(12, true);
    storeNew(20, true);
    f->ComboBox7->setCurrentIndex(priorityItems().indexOf(latin("12")));
    open(12);
    click(f->CheckBox5);
    EXPECT_FALSE(f->GroupBox7->isEnabled());
    EXPECT_EQ(f->rxSignalling, latin("No"));
    clickOk();
    EXPECT_FALSE(f->panelDataEdit->isVisible());
    EXPECT_EQ(row(12), ChannelRow{});
    EXPECT_EQ(f->Grid->Cells(0, 12), latin("12"));
    // Cleared channel 12 was the priority channel: the list falls back to none.
    EXPECT_EQ(priorityItems().mid(1), (QStringList{latin("20"), latin("5")}));
    EXPECT_EQ(f->ComboBox7->currentIndex(), 0);
    EXPECT_TRUE(f->ComboBox6->isEnabled());

    // With 5 now the priority channel, clearing 20 keeps 5 selected. One scan channel is too few,
    // so the scan function goes to index 0 and all five controls are disabled.
    f->ComboBox7->setCurrentIndex(priorityItems().indexOf(latin("5")));
    open(20);
    click(f->CheckBox5);
    clickOk();
    EXPECT_EQ(priorityItems().mid(1), QStringList{latin("5")});
    EXPECT_EQ(f->ComboBox7->currentText(), latin("5"));
    EXPECT_EQ(f->ComboBox6->currentIndex(), 0);
    EXPECT_TRUE(scanControlsDisabled());
}

// CheckBox6 empties Edit7, resets txSignalling to "No" and disables ComboBox17–ComboBox19; the
// stored row keeps its receive side and has empty transmit columns 2 and 3.
TEST_F(StoreChannel, TransmitInhibitWritesAnEmptyTransmitSide) {
    setRow(4, used("435.00000", "No", "440.00000", "DTS+:023"));
    open(4);
    click(f->CheckBox6);
    EXPECT_TRUE(f->Edit7->text().isEmpty());
    EXPECT_EQ(f->txSignalling, latin("No"));
    for (QComboBox *c : {f->ComboBox17, f->ComboBox18, f->ComboBox19})
        EXPECT_FALSE(c->isEnabled());
    // Text pasted into the transmit field is no typing: inhibit stays, and the row stays empty.
    QApplication::clipboard()->setText(latin("445"));
    f->Edit7->setFocus();
    QTest::keyClick(f->Edit7, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(f->Edit7->text(), latin("445"));
    ASSERT_TRUE(f->CheckBox6->isChecked());
    clickOk();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(row(4)[0], latin("435.00000"));
    EXPECT_TRUE(row(4)[2].isEmpty());
    EXPECT_TRUE(row(4)[3].isEmpty());
}

// Each case gives a policy (0 all wide, 1 all narrow, 2 free), the narrow box and the policy
// expected after OK. A channel that matches the policy keeps it, and a mismatch turns it to 2: a
// narrow row 1 under 0 gives 2, a wide one under 1 also gives 2.
TEST_F(StoreChannel, AChannelAgainstAFixedBandwidthPolicyMakesItOptional) {
    setRow(1, used("435.00000", "No", nullptr, "No", "High", "Wide"));
    setRow(2, used("436.00000", "No", nullptr, "No", "High", "Wide"));
    const struct {
        int policy;
        bool narrow;
        int after;
    } cases[] = {{0, true, 2}, {0, false, 0}, {1, false, 2}, {1, true, 1}, {2, true, 2}};
    for (const auto &c : cases) {
        // Setting the policy from the program rewrites no rows, so row 1 keeps its bandwidth from
        // the previous case.
        f->ComboBox5->setCurrentIndex(c.policy);
        open(1);
        // The box is clicked only when it differs, because the editor opens with row 1's stored
        // state.
        if (f->CheckBox7->isChecked() != c.narrow) click(f->CheckBox7);
        clickOk();
        EXPECT_EQ(f->ComboBox5->currentIndex(), c.after) << c.policy << c.narrow;
        EXPECT_EQ(row(1)[5], c.narrow ? latin("Narrow") : latin("Wide"));
        EXPECT_EQ(row(2)[5], latin("Wide"));  // no other row is rewritten
    }
    // A new channel left wide under "all narrow".
    f->ComboBox5->setCurrentIndex(1);
    storeNew(9, false);
    EXPECT_EQ(row(9)[5], latin("Wide"));
    EXPECT_EQ(f->ComboBox5->currentIndex(), 2);
}

// The items sort as text, so "100" < "12" < "20" < "3" < "5". ComboBox6 becomes enabled only once
// there are two scan channels.
TEST_F(StoreChannel, PriorityListFollowsTheScanBoxSortedAsText) {
    storeNew(5, true);
    EXPECT_EQ(priorityItems().mid(1), QStringList{latin("5")});
    EXPECT_FALSE(f->ComboBox6->isEnabled());
    storeNew(12, true);
    EXPECT_EQ(priorityItems().mid(1), (QStringList{latin("12"), latin("5")}));
    EXPECT_TRUE(f->ComboBox6->isEnabled());
    EXPECT_FALSE(f->ComboBox7->isEnabled());  // those follow the scan function
    for (int r : {100, 3, 20})
        storeNew(r, true);
    EXPECT_EQ(priorityItems().mid(1), (QStringList{latin("100"), latin("12"), latin("20"), latin("3"), latin("5")}));
    storeNew(7, false);
    // Storing 3 again with scan still ticked adds no item: six entries, the none entry and five
    // channels.
    open(3);  // stored again with scan: no duplicate
    clickOk();
    EXPECT_EQ(priorityItems().size(), 6);

    // Unticking the priority channel's scan box: gone, none selected; with two left nothing
    // else changes.
    f->ComboBox6->setCurrentIndex(1);
    f->ComboBox7->setEnabled(true);
    f->ComboBox7->setCurrentIndex(priorityItems().indexOf(latin("20")));
    for (int r : {20, 100, 3})
        toggleScan(r);
    EXPECT_EQ(priorityItems().mid(1), (QStringList{latin("12"), latin("5")}));
    EXPECT_EQ(f->ComboBox7->currentIndex(), 0);
    EXPECT_EQ(f->ComboBox6->currentIndex(), 1);
    EXPECT_TRUE(f->ComboBox6->isEnabled());
    EXPECT_EQ(row(20)[6], latin("No"));

    // One scan channel left: the function goes back to 0 and all five controls are disabled.
    toggleScan(12);
    EXPECT_EQ(priorityItems().mid(1), QStringList{latin("5")});
    EXPECT_EQ(f->ComboBox6->currentIndex(), 0);
    EXPECT_TRUE(scanControlsDisabled());
}

// The OK and Cancel texts are changed so the test can see that the question takes the buttons'
// current texts. Variant 2 has band 136–174, so 150 is stored. A refusal changes nothing; an
// acceptance empties the rows, unticks CheckBox4, shortens the list to one item and returns to
// variant 0 with 400–470.
TEST_F(StoreChannel, ClearAllAsksAndResetsTheModel) {
    f->sbtOk->setText(latin("OK!"));
    f->sbtCancel->setText(latin("No!"));
    ui.confirmAnswers = {true};
    pick(f->ComboBox1, 2);
    ASSERT_EQ(f->bandLow, 136);
    storeNew(4, true, "150");
    f->CheckBox4->setChecked(true);

    ui.confirmAnswers = {false};
    f->toolClear->trigger();
    ASSERT_EQ(ui.confirmations.size(), 2u);
    const ConfirmRequest &q = ui.confirmations[1];
    EXPECT_EQ(q.caption, f->windowTitle());
    EXPECT_EQ(q.question, latin("clear all?"));
    EXPECT_EQ(q.okText, latin("OK!"));
    EXPECT_EQ(q.cancelText, latin("No!"));
    EXPECT_EQ(row(4)[0], latin("150.00000"));
    EXPECT_EQ(f->ComboBox1->currentIndex(), 2);
    EXPECT_EQ(f->bandLow, 136);
    EXPECT_TRUE(f->CheckBox4->isChecked());

    ui.confirmAnswers = {true};
    f->toolClear->trigger();
    EXPECT_EQ(row(4), ChannelRow{});
    EXPECT_FALSE(f->CheckBox4->isChecked());
    EXPECT_EQ(f->ComboBox7->count(), 1);
    EXPECT_EQ(f->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(f->bandLow, 400);
    EXPECT_EQ(f->bandHigh, 470);
    EXPECT_EQ(f->RememberedModel(), 0);

    // A refused model change afterwards returns to the first variant.
    ui.confirmAnswers = {false};
    pick(f->ComboBox1, 1);
    EXPECT_EQ(f->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(f->bandLow, 400);
}

}  // namespace
