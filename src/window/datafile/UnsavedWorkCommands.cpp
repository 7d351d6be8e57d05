// Unsaved work kept on disk while the window holds it, and File > Recover Unsaved Work.
#include "datafile/DataFileText.h"
#include "datafile/UnsavedWork.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/edit/UndoableChange.h"
#include "window/edit/WindowDocument.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace {

// At most this long after a change its work is on disk; changes within it share one write.
constexpr int kKeepDelayMs = 800;

}  // namespace

void TForm1::StartUnsavedWork() {
    history_ = std::make_unique<EditHistory>(DocumentStateOfWindow(*this));
    unsaved_ = std::make_unique<UnsavedWork>();
    keepTimer_ = new QTimer(this);
    keepTimer_->setSingleShot(true);
    keepTimer_->setInterval(kKeepDelayMs);
    connect(keepTimer_, &QTimer::timeout, this, [this] {
        if (!history_->modified()) return;
        unsaved_->keep(history_->current().image);
        workKept_ = true;
    });
    // The writer reports from its own thread; the window hears it on its own.
    unsaved_->setKeptHandler([this](const SaveOutcome &outcome) {
        QMetaObject::invokeMethod(
            this,
            [this, outcome] {
                keepProblem_ = outcome.ok ? QString() : outcome.reason;
                ShowNotice();
            },
            Qt::QueuedConnection);
    });
    connect(nRecover, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nRecoverClick(); }); });
    FindLeftOverWork();
    RefreshUndoState();
}

void TForm1::ScheduleKeep() {
    if (!history_ || !unsaved_ || !keepTimer_) return;
    if (history_->modified()) {
        // Not restarted by later changes, so steady typing cannot put the write off.
        if (!keepTimer_->isActive()) keepTimer_->start();
        return;
    }
    keepTimer_->stop();
    if (workKept_) unsaved_->discard();
    workKept_ = false;
}

void TForm1::KeepUnsavedWorkNow() {
    if (!history_ || !unsaved_) return;
    RecordChange(ChangeLabel{ChangeKind::SettingsChange});
    keepTimer_->stop();
    if (history_->modified()) {
        unsaved_->keep(history_->current().image);
        workKept_ = true;
    }
    unsaved_->flush();
}

void TForm1::FindLeftOverWork() {
    const QList<LeftOverWork> found = unsaved_->leftOver();
    leftOverAt_ = found.isEmpty() ? QDateTime() : found.first().savedAt;
    nRecover->setEnabled(!found.isEmpty());
    ShowNotice();
}

void TForm1::ShowNotice() {
    QStringList notes;
    if (leftOverAt_.isValid())
        notes << undoTexts.unsavedFound.arg(leftOverAt_.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    if (!keepProblem_.isEmpty()) notes << undoTexts.keepError.arg(keepProblem_);
    MemoNotice->setText(notes.join(QStringLiteral("  ")));
    MemoNotice->setVisible(!notes.isEmpty());
}

void TForm1::nRecoverClick() {
    if (transferRunning() || panelDataEdit->isVisible() || !ToolBar1->isEnabled()) return;
    const QList<LeftOverWork> found = unsaved_->leftOver();
    if (found.isEmpty()) {
        FindLeftOverWork();
        return;
    }
    const QString path = found.first().path;
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.read(kDataFileMaxBytes + 1);
    const DataFileParse parse = ParseDataFile(bytes);
    if (file.error() != QFileDevice::NoError || !parse.ok()) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                               : parse.error == DataFileError::UnknownModel
                                   ? ModelErrorText
                                   : DataFileErrorText(parse, languageChinese());
        ui().message(undoTexts.recoverError.arg(path, reason));
        return;
    }

    UndoableChange change(*this, ChangeKind::RecoverWork);
    LoadImageIntoWindow(*this, parse.image);
    change.commit();
    if (history_->modified()) {
        // The earlier session's file goes once this session's own file holds the work.
        unsaved_->adopt(path);
        keepTimer_->stop();
        unsaved_->keep(history_->current().image);
        workKept_ = true;
        unsaved_->flush();
    } else {
        // The window already holds it, and so does its file or the radio.
        UnsavedWork::removeLeftOver(path);
    }
    FindLeftOverWork();
}
