// The editor's refusal paths with the real dialog layer: real message boxes, which take the
// focus from the window while they are open, answered as a user would.
#include "window/edit/EditorFixture.h"

#include "window/QtInteraction.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// Presses OK in every message box that opens and records its text. When a box has closed the
// main window gets the focus back at the next turn of the event loop, as a window manager
// gives it back; until then no window is active, as with a real box.
class BoxAnswerer : public QObject {
public:
    std::vector<QString> texts;

    explicit BoxAnswerer(QWidget *window) : window_(window) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts.push_back(box->text());
            box->button(QMessageBox::Ok)->click();
            QPointer<QWidget> back = window_;
            QTimer::singleShot(0, qApp, [back] {
                if (back && !QApplication::activeWindow()) QApplication::setActiveWindow(back);
            });
        });
        poll_.start(5);  // runs only while a box's own event loop turns
    }

private:
    QPointer<QWidget> window_;
    QTimer poll_;
};

class RealDialogs : public EditorFixture {
protected:
    QtInteraction real;
    std::unique_ptr<BoxAnswerer> boxes;

    Interaction &interaction() override { return real; }
    void SetUp() override {
        EditorFixture::SetUp();
        real.setParent(f);
        boxes = std::make_unique<BoxAnswerer>(f);
    }
    void TearDown() override {
        boxes.reset();
        EditorFixture::TearDown();
    }
};

}  // namespace

TEST_F(RealDialogs, OkOnAFrequencyJustTypedIntoAnEmptyRowStoresASimplexChannel) {
    open(9);
    QTest::keyClicks(f->Edit6, latin("446.5"));
    clickOk();
    EXPECT_TRUE(boxes->texts.empty());
    EXPECT_FALSE(f->panelDataEdit->isVisible());
    EXPECT_EQ(row(9), used("446.50000"));
}

TEST_F(RealDialogs, AnEmptiedTransmitFieldIsFilledWhenTheBoxHasTakenTheFocus) {
    setRow(3, used("440.00000"));
    const ChannelRow before = row(3);
    open(3);
    type(f->Edit6, latin("435.5"));
    type(f->Edit7, QString());
    clickOk();
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0], latin("frequency message"));
    EXPECT_EQ(focus(), f->Edit7);
    EXPECT_EQ(f->Edit7->text(), latin("435.50000"));  // Edit6 was left: its copy rule ran
    EXPECT_EQ(row(3), before);
    clickOk();
    EXPECT_EQ(boxes->texts.size(), 1u);
    EXPECT_FALSE(f->panelDataEdit->isVisible());
    EXPECT_EQ(row(3), used("435.50000"));
}

TEST_F(RealDialogs, AnOutOfBandFrequencyIsRefusedWithTheFocusBackInItsField) {
    setRow(3, used("440.00000"));
    const ChannelRow before = row(3);
    open(3);
    type(f->Edit6, latin("471"));
    clickOk();
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0], latin("frequency message"));
    EXPECT_TRUE(f->panelDataEdit->isVisible());
    EXPECT_EQ(focus(), f->Edit6);
    EXPECT_EQ(f->Edit6->selectedText(), latin("471"));
    EXPECT_EQ(row(3), before);
    // Every further OK says it once more, and nothing else happens.
    clickOk();
    EXPECT_EQ(boxes->texts.size(), 2u);
    EXPECT_EQ(row(3), before);
}

TEST_F(RealDialogs, ABadToneIsRefusedOnceWhenLeftAndAgainOnOk) {
    setRow(3, used("440.00000"));
    const ChannelRow before = row(3);
    open(3);
    click(f->RadioButton2);
    type(f->ComboBox14, latin("300"));
    click(f->CheckBox8);  // leaves the tone field
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0], latin("rx tone message"));
    EXPECT_EQ(focus(), f->ComboBox14);
    EXPECT_EQ(f->ComboBox14->currentText(), latin("300"));
    clickOk();
    ASSERT_EQ(boxes->texts.size(), 2u);
    EXPECT_EQ(boxes->texts[1], latin("rx tone message"));
    EXPECT_TRUE(f->panelDataEdit->isVisible());
    EXPECT_EQ(row(3), before);
    // Mended, the channel stores with it.
    type(f->ComboBox14, latin("100"));
    clickOk();
    EXPECT_EQ(boxes->texts.size(), 2u);
    EXPECT_EQ(row(3)[1], latin("CTS:100.0"));
}
