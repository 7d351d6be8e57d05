// The codec bound to the window: rows and settings go in and out of the real controls.
#include "window/codec/FormCodec.h"
#include "codec/ChannelCodec.h"
#include "support/FormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

const QString kScanRecord = QStringLiteral("0025614400256144700654C729FFFFFF");    // column 7 "Yes"
const QString kNoScanRecord = QStringLiteral("00256013FFFFFFFFFFFFFFFF76FFFFFF");  // column 7 "No"

// Collects every item text of a combo box in index order, item 0 included, so a comparison also
// checks the leading entry that means no channel.
QStringList items(const QComboBox *c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Reads columns 1 to kRowColumns of one grid row, in order; column 0 holds the row number and is
// checked on its own.
QStringList rowCells(const TForm1 &f, int row) {
    QStringList out;
    for (int c = 1; c <= kRowColumns; ++c)
        out << f.Grid->Cells(c, row);
    return out;
}

// Counts the signals that only a user's action may send.
struct UserSignalSpies {
    // Held through unique_ptr because a QSignalSpy, being a QObject, cannot be copied or moved
    // into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Qt sends activated and textEdited only on user interaction, not on setCurrentIndex or
    // setText, so any count here means the decoder drove a control the way a user would.
    explicit UserSignalSpies(TForm1 &f) {
        for (QComboBox *c : {f.ComboBox1, f.ComboBox2, f.ComboBox3, f.ComboBox4, f.ComboBox5, f.ComboBox6, f.ComboBox7,
                             f.ComboBox8, f.ComboBox9, f.ComboBox10, f.ComboBox11, f.ComboBox12})
            spies.push_back(std::make_unique<QSignalSpy>(c, &QComboBox::activated));
        for (QLineEdit *e : {f.Edit1, f.Edit2, f.Edit3, f.Edit4})
            spies.push_back(std::make_unique<QSignalSpy>(e, &QLineEdit::textEdited));
    }
    // Sum over all sixteen spies; zero means no user-only signal was sent since construction.
    int total() const {
        int n = 0;
        for (const auto &s : spies)
            n += s->count();
        return n;
    }
};

}  // namespace

using FormCodec = FormFixture;

