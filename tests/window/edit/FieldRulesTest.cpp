// Key filters, the tone and code checks when a field is left, and the frequency copy rules.
#include "window/edit/EditorFixture.h"

#include <QClipboard>

namespace {

// Each test starts with channel 1 open in the editor, holding different receive and transmit
// frequencies (435 and 440), so no test starts on an empty or simplex row.
class FieldRules : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        setRow(1, used("435.00000", "No", "440.00000", "No"));
        open(1);
    }
    // Selects the button that enables the box, so the box takes typing.
    void enable(QComboBox *box) {
        // Boxes 14 to 16 are the receive boxes and 17 to 19 the transmit boxes; any box not
        // matched earlier, ComboBox19 included, gets RadioButton8.
        QRadioButton *button = box == f->ComboBox14   ? f->RadioButton2
                               : box == f->ComboBox15 ? f->RadioButton3
                               : box == f->ComboBox16 ? f->RadioButton4
                               : box == f->ComboBox17 ? f->RadioButton6
                               : box == f->ComboBox18 ? f->RadioButton7
                                                      : f->RadioButton8;
        // A mouse click rather than setChecked, so the window reacts to the button as it would to
        // a user and enables the box.
        click(button);
        ASSERT_TRUE(box->isEnabled());
    }
    // Leaves a field by moving the focus to the power box, which has no check of its own.
    void leave() { f->ComboBox13->setFocus(); }
};

TEST_F(FieldRules, KeyFiltersDropCharactersThatCanNeverBelong) {
    // Each case is a field, the keys typed and the text the filter must leave. Tone boxes keep
    // digits and one point ("6a7-.0" leaves "67.0"); code boxes keep only the digits 0 to 7
    // ("0892." leaves "02", "999754" leaves "754").
    const std::tuple<QWidget *, const char *, const char *> cases[] = {
        {f->Edit6, "4a3-5.5x", "435.5"}, {f->Edit7, "44e0.1+", "440.1"},   {f->ComboBox14, "6a7-.0", "67.0"},
        {f->ComboBox17, "1 0,0", "100"}, {f->ComboBox15, "0892.", "02"},   {f->ComboBox16, "7a8b9c7", "77"},
        {f->ComboBox18, "1-2.3", "123"}, {f->ComboBox19, "999754", "754"},
    };
    for (const auto &[field, typed, expected] : cases) {
        // A signalling box ignores typing until its radio button is chosen; the line edits need no
        // such step.
        if (auto *box = qobject_cast<QComboBox *>(field)) enable(box);
        type(field, latin(typed));
        EXPECT_EQ(text(field), latin(expected)) << typed;
    }
    // Backspace still edits.
    f->Edit6->setFocus();
    // The cursor sits at the end of "435.5" after typing, so Backspace must leave "435.".
    QTest::keyClick(f->Edit6, Qt::Key_Backspace);
    EXPECT_EQ(f->Edit6->text(), latin("435."));
}

// After CheckBox5 puts the channel into its cleared state, keys the filter drops and editing keys
// leave it cleared. The first digit starts a fresh channel: the digit stays, the other frequency
// is empty, CheckBox8 is enabled but unchecked, and RadioButton1 is chosen.
TEST_F(FieldRules, FirstDigitInAClearedChannelStartsAFreshOne) {
    click(f->CheckBox8);
    click(f->CheckBox5);  // cleared state
    ASSERT_FALSE(f->GroupBox7->isEnabled());
    QTest::keyClick(f->Edit6, Qt::Key_A);  // dropped: still cleared
    QTest::keyClick(f->Edit6, Qt::Key_Delete);
    QTest::keyClick(f->Edit6, Qt::Key_Backspace);
    EXPECT_TRUE(f->CheckBox5->isChecked());
    QTest::keyClicks(f->Edit6, latin("4"));
    EXPECT_FALSE(f->CheckBox5->isChecked());
    EXPECT_EQ(f->Edit6->text(), latin("4"));
    EXPECT_TRUE(f->Edit7->text().isEmpty());
    EXPECT_TRUE(f->GroupBox7->isEnabled());
    EXPECT_TRUE(f->CheckBox8->isEnabled());
    EXPECT_FALSE(f->CheckBox8->isChecked());
    EXPECT_TRUE(f->RadioButton1->isChecked());

    // The same from the transmit field. The reset must not take the focus away or select the text,
    // so the next digit goes after "4".
    click(f->CheckBox5);
    f->Edit7->setFocus();
    QTest::keyClicks(f->Edit7, latin("4"));
    EXPECT_FALSE(f->CheckBox5->isChecked());
    EXPECT_FALSE(f->CheckBox6->isChecked());
    EXPECT_TRUE(f->Edit6->text().isEmpty());
    EXPECT_EQ(f->Edit7->text(), latin("4"));
    EXPECT_EQ(focus(), f->Edit7);
    EXPECT_EQ(f->Edit7->cursorPosition(), 1);
    EXPECT_FALSE(f->Edit7->hasSelectedText());
}

