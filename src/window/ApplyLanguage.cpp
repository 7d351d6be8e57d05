// Puts the main window into the current interface language and switches it.
#include "datafile/ChannelCsv.h"
#include "lang/IniFile.h"
#include "lang/ItemLists.h"
#include "lang/LanguageKeys.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

namespace {

// Hands out the texts of the language file in table order; naming the expected key at each
// step keeps the code below and the key table from drifting apart.
class TextReader {
public:
    // Reads the whole text list once; `from` and `to` bound a span of the key table, and take()
    // must walk that span key by key in its order.
    TextReader(const IniFile &file, int from, int to) : texts_(ReadLanguageTexts(file)), next_(from), end_(to) {}

    QString take(const char *key) {
        // Each take names the key it expects: a different key at this position, or a take past the
        // span's end, throws, so a key moved in the table stops the switch instead of putting a
        // text under the wrong control.
        if (next_ >= end_ || qstrcmp(LanguageKeys()[next_].key, key) != 0)
            throw std::logic_error(std::string("language key out of order: ") + key);
        // Advances only after the check, so a failed take consumes nothing.
        return texts_[next_++];
    }
    // True only once every key of the span has been taken; checked at the end of ApplyLanguage so
    // a key added to the table but never read here shows up in debug builds.
    bool done() const { return next_ == end_; }

private:
    QStringList texts_;
    // Index into the key table of the next expected key.
    int next_;
    int end_;
};

// Replaces all items and restores the selection by position, so item k in the old language becomes
// item k in the new one; the change handlers do not run, as they answer only to
// QComboBox::activated.
void rebuildWhole(QComboBox *box, const QStringList &items) {
    const int index = box->currentIndex();
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(index);
}

// Only the first item carries words; the later items stay as they are. Clearing the selection
// first keeps removeItem(0) from moving the current index onto another item, and restoring it
// afterwards puts back the user's choice, item 0 included. An empty box just receives the new
// item.
void replaceItemZero(QComboBox *box, const QString &item) {
    const int index = box->currentIndex();
    box->setCurrentIndex(-1);
    if (box->count() > 0) box->removeItem(0);
    box->insertItem(0, item);
    box->setCurrentIndex(index);
}

// The file name of the current flag's language; the same name is later stored in system.ini.
QString languageFileName(bool chinese) {
    return QString::fromLatin1(chinese ? kChineseLanguageFile : kEnglishLanguageFile);
}

}  // namespace

