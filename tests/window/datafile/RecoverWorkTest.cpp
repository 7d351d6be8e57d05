// Unsaved work kept in the state folder while the window holds it, and recovered at a later start.
#include "support/FormFixture.h"

#include "datafile/DataFileText.h"
#include "datafile/UnsavedWork.h"
#include "window/datafile/WindowImage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

class RecoverWork : public FormFixture {
protected:
    QString stateFolder() const { return dir.filePath(QStringLiteral("state/xkt610")); }
    QStringList keptFiles() const {
        return QDir(stateFolder()).entryList({QStringLiteral("unsaved-*.KT128")}, QDir::Files, QDir::Name);
    }
    MemoryImage imageIn(const QString &path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? ParseDataFile(file.readAll()).image : MemoryImage{};
    }
    // One change as the table's paste makes it: a used channel in the scan list.
    static void change(TForm1 &f, int channel, const char *freq) {
        const QString text = QString::fromLatin1(freq);
        f.StoreRow(channel, ChannelRow{text, QStringLiteral("CTS:67.0"), text, QStringLiteral("No"),
                                       QStringLiteral("High"), QStringLiteral("Wide"), QStringLiteral("Yes"),
                                       QStringLiteral("No"), QStringLiteral("No")});
        f.RecordChange(ChangeLabel{ChangeKind::Paste, 1});
    }
};

TEST_F(RecoverWork, AChangeIsOnDiskWithinASecondWithoutClosing) {
    TForm1 &f = start();
    EXPECT_TRUE(keptFiles().isEmpty()) << "nothing to keep before a change";
    change(f, 3, "446.00000");
    const QString kept = f.unsavedWork().sessionFile();
    // The window goes on; the file follows on its own shortly after.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(kept); }, 5000));
    f.unsavedWork().flush();
    EXPECT_EQ(imageIn(kept), MemoryImageOfWindow(f));

    // Back to what it was: nothing is unsaved any more.
    f.nUndoClick();
    f.unsavedWork().flush();
    EXPECT_FALSE(QFile::exists(kept));
}

TEST_F(RecoverWork, WorkOfAWindowClosedWithEditsIsRecoveredAsAStep) {
    MemoryImage edited;
    {
        TForm1 &f = start();
        change(f, 4, "446.00000");
        change(f, 9, "447.00000");
        f.ComboBox4->setCurrentIndex(6);
        f.RecordChange(ChangeLabel{ChangeKind::SettingsChange});
        edited = MemoryImageOfWindow(f);
        EXPECT_TRUE(f.close());  // closing asks nothing
        EXPECT_TRUE(ui.messages.empty());
        form.reset();
    }
    ASSERT_EQ(keptFiles().size(), 1);
    EXPECT_EQ(imageIn(QDir(stateFolder()).filePath(keptFiles().first())), edited);

    TForm1 &g = start();
    EXPECT_TRUE(ui.messages.empty()) << "nothing modal at start-up";
    EXPECT_TRUE(g.MemoNotice->isVisibleTo(&g));
    EXPECT_TRUE(g.MemoNotice->text().contains(QString::fromUtf8("文件 > 恢复未保存的工作")))
        << g.MemoNotice->text().toStdString();
    EXPECT_TRUE(g.nRecover->isEnabled());
    const MemoryImage fresh = MemoryImageOfWindow(g);

    g.nRecover->trigger();
    EXPECT_EQ(MemoryImageOfWindow(g), edited);
    EXPECT_EQ(g.Grid->Cells(7, 4), QStringLiteral("Yes"));
    EXPECT_EQ(g.ComboBox7->count(), 3) << "the scan channels are in the priority list";
    EXPECT_EQ(g.nUndo->text(), QString::fromUtf8("撤销 恢复未保存的工作"));
    EXPECT_FALSE(g.MemoNotice->isVisibleTo(&g));
    EXPECT_FALSE(g.nRecover->isEnabled());
    EXPECT_TRUE(ui.messages.empty());
    // The work now belongs to this window: the earlier window's file made way for its own.
    EXPECT_EQ(keptFiles(), QStringList{QFileInfo(g.unsavedWork().sessionFile()).fileName()});

    g.nUndoClick();
    EXPECT_EQ(MemoryImageOfWindow(g), fresh);
    g.nRedoClick();
    EXPECT_EQ(MemoryImageOfWindow(g), edited);

    // Saved, it is no longer unsaved work.
    ui.saveAnswers = {dir.filePath(QStringLiteral("recovered.KT128"))};
    g.nSaveAsClick();
    g.unsavedWork().flush();
    EXPECT_TRUE(keptFiles().isEmpty());
    EXPECT_EQ(imageIn(dir.filePath(QStringLiteral("recovered.KT128"))), edited);
}

}  // namespace