// Pasting, like a typed digit, ends the cleared state, in either frequency field.
TEST_F(FieldRules, PastingIntoAClearedChannelStartsAFreshOneWithThePastedText) {
    for (QLineEdit *field : {f->Edit6, f->Edit7}) {
        click(f->CheckBox5);  // cleared state
        ASSERT_TRUE(f->CheckBox5->isChecked());
        QGuiApplication::clipboard()->setText(latin("435.5"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_FALSE(f->CheckBox5->isChecked());
        EXPECT_EQ(field->text(), latin("435.5"));
        EXPECT_TRUE(f->GroupBox7->isEnabled());
        EXPECT_EQ(focus(), field);
    }
    // The channel is stored with its frequencies instead of being cleared.
    f->Edit6->setText(latin("435.5"));
    // OK stores both frequencies with five decimals, in table columns 1 and 3, as receive and
    // transmit.
    click(f->sbtOk);
    EXPECT_EQ(f->Grid->Cells(1, 1), latin("435.50000"));
    EXPECT_EQ(f->Grid->Cells(3, 1), latin("435.50000"));
}

// Checking CheckBox6 empties the transmit field and chooses RadioButton5. Only a key the filter
// keeps ends the inhibit.
TEST_F(FieldRules, TypingATransmitFrequencyEndsTransmitInhibit) {
    click(f->CheckBox6);
    ASSERT_TRUE(f->Edit7->text().isEmpty());
    ASSERT_TRUE(f->RadioButton5->isChecked());
    f->Edit7->setFocus();
    QTest::keyClick(f->Edit7, Qt::Key_Minus);  // dropped keys do not count
    EXPECT_TRUE(f->CheckBox6->isChecked());
    QTest::keyClicks(f->Edit7, latin("441"));
    EXPECT_FALSE(f->CheckBox6->isChecked());
    EXPECT_EQ(f->Edit7->text(), latin("441"));
}

// box is the box number, 14 to 19; a null result means the value is refused; signalling is the
// receive or transmit value expected after an accepted leave.
struct CheckCase {
    int box;  // 14 .. 19
    const char *typed;
    const char *result;  // nullptr: refused
    const char *signalling;
};

TEST_F(FieldRules, ToneAndCodeChecksWhenLeavingAField) {
    // Accepted tones run from 60.7 to 254.1 and gain one decimal ("67" becomes "67.0"). Codes are
    // padded to three digits ("7" becomes "007") and prefixed "DTS+:" or "DTS-:" by box. An empty
    // field is refused in both kinds.
    const CheckCase cases[] = {
        {14, "67", "67.0", "CTS:67.0"},
        {14, "100", "100.0", "CTS:100.0"},
        {14, "0100", "100.0", "CTS:100.0"},  // five characters at most in the field
        {17, "00067", "067.0", "CTS:067.0"},
        {14, "88.5", "88.5", "CTS:88.5"},
        {17, "60.7", "60.7", "CTS:60.7"},
        {17, "254.1", "254.1", "CTS:254.1"},
        {17, "60.6", nullptr, ""},
        {17, "254.2", nullptr, ""},
        {17, "300", nullptr, ""},
        {17, "", nullptr, ""},
        {14, ".", nullptr, ""},
        // a tone must reach the table with exactly one decimal
        {14, "67.", nullptr, ""},
        {14, "67.05", nullptr, ""},
        {18, "23", "023", "DTS+:023"},
        {16, "7", "007", "DTS-:007"},
        {15, "0", "000", "DTS+:000"},
        {19, "777", "777", "DTS-:777"},
        {15, "", nullptr, ""},
        {19, "", nullptr, ""},
    };
    for (const CheckCase &c : cases) {
        QComboBox *boxes[] = {f->ComboBox14, f->ComboBox15, f->ComboBox16, f->ComboBox17, f->ComboBox18, f->ComboBox19};
        // Boxes 14 to 16 set rxSignalling and 17 to 19 set txSignalling.
        QComboBox *box = boxes[c.box - 14];
        const bool receive = c.box <= 16;
        enable(box);
        // Taken before typing, so a refusal can be shown to leave the signalling untouched.
        const QString before = receive ? f->rxSignalling : f->txSignalling;
        type(box, latin(c.typed));
        // Only messages raised by leaving the field are counted.
        ui.clear();
        leave();
        const QString now = receive ? f->rxSignalling : f->txSignalling;
        if (c.result) {
            EXPECT_TRUE(ui.messages.empty()) << c.typed;
            EXPECT_EQ(box->currentText(), latin(c.result)) << c.typed;
            EXPECT_EQ(now, latin(c.signalling)) << c.typed;
            EXPECT_EQ(focus(), f->ComboBox13);
        } else {
            // A refusal shows exactly the hint set for that box in SetUp, keeps the focus and
            // keeps the typed text.
            ASSERT_EQ(ui.messages.size(), 1u) << c.typed;
            EXPECT_EQ(ui.messages[0], TForm1::Hint(box)) << c.typed;
            EXPECT_EQ(focus(), box) << c.typed;
            EXPECT_EQ(box->currentText(), latin(c.typed)) << c.typed;
            EXPECT_EQ(now, before) << c.typed;
            // A refused box takes the focus back each time it is left, so it needs a valid value
            // before the next case can move on: "67.0" for tones, "023" for codes.
            box->setEditText(c.box == 14 || c.box == 17 ? latin("67.0") : latin("023"));  // make it leavable
            leave();
        }
    }
}

// Pasted text skips the key filter, so the check on leaving must refuse a letter ("1a"), the digit
// 8 ("18") and a space (" 2").
TEST_F(FieldRules, PastedCodesThatAreNotOctalDigitsAreRefused) {
    for (const char *pasted : {"1a", "18", " 2"}) {
        enable(f->ComboBox15);
        type(f->ComboBox15, QString());
        QApplication::clipboard()->setText(latin(pasted));
        QTest::keyClick(f->ComboBox15, Qt::Key_V, Qt::ControlModifier);
        // Shows the paste got past the filter unchanged, so the refusal comes from the leave
        // check.
        ASSERT_EQ(f->ComboBox15->currentText(), latin(pasted));
        ui.clear();
        leave();
        ASSERT_EQ(ui.messages.size(), 1u) << pasted;
        EXPECT_EQ(ui.messages[0], latin("rx code+ message"));
        EXPECT_EQ(focus(), f->ComboBox15);
        f->ComboBox15->setEditText(latin("023"));
        leave();
    }
}

// ComboBox14 gets its bad tone without the focus, so it is never checked until it is left.
TEST_F(FieldRules, ARefusalShowsOneMessageEvenWhenItLeavesAnotherBadField) {
    enable(f->ComboBox14);
    enable(f->ComboBox17);
    f->ComboBox14->setEditText(latin("20"));
    type(f->ComboBox17, latin("300"));
    // Both hold bad tones. Moving from 17 to 14 refuses 17; sending the focus back leaves 14,
    // which must not answer with a message of its own.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ui.clear();
        // The move to 14 leaves 17, which is refused and takes the focus back; that leaves 14,
        // which must add no second message. The second attempt shows that the same happens again.
        f->ComboBox14->setFocus();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], latin("tx tone message"));
        EXPECT_EQ(focus(), f->ComboBox17);
    }
}

