#pragma once

#include "window/ElidingLineEdit.h"
#include "window/Interaction.h"
#include "window/StringGrid.h"
#include "codec/MemoryImage.h"
#include "datafile/ChannelCsv.h"
#include "lang/ProgramFolders.h"
#include "edit/ChannelPlan.h"
#include "edit/EditHistory.h"
#include "link/MSComm.h"
#include "link/PortHelp.h"
#include "link/PortInfo.h"
#include "link/PortProbe.h"
#include "link/Transfer.h"

#include <QDateTime>
#include <QMainWindow>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;
class QWidget;
class UnsavedWork;

// The main window. It is the only store of the tool's data: the channel table holds one row of
// cell texts per channel, the settings panel holds the radio-wide settings as control states.
// The handlers of each subsystem live in that subsystem's folder; this file declares them all.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    enum class EditorMode { Open, Close };
    enum class BusyMode { Lock, Unlock };
    enum class EditorForm { Cleared, Blank };

    // folders: where system.ini and the language files are; interaction: where modal
    // questions and messages go (the window does not own it).
    TForm1(const ProgramFolders &folders, Interaction &interaction, QWidget *parent = nullptr);
    // Both in one folder, as beside the executable of a build.
    TForm1(const QString &exeDir, Interaction &interaction, QWidget *parent = nullptr)
        : TForm1(ProgramFolders{exeDir, exeDir}, interaction, parent) {}
    ~TForm1() override;

    // ---- state operations ----
    void SetEditorMode(EditorMode mode);
    void SetBusy(BusyMode mode);
    void ResetChannelEditor(EditorForm form);
    void LoadDefaultSettings();
    void ClearAllData();

    // ---- start-up and shutdown ----
    void FormShow() {}
    bool FormCloseQuery();
    void nOutClick();

    // ---- language ----
    void ApplyLanguage();
    void nLanguClick();
    bool languageChinese() const { return languageChinese_; }

    // ---- codec bindings: the table and the settings panel in and out of hex text ----
    QString EncodeChannel(int row) const;
    // Both decoders keep the piece as loaded in keptImage, which the encoders start from. A
    // record beginning with FF leaves its row as it is (an unused channel, as every load treats
    // it). Returns false (changing nothing) when the record is not 32 hex digits.
    bool DecodeChannel(int row, const QString &record);
    QString EncodeSettingsBlock(int block) const;
    bool DecodeSettingsBlock(int block, const QString &hex);

    // ---- radio link ----
    bool OpenPort();
    void SendFrame(const QString &frame);        // hex text, checksum included
    QString ReceiveReply(int expectedBytes);     // hex text, or "" on time-out
    void nReadClick();
    void nWriteClick();
    void nCommClick();

    // ---- data file and hex view ----
    void nOpenClick();
    void nSaveClick();
    void nSaveAsClick();
    void nSeeDataClick();

    // ---- channel interchange as CSV: file commands and the table's clipboard keys ----
    void nImportCsvClick();
    void nExportCsvClick();
    void GridCopy();    // Ctrl+C
    void GridPaste();   // Ctrl+V
    void GridDelete();  // Delete

    // ---- arranging the channel plan (window/edit/ChannelPlanCommands.cpp) ----
    void nInsertChannelClick();  // Ctrl+Insert
    void nRemoveChannelClick();  // Ctrl+Delete
    void nMoveUpClick();         // Alt+Up
    void nMoveDownClick();       // Alt+Down
    void nSortChannelsClick();
    // Sets one column of the selected used channels as storing each from the editor would.
    void SetForSelectedChannels(ChannelField field, const QString &value);
    // Moves the rows `rows` so that the first lands on `target` (a drag of rows).
    void DragChannels(const QList<int> &rows, int target);

    // ---- radio history and the comparison with the radio ----
    void nHistoryClick();  // File > Radio History…
    void nCompareClick();  // Tools > Compare with Radio
    // Loads a data file of the history into the window, as opening a file does, but without
    // making it the current file. False (after saying why) when it cannot be read.
    bool OpenHistoryCopy(const QString &path);
    // After a successful read or write: keeps the image in the radio history. Empty, or the
    // message saying why no copy was kept, shown once after the transfer's own.
    QString KeepHistoryCopy(const MemoryImage &image, bool written);

    // ---- undo and redo (window/edit/UndoCommands.cpp) ----
    void nUndoClick();
    void nRedoClick();
    // Records what changed in the window since the last step as one step; false when nothing
    // changed. Commands use UndoableChange (window/edit/UndoableChange.h) rather than this.
    bool RecordChange(ChangeLabel label);
    // Loads a whole memory image (model from its identification block, records, blocks; no file
    // name) as one undoable change. False, with the window unchanged, when it cannot be loaded.
    bool ApplyImageAsChange(const MemoryImage &image, ChangeKind kind);
    // The window's image is now what its file or the radio holds: no longer unsaved.
    void ImageKept(bool writtenToRadio = false);
    const EditHistory &history() const { return *history_; }
    // The name of a step as the Edit menu shows it, in the current language.
    QString ChangeName(ChangeLabel label) const;

    // ---- unsaved work (window/datafile/UnsavedWorkCommands.cpp) ----
    void nRecoverClick();
    UnsavedWork &unsavedWork() const { return *unsaved_; }
    // Keeps the window's unsaved work on disk now and waits for it: at exit.
    void KeepUnsavedWorkNow();

    // ---- channel editor and settings panel rules ----
    void GridDblClick();
    void lblTitleMouseDown(Qt::MouseButton button);
    void RadioButtonClick(int n);  // RadioButton1Click .. RadioButton8Click
    void sbtOkClick();
    // Writes one row as storing from the editor does and keeps the bandwidth policy, the
    // priority channel list and the scan controls in step; an empty row clears the channel.
    void StoreRow(int channel, const ChannelRow &row);
    void sbtCancelClick();
    void CheckBox5Click();
    void CheckBox6Click();
    void toolClearClick();
    void ComboBox1Change();
    void ComboBox5Change();
    void ComboBox6Change();
    // Key filters: setting key to a null character drops it.
    void ComboBox14KeyPress(QChar &key);  // ComboBox14, ComboBox17
    void ComboBox15KeyPress(QChar &key);  // ComboBox15, ComboBox16, ComboBox18, ComboBox19
    void Edit6KeyPress(QChar &key);
    void Edit7KeyPress(QChar &key);
    void Edit1KeyPress(QChar &key);       // Edit1 .. Edit4
    // Checks when the focus leaves a field; false when the field refused its text.
    bool ComboBox14Exit();
    bool ComboBox15Exit();
    bool ComboBox16Exit();
    bool ComboBox17Exit();
    bool ComboBox18Exit();
    bool ComboBox19Exit();
    void Edit6Exit();
    void Edit7Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    // The frequency acceptance rule on one frequency field (rewrites it in its normal form).
    bool AcceptFrequency(QLineEdit *field);

    // ---- held texts: kept with a control, never shown as a tooltip ----
    static QString Hint(const QObject *control);
    static void SetHint(QObject *control, const QString &text);

    // ---- window-wide state ----
    int bandLow = 400;
    int bandHigh = 470;
    QString currentFileName;
    // The records and blocks as last decoded (read from the radio, opened from a file, or put
    // back as a whole image); empty pieces: nothing loaded there. Encoding starts from them, so
    // bytes the window cannot show, and fields nobody changed, go back out as they came. Set by
    // DecodeChannel and DecodeSettingsBlock, emptied by ClearAllData.
    MemoryImage keptImage;
    QString PortErrorText;   // the port cannot be opened
    QString LinkErrorText;   // held with MSComm: a transfer got no valid reply
    QString ModelErrorText;  // held with ComboBox1: model code not accepted
    QString PortTitleText;   // held with nComm: caption and label of the port dialog
    struct CsvTexts {        // messages and questions of the CSV interchange; %1, %2 filled in
        QString importRefused, importConfirm, pasteRefused, deleteConfirm, tooLarge, readError, writeError;
        QString pasteConfirm, pasteNoRoom;
    } csvTexts;
    CsvProblemTexts csvProblemTexts;  // CSV problem lines and the note on wattages
    PartialWriteTexts partialWriteTexts;     // what a write that stopped half-way left in the radio
    struct PortTexts {       // the port dialog's descriptions and Find Radio, and help for port errors
        QString find, findNone, findOne, findMany;
        PortDescriptionTexts description;
        ProbeTexts probe;
        PortHelpTexts help;
    } portTexts;
    PortSystem portSystem;   // where the port dialog reads its descriptions (tests use a made-up tree)
    struct HistoryTexts {    // the radio history and the comparison with the radio; %1, %2 filled in
        QString title, date, direction, model, channels, read, write, open, empty, notKept, openError;
        QString compareTitle, compareSame, compareDifferent, compareRadio, compareWindow;
    } historyTexts;
    struct UndoTexts {       // the Edit menu, the names of the steps, unsaved work; %1, %2 filled in
        QString undo, redo, undoNamed, redoNamed;
        QString change, store, clear, paste, pasteOne, del, delOne, import, importOne, clearAll, model, settings,
            read, readFailed, open, recover, historyCopy;
        QString unsavedFound, keepError, recoverError, readUndoHint, writeIncomplete;
    } undoTexts;
    struct PlanTexts {       // arranging the channel plan: the refusal and the names of the steps
        QString noRoom, insert, remove, removeOne, moveUp, moveDown, sort, set, setOne;
    } planTexts;
    QString PortName() const;                // held with Memo2
    void SetPortName(const QString &name);   // PortName, Memo2, and the serial control's port
    void SetCurrentFileName(const QString &name);  // also refreshes Memo3
    void SetBandLimitsFromModel(int modelIndex);
    int RememberedModel() const;             // held as ComboBox1's tag
    void SetRememberedModel(int index);
    QString systemIniPath() const;
    Interaction &ui() const { return interaction_; }
    bool transferRunning() const { return transferRunning_; }

    // ---- controls, named as the rest of the tool refers to them ----
    QMenu *N1, *N2, *N3, *N4;
    QAction *nOpen, *nSave, *nSaveAs, *nImportCsv, *nExportCsv, *nOut, *nComm, *nLangu, *nRead, *nWrite, *nSeeData, *nAbout;
    QAction *nHistory, *nCompare;
    QMenu *NEdit;  // between File and Settings
    QAction *nUndo, *nRedo, *nRecover;
    QAction *nInsertChannel, *nRemoveChannel, *nMoveUp, *nMoveDown, *nSortChannels;
    QMenu *NSetChannels;  // Set for the selected channels: one submenu per column, two values each
    QMenu *NSetPower, *NSetBandwidth, *NSetScan, *NSetBusyLock, *NSetBeatShift;
    QAction *nSetHigh, *nSetLow, *nSetWide, *nSetNarrow, *nSetScanOn, *nSetScanOff, *nSetBusyLockOn,
        *nSetBusyLockOff, *nSetBeatShiftOn, *nSetBeatShiftOff;
    QToolBar *ToolBar1;
    QAction *toolOpen, *toolSave, *toolRead, *toolWrite, *toolLangu, *toolAbout, *toolOut, *toolClear;

    QWidget *Panel1;  // status line
    QLineEdit *Memo1, *Memo6, *Memo3;
    ElidingLineEdit *Memo2;  // a long device path shows its start and end, the whole path as its tooltip
    QLineEdit *MemoNotice;  // unsaved work to recover, or that cannot be kept; hidden when empty

    QWidget *Panel2;  // settings panel
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6, *ComboBox7, *ComboBox8,
        *ComboBox9, *ComboBox10, *ComboBox11, *ComboBox12;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20;

    QWidget *Panel3;  // channel area
    QWidget *Panel4;  // title strip
    QLabel *Image1, *Label25, *Label26;
    TStringGrid *Grid;
    QLineEdit *Memo4, *Memo5;
    QProgressBar *ProgressBar1;
    TMSComm MSComm;

    QFrame *panelDataEdit;  // channel editor
    QLabel *lblTitle;
    QLabel *Label21, *Label22, *Label23, *Label24;
    QLineEdit *Edit5, *Edit6, *Edit7;
    QComboBox *ComboBox13;
    QGroupBox *GroupBox7, *GroupBox8;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6,
        *RadioButton7, *RadioButton8;
    QComboBox *ComboBox14, *ComboBox15, *ComboBox16, *ComboBox17, *ComboBox18, *ComboBox19;
    QCheckBox *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8, *CheckBox9, *CheckBox10;
    QPushButton *sbtOk, *sbtCancel;

    // The editor's two signalling texts, held with their groups.
    QString rxSignalling;  // GroupBox7
    QString txSignalling;  // GroupBox8

    // Unit suffix of the time lists (ComboBox9, ComboBox10, ComboBox12) in the current language.
    QString timeSuffix;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    void CreateMenusAndToolBar();
    void CreateStatusLine();
    void CreateSettingsPanel();
    void CreateChannelArea();
    void CreateChannelEditor();
    void ReadSystemIni();

    // Each subsystem connects the events it handles.
    void BindLanguageEvents();
    void BindLinkEvents();
    void BindFileEvents();
    void BindHexViewEvents();
    void BindEditEvents();
    void BindCsvEvents();
    void BindHistoryEvents();
    void BindUndoEvents();
    void CreatePlanActions();  // in the Edit menu, made with the menus so the language reaches them
    void BindPlanEvents();
    // Puts a rearrangement of the channels into the window as one undoable step.
    void ArrangeChannels(const Rearrangement &r, ChangeKind kind);
    // Undo: refreshes the Edit menu, the unsaved mark and the keeping of unsaved work.
    void RefreshUndoState();
    void StartUnsavedWork();
    void ScheduleKeep();
    void ShowNotice();
    void FindLeftOverWork();
    // Editing: refusal bookkeeping, the title drag and the event filters (src/edit).
    class EditEventFilter *editFilter_ = nullptr;
    friend class EditEventFilter;

    ProgramFolders folders_;
    Interaction &interaction_;
    bool languageChinese_ = true;
    QString languageNotKept_;  // why the last ApplyLanguage could not keep the language; empty when kept
    bool transferRunning_ = false;
    friend class TransferGuard;

    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<UnsavedWork> unsaved_;
    QTimer *keepTimer_ = nullptr;
    bool workKept_ = false;       // this session's unsaved work is on disk (or on its way)
    QDateTime leftOverAt_;        // when the newest unsaved work of an earlier session was kept
    QString keepProblem_;         // why unsaved work cannot be kept, until it can again
};

// Where a window of the given size stands centred in the available area of a screen; a window
// larger than the area starts at its top-left corner, so that its caption stays reachable.
QPoint CentredOnScreen(const QSize &window, const QRect &available);

// Marks a running read or write: the window refuses to close until it ends.
class TransferGuard {
public:
    explicit TransferGuard(TForm1 &form) : form_(form) { form_.transferRunning_ = true; }
    ~TransferGuard() { form_.transferRunning_ = false; }
    TransferGuard(const TransferGuard &) = delete;
    TransferGuard &operator=(const TransferGuard &) = delete;

private:
    TForm1 &form_;
};