TEST_F(FormCodec, DecodeChannelFillsTheRowAndThePriorityList) {
    TForm1 &f = start();
    // Clearing first leaves the priority list with only its first item and scanning disabled,
    // which the assertion below relies on.
    f.ClearAllData();
    UserSignalSpies user(f);
    // Taken from the control rather than written out, so the expectation holds whatever text the
    // interface language gives item 0.
    const QString none = f.ComboBox7->itemText(0);
    ASSERT_FALSE(f.ComboBox6->isEnabled());

    ASSERT_TRUE(f.DecodeChannel(2, kScanRecord));
    EXPECT_EQ(rowCells(f, 2),
              QStringList({"446.12500", "CTS:067.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes"}));
    EXPECT_EQ(f.Grid->Cells(0, 2), QStringLiteral("2"));
    // A record whose scan column is Yes adds its channel number to the priority list, after the
    // no-channel item.
    EXPECT_EQ(items(f.ComboBox7), QStringList({none, "2"}));
    EXPECT_FALSE(f.ComboBox6->isEnabled()) << "one scan channel does not enable scanning";

    ASSERT_TRUE(f.DecodeChannel(10, kScanRecord));
    ASSERT_TRUE(f.DecodeChannel(3, kNoScanRecord));
    // Channel 3 is not a scan channel and does not join; "10" sorts before "2" because the list
    // compares text, not numbers.
    EXPECT_EQ(items(f.ComboBox7), QStringList({none, "10", "2"})) << "kept in text order";
    EXPECT_EQ(f.ComboBox7->currentIndex(), 0);
    // A second scan channel enables the scan function control, while the priority and other scan
    // controls stay disabled until a scan function is chosen.
    EXPECT_TRUE(f.ComboBox6->isEnabled());
    for (QComboBox *c : {f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10})
        EXPECT_FALSE(c->isEnabled());

    // Out again: the tone form differs, the bytes do not.
    EXPECT_EQ(f.EncodeChannel(2), kScanRecord);
    EXPECT_EQ(f.EncodeChannel(3), kNoScanRecord);
    // Row 4 was never filled, so it encodes as the unused record.
    EXPECT_EQ(f.EncodeChannel(4), kEmptyRecord);

    // An unused record and a malformed one leave row and list alone.
    const QStringList row2 = rowCells(f, 2);
    // An unused record is accepted (true) but does not clear a filled row.
    EXPECT_TRUE(f.DecodeChannel(2, kEmptyRecord));
    // "ZZ" is not hexadecimal, so decoding fails.
    EXPECT_FALSE(f.DecodeChannel(2, QStringLiteral("0025614400256144700654C7ZZFFFFFF")));
    // This record has 31 characters, one short of a full record.
    EXPECT_FALSE(f.DecodeChannel(2, QStringLiteral("0025614400256144700A54C729FFFFF")));
    // Channel numbers 0 and 129 fall outside the rows 1 to 128 and are refused.
    EXPECT_FALSE(f.DecodeChannel(0, kScanRecord));
    EXPECT_FALSE(f.DecodeChannel(129, kScanRecord));
    EXPECT_EQ(rowCells(f, 2), row2);
    EXPECT_EQ(items(f.ComboBox7), QStringList({none, "10", "2"}));
    EXPECT_EQ(user.total(), 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FormCodec, SettingsBlocksMoveThroughTheControls) {
    TForm1 &f = start();
    f.ClearAllData();
    // The six encoded settings blocks right after ClearAllData, 16 hex digits each; the stream
    // message names the block when one differs.
    const char *const defaults[] = {"0002FFFFFFFFFFFF", "06FFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF",
                                    "FFFFFF012525FFFF", "FF0420FFFFFFFFFF", "FF4523F1300505FF"};
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(f.EncodeSettingsBlock(b), QLatin1String(defaults[b - 1])) << b;

    // Channels 100 and 12 become scan channels first, so the priority list holds a "100" for block
    // 4 to select.
    ASSERT_TRUE(f.DecodeChannel(100, kScanRecord));
    ASSERT_TRUE(f.DecodeChannel(12, kScanRecord));
    UserSignalSpies user(f);
    // toggled, unlike the user-only signals, is sent on a programmatic change too, so its count
    // shows the check box really changed state.
    QSignalSpy batteryToggled(f.CheckBox2, &QCheckBox::toggled);

    // Block 4 with a scan function enables the five scan controls and picks channel 100.
    ASSERT_TRUE(f.DecodeSettingsBlock(4, QStringLiteral("6400020450FFFFFF")));
    EXPECT_EQ(f.ComboBox6->currentIndex(), 2);
    EXPECT_EQ(f.ComboBox7->currentText(), QStringLiteral("100"));
    EXPECT_EQ(f.ComboBox8->currentIndex(), 3);
    EXPECT_EQ(f.ComboBox9->currentIndex(), 48);
    EXPECT_EQ(f.ComboBox10->currentIndex(), 0);
    for (QComboBox *c : {f.ComboBox6, f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10})
        EXPECT_TRUE(c->isEnabled());
    EXPECT_EQ(f.EncodeSettingsBlock(4), QStringLiteral("6400020450FFFFFF"));

    // Scan function off: the enabled state stays, and no scan-function reaction disables them.
    ASSERT_TRUE(f.DecodeSettingsBlock(4, QStringLiteral("FFFFFF012525FFFF")));
    EXPECT_EQ(f.ComboBox6->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox7->currentIndex(), 0);
    for (QComboBox *c : {f.ComboBox6, f.ComboBox7, f.ComboBox8, f.ComboBox9, f.ComboBox10})
        EXPECT_TRUE(c->isEnabled());

    // A value naming no item leaves the list without a selection, and goes back as it came.
    ASSERT_TRUE(f.DecodeSettingsBlock(1, QStringLiteral("0907FFFFFFFFFFFF")));
    EXPECT_EQ(f.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(f.ComboBox4->currentIndex(), 7);
    EXPECT_EQ(f.EncodeSettingsBlock(1), QStringLiteral("0907FFFFFFFFFFFF"));
    // Changing ComboBox4 from 7 to 3 alters only its own two digits: 0907 becomes 0903.
    f.ComboBox4->setCurrentIndex(3);
    EXPECT_EQ(f.EncodeSettingsBlock(1), QStringLiteral("0903FFFFFFFFFFFF")) << "only the changed field moves";

    // Check boxes follow block 3's opposite conventions; their change is a real toggle.
    ASSERT_TRUE(f.DecodeSettingsBlock(3, QStringLiteral("0000FFFFFFFFFFFF")));
    EXPECT_FALSE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.CheckBox2->isChecked());
    EXPECT_EQ(batteryToggled.count(), 1);

    ASSERT_TRUE(f.DecodeSettingsBlock(5, QStringLiteral("000990FFFFFFFFFF")));
    EXPECT_TRUE(f.CheckBox3->isChecked());
    EXPECT_EQ(f.ComboBox11->currentText(), QStringLiteral("9"));
    EXPECT_EQ(f.ComboBox12->currentIndex(), 17);

    ASSERT_TRUE(f.DecodeSettingsBlock(6, QStringLiteral("00F7FFFF705001FF")));
    EXPECT_TRUE(f.CheckBox4->isChecked());
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("7"));
    EXPECT_EQ(f.Edit4->text(), QStringLiteral("700"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("500"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("10"));

    // Malformed blocks change nothing.
    const SettingsPanel before = ReadSettingsPanel(f);
    // A block of 12 characters, one with a 'G', and a block number 7 beyond the six blocks are
    // each refused.
    EXPECT_FALSE(f.DecodeSettingsBlock(6, QStringLiteral("00F7FFFF7050")));
    EXPECT_FALSE(f.DecodeSettingsBlock(5, QStringLiteral("FF0A20FFFFFFFFFG")));
    EXPECT_FALSE(f.DecodeSettingsBlock(7, QStringLiteral("FFFFFFFFFFFFFFFF")));
    EXPECT_EQ(ReadSettingsPanel(f), before);

    EXPECT_EQ(user.total(), 0) << "a decoded selection must not look like a user's choice";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FormCodec, DtmfCodeWithLettersPassesThroughTheCodeField) {
    TForm1 &f = start();
    // A DTMF code with a letter shows as "1A345" in Edit1 and encodes back to the identical block.
    ASSERT_TRUE(f.DecodeSettingsBlock(6, QStringLiteral("0045A3F1300505FF")));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("1A345"));
    EXPECT_EQ(f.EncodeSettingsBlock(6), QStringLiteral("0045A3F1300505FF"));
}

TEST_F(FormCodec, PanelValueRoundTripsThroughTheControls) {
    TForm1 &f = start();
    f.ClearAllData();
    SettingsPanel p = ReadSettingsPanel(f);
    // Indices follow the control numbers: index[2] is ComboBox2 and index[3] is ComboBox3.
    p.index[2] = 3;
    p.index[3] = 7;
    p.index[11] = 0;
    p.checked[1] = false;
    p.checked[4] = true;
    p.edit[1] = QStringLiteral("9");
    WriteSettingsPanel(f, p);
    EXPECT_EQ(ReadSettingsPanel(f), p);
    // One block's controls only.
    SettingsPanel q = p;
    q.index[2] = 0;
    q.index[3] = 1;
    // Only block 1's controls are written: ComboBox2 takes q's 0 while ComboBox3 keeps p's 7,
    // although q holds 1 for it.
    WriteSettingsPanel(f, q, 1);
    EXPECT_EQ(f.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox3->currentIndex(), 7);
}