// A typed receive frequency is copied into an empty transmit field, and the reverse, but not while
// the transmit is inhibited, and never over existing text.
TEST_F(FieldRules, FrequencyCopyRules) {
    type(f->Edit7, QString());
    type(f->Edit6, latin("435.5"));
    leave();
    EXPECT_EQ(f->Edit7->text(), latin("435.5"));

    type(f->Edit7, QString());
    // With transmit inhibit checked, the empty transmit field must stay empty after the receive
    // field is left.
    click(f->CheckBox6);
    type(f->Edit6, latin("436"));
    leave();
    EXPECT_TRUE(f->Edit7->text().isEmpty());

    type(f->Edit6, QString());
    type(f->Edit7, latin("440"));  // also ends transmit inhibit
    leave();
    EXPECT_EQ(f->Edit6->text(), latin("440"));
    EXPECT_FALSE(f->CheckBox6->isChecked());

    // No copy over a text already there.
    type(f->Edit6, latin("450"));
    // Both fields hold text, so leaving Edit6 copies nothing and raises no message.
    leave();
    EXPECT_EQ(f->Edit7->text(), latin("440"));
    EXPECT_TRUE(ui.messages.empty());
}

// A picked item shows in the box at once, but rxSignalling keeps the "CTS:67.0" it held before
// until the box is left and checked.
TEST_F(FieldRules, ChoosingAListItemChangesTheSignallingOnlyThroughTheCheck) {
    enable(f->ComboBox14);
    f->ComboBox14->setFocus();
    pick(f->ComboBox14, 5);
    const QString tone = f->ComboBox14->itemText(5);
    EXPECT_EQ(f->ComboBox14->currentText(), tone);
    EXPECT_EQ(f->rxSignalling, latin("CTS:67.0"));
    leave();
    EXPECT_EQ(f->rxSignalling, latin("CTS:") + tone);
}

}  // namespace
