// The Edit menu: undo and redo of every change to the window's image, and the names of the steps.
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/edit/UndoableChange.h"
#include "window/edit/WindowDocument.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

UndoableChange::UndoableChange(TForm1 &form, ChangeKind kind, int count) : form_(form), label_{kind, count} {
    form_.RecordChange(ChangeLabel{ChangeKind::SettingsChange});
}

UndoableChange::~UndoableChange() {
    try {
        commit();
    } catch (...) {
        // Nothing may leave a destructor; the change stays in the window and joins the next step.
    }
}

bool UndoableChange::commit() {
    if (committed_) return recorded_;
    committed_ = true;
    recorded_ = form_.RecordChange(label_);
    if (kept_) form_.ImageKept();
    return recorded_;
}

bool TForm1::RecordChange(ChangeLabel label) {
    if (!history_) return false;
    const bool stepped = history_->record(DocumentStateOfWindow(*this), label);
    RefreshUndoState();
    return stepped;
}

bool TForm1::ApplyImageAsChange(const MemoryImage &image, ChangeKind kind) {
    UndoableChange change(*this, kind);
    return LoadImageIntoWindow(*this, image);
}

void TForm1::ImageKept(bool writtenToRadio) {
    if (!history_) return;
    history_->record(DocumentStateOfWindow(*this), ChangeLabel{ChangeKind::SettingsChange});
    history_->markClean();
    if (writtenToRadio) history_->endIncompleteRead();
    RefreshUndoState();
}

void TForm1::nUndoClick() {
    // Nothing is taken back under a running transfer, an open editor or a busy window.
    if (transferRunning() || panelDataEdit->isVisible() || !ToolBar1->isEnabled()) return;
    RecordChange(ChangeLabel{ChangeKind::SettingsChange});
    if (!history_->canUndo()) return;
    ApplyDocumentState(*this, history_->undo());
    RefreshUndoState();
}

void TForm1::nRedoClick() {
    if (transferRunning() || panelDataEdit->isVisible() || !ToolBar1->isEnabled()) return;
    // Edits pending in a field are a new change, which drops the redo steps.
    RecordChange(ChangeLabel{ChangeKind::SettingsChange});
    if (!history_->canRedo()) return;
    ApplyDocumentState(*this, history_->redo());
    RefreshUndoState();
}

QString TForm1::ChangeName(ChangeLabel label) const {
    const UndoTexts &t = undoTexts;
    const auto counted = [&](const QString &one, const QString &many) {
        return label.count == 1 ? one : many.arg(label.count);
    };
    switch (label.kind) {
    case ChangeKind::Edit:
        return t.change;
    case ChangeKind::StoreChannel:
        return t.store.arg(label.count);
    case ChangeKind::ClearChannel:
        return t.clear.arg(label.count);
    case ChangeKind::Paste:
        return counted(t.pasteOne, t.paste);
    case ChangeKind::Delete:
        return counted(t.delOne, t.del);
    case ChangeKind::ImportCsv:
        return counted(t.importOne, t.import);
    case ChangeKind::ClearAll:
        return t.clearAll;
    case ChangeKind::ModelChange:
        return t.model;
    case ChangeKind::SettingsChange:
        return t.settings;
    case ChangeKind::ReadRadio:
        return t.read;
    case ChangeKind::IncompleteRead:
        return t.readFailed;
    case ChangeKind::OpenFile:
        return t.open;
    case ChangeKind::RecoverWork:
        return t.recover;
    case ChangeKind::OpenHistoryCopy:
        return t.historyCopy;
    case ChangeKind::InsertChannel:
        return planTexts.insert.arg(label.count);
    case ChangeKind::RemoveChannels:
        return counted(planTexts.removeOne, planTexts.remove);
    case ChangeKind::MoveUp:
        return planTexts.moveUp;
    case ChangeKind::MoveDown:
        return planTexts.moveDown;
    case ChangeKind::SortChannels:
        return planTexts.sort;
    case ChangeKind::SetChannels:
        return counted(planTexts.setOne, planTexts.set);
    }
    return t.change;
}

void TForm1::BindUndoEvents() {
    nUndo->setShortcut(QKeySequence::Undo);
    nRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(nUndo, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nUndoClick(); }); });
    connect(nRedo, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nRedoClick(); }); });
    // A field still being typed in becomes a step before the menu offers to undo.
    connect(NEdit, &QMenu::aboutToShow, this,
            [this] { RunHandler([this] { RecordChange(ChangeLabel{ChangeKind::SettingsChange}); }); });

    // The settings panel changes through the user's own choices; each is a step once its
    // handler (connected before) has done its work. A refused model change changes nothing.
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { RunHandler([this] { RecordChange(ChangeLabel{ChangeKind::ModelChange}); }); });
    for (QComboBox *c : {ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8, ComboBox9,
                         ComboBox10, ComboBox11, ComboBox12})
        connect(c, &QComboBox::activated, this,
                [this] { RunHandler([this] { RecordChange(ChangeLabel{ChangeKind::SettingsChange}); }); });
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(c, &QCheckBox::clicked, this,
                [this] { RunHandler([this] { RecordChange(ChangeLabel{ChangeKind::SettingsChange}); }); });
    // A DTMF field counts once it is left (after its own check has put its text right).
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4})
        connect(e, &QLineEdit::editingFinished, this,
                [this] { RunHandler([this] { RecordChange(ChangeLabel{ChangeKind::SettingsChange}); }); });
}

void TForm1::RefreshUndoState() {
    const bool canUndo = history_ && history_->canUndo();
    const bool canRedo = history_ && history_->canRedo();
    nUndo->setText(canUndo ? undoTexts.undoNamed.arg(ChangeName(history_->undoLabel())) : undoTexts.undo);
    nRedo->setText(canRedo ? undoTexts.redoNamed.arg(ChangeName(history_->redoLabel())) : undoTexts.redo);
    nUndo->setEnabled(canUndo);
    nRedo->setEnabled(canRedo);
    SetCurrentFileName(currentFileName);  // the unsaved mark
    ShowNotice();
    ScheduleKeep();
}
