// Open, Save and Save As of the channel data file.
#include "window/Application.h"
#include "window/Unit1.h"
#include "datafile/DataFileText.h"
#include "window/datafile/WindowImage.h"
#include "window/edit/UndoableChange.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSaveFile>

namespace {

// Keeps the window locked for one file operation and unlocks it at every exit.
class BusyLock {
  public:
    explicit BusyLock(TForm1 &form) : form_(form) { form_.SetBusy(TForm1::BusyMode::Lock); }
    ~BusyLock() { release(); }
    void release() {
        if (locked_) form_.SetBusy(TForm1::BusyMode::Unlock);
        locked_ = false;
    }
    BusyLock(const BusyLock &) = delete;
    BusyLock &operator=(const BusyLock &) = delete;

  private:
    TForm1 &form_;
    bool locked_ = true;
};

QString text(const TForm1 &form, const char *chinese, const char *english) {
    return form.languageChinese() ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
}

void selectModel(TForm1 &form, int index) {
    form.ComboBox1->setCurrentIndex(index); // a selection from code asks no model-change question
    form.SetRememberedModel(index);
    form.SetBandLimitsFromModel(index);
}

// Writes the window to the current file name. The file is replaced only once the new content
// is completely on disk, so a failed save leaves the old file as it was.
void writeDataFile(TForm1 &form) {
    BusyLock lock(form);
    const MemoryImage image = MemoryImageOfWindow(form);
    const QString content = FormatDataFile(image);
    // Never write a file that Open would refuse.
    const DataFileParse check = ParseDataFile(content.toLatin1());
    if (!check.ok()) {
        form.ui().message(text(form, "数据无法保存：第 %1 行无效。", "The data cannot be saved: line %1 is not valid.")
                              .arg(check.line));
        return;
    }
    QSaveFile file(form.currentFileName);
    const QByteArray bytes = content.toLatin1();
    // Unbuffered, so a short write (disk full) shows here: a buffered QSaveFile can commit a
    // file whose last flush was cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() ||
        file.error() != QFileDevice::NoError || !file.commit()) {
        form.ui().message(text(form, "无法保存文件 %1：%2", "The file %1 could not be saved: %2")
                              .arg(form.currentFileName, file.errorString()));
        return;
    }
    form.SetCurrentFileName(form.currentFileName);
    form.ImageKept();
    lock.release();
    form.ui().message(QStringLiteral("OK"));
}

} // namespace

void TForm1::nOpenClick() {
    const std::optional<QString> path = ui().openFileName(kDataFileFilter);
    if (!path) return;
    BusyLock lock(*this);

    // The whole file is read and checked before the window gives up anything it holds.
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui().message(
            text(*this, "无法打开文件 %1：%2", "The file %1 could not be opened: %2").arg(*path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.read(kDataFileMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        ui().message(
            text(*this, "无法读取文件 %1：%2", "The file %1 could not be read: %2").arg(*path, file.errorString()));
        return;
    }
    const DataFileParse parse = ParseDataFile(bytes);
    if (!parse.ok()) {
        ui().message(parse.error == DataFileError::UnknownModel ? ModelErrorText
                                                                : DataFileErrorText(parse, languageChinese()));
        return;
    }

    UndoableChange change(*this, ChangeKind::OpenFile);
    ClearAllData();
    selectModel(*this, 0);
    SetCurrentFileName(*path);
    selectModel(*this, parse.modelIndex);
    // Records first: decoding block 4 looks the priority channel up among the channels that
    // the records entered into the priority list.
    for (int n = 1; n <= kChannelCount; ++n) {
        const QString &record = parse.image.records[n - 1];
        if (record.startsWith(QLatin1String("FF"))) continue;
        if (!DecodeChannel(n, record)) { // the check above uses the same decoder
            ui().message(
                text(*this, "数据文件第 %1 行无法读取。", "Line %1 of the data file could not be read.").arg(n + 7));
            return;
        }
    }
    for (int n = 1; n <= kSettingsBlockCount; ++n) {
        if (!DecodeSettingsBlock(n, parse.image.blocks[n - 1])) {
            ui().message(
                text(*this, "数据文件第 %1 行无法读取。", "Line %1 of the data file could not be read.").arg(n + 1));
            return;
        }
    }
    change.setKept();
    change.commit();
    lock.release();
    ui().message(QStringLiteral("OK"));
}

void TForm1::nSaveClick() {
    if (!currentFileName.isEmpty()) {
        if (!ui().confirm(ConfirmRequest{windowTitle(), Hint(toolSave), sbtOk->text(), sbtCancel->text()})) return;
    } else {
        const std::optional<QString> path = ui().saveFileName(kDataFileFilter, QString());
        if (!path) return;
        SetCurrentFileName(ApplyDataFileExtension(*path));
    }
    writeDataFile(*this);
}

void TForm1::nSaveAsClick() {
    const std::optional<QString> path = ui().saveFileName(kDataFileFilter, currentFileName);
    if (!path) return;
    SetCurrentFileName(ApplyDataFileExtension(*path));
    writeDataFile(*this);
}

void TForm1::BindFileEvents() {
    for (QAction *a : {nOpen, toolOpen})
        connect(a, &QAction::triggered, this, [this] { RunHandler([this] { nOpenClick(); }); });
    for (QAction *a : {nSave, toolSave})
        connect(a, &QAction::triggered, this, [this] { RunHandler([this] { nSaveClick(); }); });
    connect(nSaveAs, &QAction::triggered, this, [this] { RunHandler([this] { nSaveAsClick(); }); });
}