// Sets every text in the key table's order, split into two readers because the item lists are
// rebuilt between keys 34 and 35, then records the choice. Each text goes to its control or to a
// held text field read later by dialogs and messages.
void TForm1::ApplyLanguage() {
    // 1. The language file of the current flag; a missing file just leaves every default.
    const QString fileName = languageFileName(languageChinese_);
    const IniFile file(folders_.languages + QLatin1Char('/') + fileName);
    // Qt's own buttons and file dialogs follow; without its Chinese translations they stay English.
    UseQtTranslations(languageChinese_);

    // 2. Menus, toolbar, title strip, table headers and the first captions of the panel.
    TextReader first(file, 0, 35);
    // Key 0 of the table; the first reader covers keys 0 to 34, exactly the 35 takes that follow.
    N1->setTitle(first.take("IDS_FILE"));
    nOpen->setText(first.take("IDS_FILE_OPEN"));
    nSave->setText(first.take("IDS_FILE_SAVEZRB"));
    nSaveAs->setText(first.take("IDS_FILE_SAVE_ASZRB"));
    nOut->setText(first.take("IDS_APP_EXIT"));
    N2->setTitle(first.take("IDS_EDIT_SET"));
    nComm->setText(first.take("IDS_EDIT_COMMPORT"));
    nLangu->setText(first.take("IDS_APP_LANGUAGE"));
    N3->setTitle(first.take("IDS_FUNC"));
    nRead->setText(first.take("IDS_FUNC_READ"));
    nWrite->setText(first.take("IDS_FUNC_WRITE"));
    N4->setTitle(first.take("IDS_HELP"));
    nAbout->setText(first.take("IDS_APP_ABOUT"));
    toolOpen->setText(first.take("IDS_TOOLBAR_FILE_OPEN"));
    toolSave->setText(first.take("IDS_TOOLBAR_FILE_SAVEZRB"));
    toolRead->setText(first.take("IDS_TOOLBAR_FUNC_READ"));
    toolWrite->setText(first.take("IDS_TOOLBAR_FUNC_WRITE"));
    toolLangu->setText(first.take("IDS_TOOLBAR_APP_LANGUAGE"));
    toolAbout->setText(first.take("IDS_TOOLBAR_APP_ABOUT"));
    toolOut->setText(first.take("IDS_TOOLBAR_APP_EXIT"));
    Label25->setText(first.take("IDDGRID_0_1"));
    Label26->setText(first.take("IDDGRID_0_2"));
    toolClear->setText(first.take("IDS_BUTTON_CLEAR"));
    // Row 0 of the grid holds the headers; columns 1 to 9 take their keys in table order, the same
    // order CardTextsFromLanguage uses for the card's columns.
    Grid->SetCells(1, 0, first.take("IDDGRID_1"));
    Grid->SetCells(2, 0, first.take("IDDGRID_3"));
    Grid->SetCells(3, 0, first.take("IDDGRID_2"));
    Grid->SetCells(4, 0, first.take("IDDGRID_4"));
    Grid->SetCells(5, 0, first.take("IDDGRID_9"));
    Grid->SetCells(6, 0, first.take("IDDGRID_8"));
    Grid->SetCells(7, 0, first.take("IDDGRID_7"));
    Grid->SetCells(8, 0, first.take("IDDGRID_5"));
    Grid->SetCells(9, 0, first.take("IDDGRID_6"));
    GroupBox1->setTitle(first.take("IDD140_1046"));
    GroupBox2->setTitle(first.take("IDD140_1047"));
    Label1->setText(first.take("IDD140_1048"));

    // 3. The item lists. Each keeps its selected index; setting it from code runs no change
    //    handler, since those answer only to the user's own choice (QComboBox::activated).
    const bool zh = languageChinese_;
    rebuildWhole(ComboBox2, LanguageItems(ItemList::MonitorKey, zh));
    // ComboBox3 and ComboBox7 change only their first entry; their other items are kept, unlike
    // the boxes rebuilt whole.
    replaceItemZero(ComboBox3, LanguageItems(ItemList::TimeOutOff, zh).first());
    rebuildWhole(ComboBox5, LanguageItems(ItemList::Bandwidth, zh));
    rebuildWhole(ComboBox6, LanguageItems(ItemList::ScanFunction, zh));
    replaceItemZero(ComboBox7, LanguageItems(ItemList::PriorityNone, zh).first());
    rebuildWhole(ComboBox8, LanguageItems(ItemList::ScanReply, zh));
    timeSuffix = TimeSuffix(zh);
    rebuildWhole(ComboBox9, LanguageItems(ItemList::ScanCycleTime, zh));
    rebuildWhole(ComboBox10, LanguageItems(ItemList::ScanDwellTime, zh));
    rebuildWhole(ComboBox12, LanguageItems(ItemList::VoxDelay, zh));

    // 4. The rest of the panel, the channel editor and the held texts.
    TextReader rest(file, 35, kLanguageKeyCount);
    // Key 35, directly after the first reader's last key; this reader runs to the end of the
    // table.
    GroupBox3->setTitle(rest.take("IDD140_1049"));
    Label2->setText(rest.take("IDD140_1050"));
    Label3->setText(rest.take("IDD140_1051"));
    Label4->setText(rest.take("IDD140_1052"));
    CheckBox1->setText(rest.take("IDD140_1009"));
    CheckBox2->setText(rest.take("IDD140_1010"));
    GroupBox4->setTitle(rest.take("IDD140_1053"));
    Label5->setText(rest.take("IDD140_1054"));
    Label6->setText(rest.take("IDD140_1055"));
    Label7->setText(rest.take("IDD140_1056"));
    Label8->setText(rest.take("IDD140_1057"));
    Label9->setText(rest.take("IDD140_1058"));
    CheckBox4->setText(rest.take("DTMF_1"));
    Label14->setText(rest.take("DTMF_2"));
    Label15->setText(rest.take("DTMF_3"));
    Label16->setText(rest.take("DTMF_4"));
    Label17->setText(rest.take("DTMF_5"));
    GroupBox5->setTitle(rest.take("IDS_QOR01"));
    // Label10 has no key of its own and repeats the VOX group's title.
    Label10->setText(GroupBox5->title());
    CheckBox3->setText(rest.take("IDS_QOR02"));
    Label11->setText(rest.take("IDS_QOR03"));
    Label12->setText(rest.take("IDS_QOR04"));
    GroupBox7->setTitle(rest.take("IDD143_1039"));
    GroupBox8->setTitle(rest.take("IDD143_1040"));
    SetHint(lblTitle, rest.take("IDD143_Title"));
    Label21->setText(rest.take("IDD143_1034"));
    Label22->setText(rest.take("IDD143_1035"));
    Label23->setText(rest.take("IDD143_1036"));
    Label24->setText(rest.take("IDD143_SENDSTEP"));
    CheckBox5->setText(rest.take("IDD143_1009"));
    CheckBox6->setText(rest.take("IDD143_1010"));
    CheckBox7->setText(rest.take("IDD143_1014"));
    CheckBox8->setText(rest.take("IDD143_1015"));
    CheckBox9->setText(rest.take("IDD143_1017"));
    CheckBox10->setText(rest.take("IDD143_1016"));
    sbtOk->setText(rest.take("IDD143_1020"));
    sbtCancel->setText(rest.take("IDD143_1022"));
    RadioButton1->setText(rest.take("IDD143_1025"));
    // RadioButton5 has no key of its own and shares RadioButton1's text.
    RadioButton5->setText(RadioButton1->text());
    const QString high = rest.take("IDDDATAEDIT_H");
    const QString low = rest.take("IDDDATAEDIT_L");
    // Rebuilt from scratch and reset to index 0 (the high entry), so unlike the lists above its
    // earlier selection is not kept.
    ComboBox13->clear();
    ComboBox13->addItems({high, low});
    ComboBox13->setCurrentIndex(0);
    SetHint(ComboBox14, rest.take("IDS_DETAIL_FORMAT_ERROR_1"));
    SetHint(ComboBox15, rest.take("IDS_DETAIL_FORMAT_ERROR_2"));
    SetHint(ComboBox16, rest.take("IDS_DETAIL_FORMAT_ERROR_3"));
    SetHint(ComboBox17, rest.take("IDS_DETAIL_FORMAT_ERROR_4"));
    SetHint(ComboBox18, rest.take("IDS_DETAIL_FORMAT_ERROR_5"));
    SetHint(ComboBox19, rest.take("IDS_DETAIL_FORMAT_ERROR_6"));
    SetHint(Edit6, rest.take("IDS_DETAIL_OUT_RANG"));
    SetHint(toolClear, rest.take("IDS_DETAIL_CLEAR_ALL_DATA"));
    SetHint(toolSave, rest.take("IDS_FRAME_SAVE_CURR_FILE"));
    SetHint(Memo3, rest.take("IDDSTATE_3"));
    SetCurrentFileName(currentFileName);  // the status field shows the new label
    // Held in a field as well as used as the Comm action's hint, for texts that need it later.
    PortTitleText = rest.take("IDD149_Title");
    SetHint(nComm, PortTitleText);
    // The serial control is no QObject and cannot carry a hint; the field is its holder.
    LinkErrorText = rest.take("IDS_DETAIL_FORMAT_ERROR_7");
    ModelErrorText = rest.take("IDS_SET_TYPEINFO_ERROR_EXIT");
    // The model error text is both kept for messages and shown as ComboBox1's hint.
    SetHint(ComboBox1, ModelErrorText);
    nSeeData->setText(rest.take("IDS_MENUITEM32786"));
    SetHint(nSeeData, rest.take("IDS_SEEDATA"));
    PortErrorText = rest.take("IDS_COMMOPEN");
    // The port error text becomes the window's own hint.
    SetHint(this, PortErrorText);
    nImportCsv->setText(rest.take("IDS_FILE_IMPORT_CSV"));
    nExportCsv->setText(rest.take("IDS_FILE_EXPORT_CSV"));
    csvTexts.importRefused = rest.take("IDS_CSV_IMPORT_REFUSED");
    csvTexts.importConfirm = rest.take("IDS_CSV_IMPORT_CONFIRM");
    csvTexts.pasteRefused = rest.take("IDS_CSV_PASTE_REFUSED");
    csvTexts.deleteConfirm = rest.take("IDS_CSV_DELETE_CONFIRM");
    csvTexts.tooLarge = rest.take("IDS_CSV_TOO_LARGE");
    csvTexts.readError = rest.take("IDS_CSV_READ_ERROR");
    csvTexts.writeError = rest.take("IDS_CSV_WRITE_ERROR");
    csvTexts.pasteConfirm = rest.take("IDS_PASTE_CONFIRM");
    csvTexts.pasteNoRoom = rest.take("IDS_PASTE_NO_ROOM");
    QStringList problemTexts;
    // CsvProblemTextKeys must list its keys in table order; any mismatch throws in take().
    for (const char *key : CsvProblemTextKeys()) problemTexts << rest.take(key);
    // The texts are handed over in the order of CsvProblemTextKeys.
    csvProblemTexts = CsvProblemTextsFrom(problemTexts);
    partialWriteTexts.firstChannel = rest.take("IDS_WRITE_PARTIAL_CHANNEL1");
    partialWriteTexts.channels = rest.take("IDS_WRITE_PARTIAL_CHANNELS");
    partialWriteTexts.firstBlock = rest.take("IDS_WRITE_PARTIAL_BLOCK1");
    partialWriteTexts.blocks = rest.take("IDS_WRITE_PARTIAL_BLOCKS");
    nHistory->setText(rest.take("IDS_FILE_HISTORY"));
    nCompare->setText(rest.take("IDS_FUNC_COMPARE"));
    HistoryTexts &h = historyTexts;
    h.title = rest.take("IDS_HISTORY_TITLE");
    h.date = rest.take("IDS_HISTORY_DATE");
    h.direction = rest.take("IDS_HISTORY_DIRECTION");
    h.model = rest.take("IDS_HISTORY_MODEL");
    h.channels = rest.take("IDS_HISTORY_CHANNELS");
    h.read = rest.take("IDS_HISTORY_READ");
    h.write = rest.take("IDS_HISTORY_WRITE");
    h.open = rest.take("IDS_HISTORY_OPEN");
    h.empty = rest.take("IDS_HISTORY_EMPTY");
    h.notKept = rest.take("IDS_HISTORY_NOT_KEPT");
    h.openError = rest.take("IDS_HISTORY_OPEN_ERROR");
    h.compareTitle = rest.take("IDS_COMPARE_TITLE");
    h.compareSame = rest.take("IDS_COMPARE_SAME");
    h.compareDifferent = rest.take("IDS_COMPARE_DIFFERENT");
    h.compareRadio = rest.take("IDS_COMPARE_RADIO");
    h.compareWindow = rest.take("IDS_COMPARE_WINDOW");
    NEdit->setTitle(rest.take("IDS_EDIT"));
    undoTexts.undo = rest.take("IDS_EDIT_UNDO");
    undoTexts.redo = rest.take("IDS_EDIT_REDO");
    undoTexts.undoNamed = rest.take("IDS_EDIT_UNDO_NAMED");
    undoTexts.redoNamed = rest.take("IDS_EDIT_REDO_NAMED");
    nRecover->setText(rest.take("IDS_FILE_RECOVER"));
    undoTexts.change = rest.take("IDS_CHANGE_EDIT");
    undoTexts.store = rest.take("IDS_CHANGE_STORE");
    undoTexts.clear = rest.take("IDS_CHANGE_CLEAR");
    undoTexts.paste = rest.take("IDS_CHANGE_PASTE");
    undoTexts.pasteOne = rest.take("IDS_CHANGE_PASTE_1");
    undoTexts.del = rest.take("IDS_CHANGE_DELETE");
    undoTexts.delOne = rest.take("IDS_CHANGE_DELETE_1");
    undoTexts.import = rest.take("IDS_CHANGE_IMPORT");
    undoTexts.importOne = rest.take("IDS_CHANGE_IMPORT_1");
    undoTexts.clearAll = rest.take("IDS_CHANGE_CLEAR_ALL");
    undoTexts.model = rest.take("IDS_CHANGE_MODEL");
    undoTexts.settings = rest.take("IDS_CHANGE_SETTINGS");
    undoTexts.read = rest.take("IDS_CHANGE_READ");
    undoTexts.readFailed = rest.take("IDS_CHANGE_READ_FAILED");
    undoTexts.open = rest.take("IDS_CHANGE_OPEN");
    undoTexts.recover = rest.take("IDS_CHANGE_RECOVER");
    undoTexts.historyCopy = rest.take("IDS_CHANGE_HISTORY");
    undoTexts.unsavedFound = rest.take("IDS_UNSAVED_FOUND");
    undoTexts.keepError = rest.take("IDS_UNSAVED_KEEP_ERROR");
    undoTexts.recoverError = rest.take("IDS_UNSAVED_RECOVER_ERROR");
    undoTexts.readUndoHint = rest.take("IDS_READ_UNDO_HINT");
    undoTexts.writeIncomplete = rest.take("IDS_WRITE_INCOMPLETE");
    portTexts.find = rest.take("IDS_PORT_FIND");
    portTexts.description.readWrite = rest.take("IDS_PORT_READ_WRITE");
    portTexts.description.denied = rest.take("IDS_PORT_NO_ACCESS");
    portTexts.description.missing = rest.take("IDS_PORT_NO_DEVICE");
    portTexts.description.virtualRadio = rest.take("IDS_PORT_VIRTUAL");
    portTexts.description.stableName = rest.take("IDS_PORT_STABLE");
    portTexts.description.driver = rest.take("IDS_PORT_DRIVER");
    portTexts.probe.found = rest.take("IDS_PORT_FOUND");
    portTexts.probe.noAnswer = rest.take("IDS_PORT_NO_ANSWER");
    portTexts.probe.foreign = rest.take("IDS_PORT_FOREIGN");
    portTexts.probe.held = rest.take("IDS_PORT_HELD");
    // The probe reuses the description's texts for these two cases, so they take no key of their
    // own.
    portTexts.probe.permissionDenied = portTexts.description.denied;
    portTexts.probe.noDevice = portTexts.description.missing;
    portTexts.probe.failed = rest.take("IDS_PORT_FAILED");
    portTexts.findNone = rest.take("IDS_PORT_FIND_NONE");
    portTexts.findOne = rest.take("IDS_PORT_FIND_ONE");
    portTexts.findMany = rest.take("IDS_PORT_FIND_MANY");
    portTexts.help.denied = rest.take("IDS_PORT_HELP_DENIED");
    portTexts.help.held = rest.take("IDS_PORT_HELP_HELD");
    portTexts.help.busy = rest.take("IDS_PORT_HELP_BUSY");
    portTexts.help.noDevice = rest.take("IDS_PORT_HELP_NO_DEVICE");
    portTexts.help.vanished = rest.take("IDS_PORT_HELP_VANISHED");
    nInsertChannel->setText(rest.take("IDS_PLAN_INSERT"));
    nRemoveChannel->setText(rest.take("IDS_PLAN_REMOVE"));
    nMoveUp->setText(rest.take("IDS_PLAN_MOVE_UP"));
    nMoveDown->setText(rest.take("IDS_PLAN_MOVE_DOWN"));
    nSortChannels->setText(rest.take("IDS_PLAN_SORT"));
    NSetChannels->setTitle(rest.take("IDS_PLAN_SET"));
    NSetPower->setTitle(rest.take("IDS_PLAN_SET_POWER"));
    NSetBandwidth->setTitle(rest.take("IDS_PLAN_SET_BANDWIDTH"));
    NSetScan->setTitle(rest.take("IDS_PLAN_SET_SCAN"));
    NSetBusyLock->setTitle(rest.take("IDS_PLAN_SET_BUSY_LOCK"));
    NSetBeatShift->setTitle(rest.take("IDS_PLAN_SET_BEAT_SHIFT"));
    nSetHigh->setText(rest.take("IDS_PLAN_HIGH"));
    nSetLow->setText(rest.take("IDS_PLAN_LOW"));
    nSetWide->setText(rest.take("IDS_PLAN_WIDE"));
    nSetNarrow->setText(rest.take("IDS_PLAN_NARROW"));
    const QString on = rest.take("IDS_PLAN_ON");
    const QString off = rest.take("IDS_PLAN_OFF");
    // One on/off pair serves the scan, busy lock and beat shift menus alike.
    for (QAction *a : {nSetScanOn, nSetBusyLockOn, nSetBeatShiftOn}) a->setText(on);
    for (QAction *a : {nSetScanOff, nSetBusyLockOff, nSetBeatShiftOff}) a->setText(off);
    planTexts.noRoom = rest.take("IDS_PLAN_NO_ROOM");
    planTexts.insert = rest.take("IDS_CHANGE_INSERT");
    planTexts.remove = rest.take("IDS_CHANGE_REMOVE");
    planTexts.removeOne = rest.take("IDS_CHANGE_REMOVE_1");
    planTexts.moveUp = rest.take("IDS_CHANGE_MOVE_UP");
    planTexts.moveDown = rest.take("IDS_CHANGE_MOVE_DOWN");
    planTexts.sort = rest.take("IDS_CHANGE_SORT");
    planTexts.set = rest.take("IDS_CHANGE_SET");
    planTexts.setOne = rest.take("IDS_CHANGE_SET_1");
    RefreshUndoState();  // the Edit menu names its steps in the new language
    // Only active in debug builds: both spans must be fully consumed, no key skipped at the end.
    Q_ASSERT(first.done() && rest.done());

    // 5. Remember the choice for the next start; every other entry of system.ini stays.
    IniFile settings(systemIniPath());
    // Only the sys/language entry is rewritten; the rest of system.ini is kept as read.
    settings.WriteString(QStringLiteral("sys"), QStringLiteral("language"), fileName);
    // A file that cannot be written leaves the choice for this run only; nLanguClick tells the
    // user, start-up goes on silently.
    const SaveOutcome saved = settings.save(systemIniPath());
    // Cleared on success, so a later successful switch removes an earlier failure's reason.
    languageNotKept_ = saved ? QString() : saved.reason;
}

void TForm1::nLanguClick() {
    // The flag flips before ApplyLanguage so the file and texts loaded are those of the new
    // language.
    languageChinese_ = !languageChinese_;
    ApplyLanguage();
    // The message is worded in the language just switched to, with the save failure's reason
    // inserted.
    if (!languageNotKept_.isEmpty())
        interaction_.message(
            (languageChinese_ ? QString::fromUtf8("无法写入设置文件 system.ini（%1），下次启动时不会保留界面语言。")
                              : QStringLiteral("Could not write system.ini (%1); the interface language is not kept "
                                               "for the next start."))
                .arg(languageNotKept_));
}

void TForm1::BindLanguageEvents() {
    // The menu action and the toolbar button both run the same toggle through RunCommand.
    connect(nLangu, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nLanguClick(); }); });
    connect(toolLangu, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nLanguClick(); }); });
}
