// Opening the channel editor, its signalling buttons, the title drag and Cancel.
#include "window/edit/EditorFixture.h"

namespace {

using ChannelEditor = EditorFixture;

// Channel 7 is empty, so the editor opens cleared and shows the band limits of the window's model
// in its title.
TEST_F(ChannelEditor, EmptyRowOpensClearedWithBandLimitsInTitle) {
    open(7);
    EXPECT_EQ(f->lblTitle->text(), latin("Edit < 400 MHz ~~ 470 MHz >"));
    EXPECT_TRUE(f->Edit6->text().isEmpty());
    EXPECT_TRUE(f->Edit7->text().isEmpty());
    EXPECT_TRUE(f->CheckBox5->isChecked());
    EXPECT_TRUE(f->CheckBox5->isEnabled());
    // The widget's class name in the failure message shows which control was wrongly enabled.
    for (QWidget *w : std::initializer_list<QWidget *>{f->ComboBox13, f->GroupBox7, f->GroupBox8, f->CheckBox6,
                                                       f->CheckBox7, f->CheckBox8, f->CheckBox9, f->CheckBox10})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // While the editor is open, the table and Panel2 are disabled.
    EXPECT_FALSE(f->Grid->isEnabled());
    EXPECT_FALSE(f->Panel2->isEnabled());
    EXPECT_EQ(focus(), f->Edit6);
}

// Row 3 sets different signalling buttons than row 9, so opening row 9 after it shows that every
// control is reset from the row rather than only the ones that differ.
TEST_F(ChannelEditor, UsedRowFillsEveryControlWhateverWasShownBefore) {
    setRow(3, used("435.01250", "DTS+:155", "440.00000", "CTS:254.1", "High", "Wide", "No", "No", "No"));
    setRow(9, used("436.00000", "CTS:100.0", "436.10000", "DTS-:754", "Low", "Narrow", "Yes", "Yes", "Yes"));
    open(3);
    EXPECT_TRUE(f->RadioButton3->isChecked());
    EXPECT_TRUE(f->RadioButton6->isChecked());
    clickCancel();

    open(9);
    // A used row with a transmit frequency leaves CheckBox5 and CheckBox6 clear, unlike the empty
    // row's ticked CheckBox5.
    EXPECT_FALSE(f->CheckBox5->isChecked());
    EXPECT_FALSE(f->CheckBox6->isChecked());
    EXPECT_EQ(f->Edit6->text(), latin("436.00000"));
    EXPECT_EQ(f->Edit7->text(), latin("436.10000"));
    EXPECT_TRUE(f->RadioButton2->isChecked());
    // The box shows the tone without its "CTS:" prefix, while `rxSignalling` keeps the whole text.
    EXPECT_EQ(f->ComboBox14->currentText(), latin("100.0"));
    EXPECT_TRUE(f->ComboBox14->isEnabled());
    EXPECT_FALSE(f->ComboBox15->isEnabled());
    EXPECT_FALSE(f->ComboBox16->isEnabled());
    EXPECT_EQ(f->rxSignalling, latin("CTS:100.0"));
    EXPECT_TRUE(f->RadioButton8->isChecked());
    EXPECT_EQ(f->ComboBox19->currentText(), latin("754"));
    EXPECT_TRUE(f->ComboBox19->isEnabled());
    EXPECT_FALSE(f->ComboBox17->isEnabled());
    EXPECT_EQ(f->txSignalling, latin("DTS-:754"));
    // The "Low" power text selects index 1.
    EXPECT_EQ(f->ComboBox13->currentIndex(), 1);
    // "Narrow" ticks CheckBox7, and the row's three "Yes" columns tick CheckBox8 to CheckBox10.
    EXPECT_TRUE(f->CheckBox7->isChecked());
    EXPECT_TRUE(f->CheckBox8->isChecked());
    EXPECT_TRUE(f->CheckBox9->isChecked());
    EXPECT_TRUE(f->CheckBox10->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{f->ComboBox13, f->GroupBox7, f->GroupBox8, f->CheckBox6,
                                                       f->CheckBox7, f->CheckBox8, f->CheckBox9, f->CheckBox10})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(focus(), f->Edit6);

    // Storing at once gives the same row back.
    const ChannelRow before = row(9);
    // OK stores the controls back and hides the panel; with nothing changed the row comes back as
    // it was.
    clickOk();
    EXPECT_FALSE(f->panelDataEdit->isVisible());
    EXPECT_EQ(row(9), before);
}

TEST_F(ChannelEditor, BandwidthAndPowerTextsOpenByTheirFirstLetter) {
    // Each case is band text, power text, expected narrow tick and expected power index: only
    // "Wide" with a capital W opens wide and only "Low" opens at index 1, so "", "wide" and "low"
    // open narrow at index 0.
    const std::tuple<const char *, const char *, bool, int> cases[] = {
        {"Wide", "High", false, 0}, {"Narrow", "Low", true, 1}, {"", "", true, 0}, {"wide", "low", true, 0}};
    for (const auto &[band, power, narrow, powerIndex] : cases) {
        setRow(4, used("435.00000", "No", nullptr, "No", power, band));
        open(4);
        EXPECT_EQ(f->CheckBox7->isChecked(), narrow) << band;
        EXPECT_EQ(f->ComboBox13->currentIndex(), powerIndex) << power;
        clickCancel();
    }
}

// An empty transmit frequency marks the channel as transmit-inhibited.
TEST_F(ChannelEditor, TransmitInhibitedRowOpensWithInhibitTicked) {
    setRow(2, used("435.00000", "CTS:67.0", "440.00000", "DTS+:023"));
    open(2);  // leaves the transmit side on DCS
    clickCancel();
    // Row 5 has no transmit frequency, so the editor must tick inhibit, clear the transmit box and
    // reset the transmit side that row 2 left on DCS.
    setRow(5, used("435.50000", "DTS-:023", ""));
    open(5);
    EXPECT_TRUE(f->CheckBox6->isChecked());
    EXPECT_TRUE(f->Edit7->text().isEmpty());
    EXPECT_TRUE(f->RadioButton5->isChecked());
    EXPECT_EQ(f->txSignalling, latin("No"));
    for (QComboBox *c : {f->ComboBox17, f->ComboBox18, f->ComboBox19})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(f->RadioButton4->isChecked());
    EXPECT_EQ(f->rxSignalling, latin("DTS-:023"));

    clickOk();
    // Storing keeps the empty transmit frequency, so the row comes back unchanged.
    EXPECT_EQ(row(5), used("435.50000", "DTS-:023", ""));
}

// The leading zero in "067.0" is shown as it stands and survives the round trip; model 2 puts
// 136-174 MHz in the title.
TEST_F(ChannelEditor, DecodedToneFormOpensAndStoresUnchanged) {
    setRow(8, used("145.00000", "CTS:067.0", nullptr, "CTS:254.1"));
    f->SetBandLimitsFromModel(2);
    open(8);
    EXPECT_EQ(f->ComboBox14->currentText(), latin("067.0"));
    EXPECT_EQ(f->lblTitle->text(), latin("Edit < 136 MHz ~~ 174 MHz >"));
    const ChannelRow before = row(8);
    clickOk();
    EXPECT_EQ(row(8), before);
}

TEST_F(ChannelEditor, CancelLeavesTheRowExactlyAsItWas) {
    setRow(10, used("435.00000", "CTS:88.5", "445.00000", "DTS+:023", "Low", "Narrow", "Yes", "No", "Yes"));
    // An extra priority-list entry, which a cancelled edit must not remove.
    f->ComboBox7->addItem(latin("10"));
    const ChannelRow before = row(10);
    open(10);
    type(f->Edit6, latin("450"));
    click(f->RadioButton1);
    click(f->CheckBox6);
    click(f->CheckBox8);
    click(f->CheckBox5);
    clickCancel();
    // Cancel hides the editor and enables the table and Panel2 again.
    EXPECT_FALSE(f->panelDataEdit->isVisible());
    EXPECT_TRUE(f->Grid->isEnabled());
    EXPECT_TRUE(f->Panel2->isEnabled());
    EXPECT_EQ(row(10), before);
    // The list still holds its two entries, channel 10 included.
    EXPECT_EQ(f->ComboBox7->count(), 2);
}

TEST_F(ChannelEditor, SignallingButtonsEnableTheirBoxAndSetTheText) {
    setRow(1, used("435.00000"));
    open(1);
    // The box text is set before the click, because clicking the button builds the signalling text
    // from its box: "155" with the DTS+ button gives "DTS+:155".
    f->ComboBox15->setEditText(latin("155"));
    click(f->RadioButton3);
    EXPECT_EQ(f->rxSignalling, latin("DTS+:155"));
    EXPECT_TRUE(f->ComboBox15->isEnabled());
    EXPECT_FALSE(f->ComboBox14->isEnabled());
    EXPECT_FALSE(f->ComboBox16->isEnabled());

    // Each case is the button, its box, the value typed, the signalling string it writes and the
    // text expected there.
    const std::tuple<QRadioButton *, QComboBox *, const char *, const QString *, const char *> cases[] = {
        {f->RadioButton2, f->ComboBox14, "79.7", &f->rxSignalling, "CTS:79.7"},
        {f->RadioButton4, f->ComboBox16, "754", &f->rxSignalling, "DTS-:754"},
        {f->RadioButton6, f->ComboBox17, "67.0", &f->txSignalling, "CTS:67.0"},
        {f->RadioButton7, f->ComboBox18, "023", &f->txSignalling, "DTS+:023"},
        {f->RadioButton8, f->ComboBox19, "411", &f->txSignalling, "DTS-:411"},
    };
    for (const auto &[button, box, value, side, expected] : cases) {
        box->setEditText(latin(value));
        click(button);
        EXPECT_TRUE(box->isEnabled()) << expected;
        EXPECT_EQ(*side, latin(expected));
    }
    // RadioButton1 and RadioButton5 are the receive and transmit "none" buttons: both sides become
    // "No" and all six boxes are disabled.
    click(f->RadioButton1);
    click(f->RadioButton5);
    EXPECT_EQ(f->rxSignalling, latin("No"));
    EXPECT_EQ(f->txSignalling, latin("No"));
    for (QComboBox *c : {f->ComboBox14, f->ComboBox15, f->ComboBox16, f->ComboBox17, f->ComboBox18, f->ComboBox19})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(f->ComboBox19->currentText(), latin("411"));  // disabled boxes keep their text
}

TEST_F(ChannelEditor, TitleDragsThePanelWithTheLeftButtonOnly) {
    open(1);
    const QPoint start = f->panelDataEdit->pos();
    const QPoint grab(40, 8);
    // A right-button drag over the title leaves the panel where it was.
    QTest::mousePress(f->lblTitle, Qt::RightButton, {}, grab);
    QTest::mouseMove(f->lblTitle, grab + QPoint(30, 20));
    QTest::mouseRelease(f->lblTitle, Qt::RightButton, {}, grab + QPoint(30, 20));
    EXPECT_EQ(f->panelDataEdit->pos(), start);

    QTest::mousePress(f->lblTitle, Qt::LeftButton, {}, grab);
    // The move event is built by hand so that it carries the held left button in its button state.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(30, 20)),
                     QPointF(f->lblTitle->mapToGlobal(grab + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f->lblTitle, &move);
    // The panel moves by the same offset as the pointer, 30 by 20.
    EXPECT_EQ(f->panelDataEdit->pos(), start + QPoint(30, 20));
    // Never beyond the channel area, so the title stays within reach.
    const QPoint farAway = f->lblTitle->mapFromGlobal(f->lblTitle->mapToGlobal(grab) + QPoint(-5000, -5000));
    QMouseEvent far(QEvent::MouseMove, QPointF(farAway), QPointF(f->lblTitle->mapToGlobal(farAway)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->lblTitle, &far);
    // The position is clamped at the parent's top-left corner.
    EXPECT_EQ(f->panelDataEdit->pos(), QPoint(0, 0));
    QTest::mouseRelease(f->lblTitle, Qt::LeftButton, {}, farAway);
}

}  // namespace
