// Open, Save and Save As of the channel data file.
#include "datafile/DataFileText.h"
#include "datafile/SaveFile.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"
#include "window/edit/UndoableChange.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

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
    const SaveOutcome saved = SaveFileWhole(form.currentFileName, content.toLatin1());
    if (!saved) {
        form.ui().message(text(form, "无法保存文件 %1：%2", "The file %1 could not be saved: %2")
                              .arg(form.currentFileName, saved.reason));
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
    int badLine = 0;
    const bool loaded = LoadMemoryImage(*this, parse.image, &badLine);
    SetCurrentFileName(*path);
    if (!loaded) { // the check above uses the same decoders
        ui().message(
            text(*this, "数据文件第 %1 行无法读取。", "Line %1 of the data file could not be read.").arg(badLine));
        return;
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
        connect(a, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nOpenClick(); }); });
    for (QAction *a : {nSave, toolSave})
        connect(a, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nSaveClick(); }); });
    connect(nSaveAs, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nSaveAsClick(); }); });
}
