/*
 * Checks how the main window takes its texts from language files and switches between Chinese and
 * English. destinations() maps each language key to a getter that reads that text back out of the
 * window. expectDefaultsExcept walks this map and compares each getter against the built-in
 * default or an expected override. snapshot() adds the items and chosen index of each panel list
 * and the time suffix, so a round trip of two switches can be compared whole. Each test writes
 * system.ini or language files into the fixture's folder before start() builds the window, then
 * switches with the toolbar button or the menu command.
 */
#include "lang/IniFile.h"
#include "lang/ItemLists.h"
#include "lang/LanguageKeys.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <map>
#include <unistd.h>

namespace {

using Getter = std::function<QString(const TForm1 &)>;

// Where each key's text ends up, read back from the window.
const std::vector<std::pair<const char *, Getter>> &destinations() {
    // Built once. A key that feeds several places appears on adjacent entries (IDS_QOR01,
    // IDDSTATE_3, IDS_PLAN_ON ...), and entries follow the order of LanguageKeys();
    // CoverEveryKeyInTableOrder depends on both. The grid header keys are not in numeric column
    // order: IDDGRID_3 goes to column 2 and IDDGRID_9 to column 5.
    static const std::vector<std::pair<const char *, Getter>> table = {
        {"IDS_FILE", [](const TForm1 &f) { return f.N1->title(); }},
        {"IDS_FILE_OPEN", [](const TForm1 &f) { return f.nOpen->text(); }},
        {"IDS_FILE_SAVEZRB", [](const TForm1 &f) { return f.nSave->text(); }},
        {"IDS_FILE_SAVE_ASZRB", [](const TForm1 &f) { return f.nSaveAs->text(); }},
        {"IDS_APP_EXIT", [](const TForm1 &f) { return f.nOut->text(); }},
        {"IDS_EDIT_SET", [](const TForm1 &f) { return f.N2->title(); }},
        {"IDS_EDIT_COMMPORT", [](const TForm1 &f) { return f.nComm->text(); }},
        {"IDS_APP_LANGUAGE", [](const TForm1 &f) { return f.nLangu->text(); }},
        {"IDS_FUNC", [](const TForm1 &f) { return f.N3->title(); }},
        {"IDS_FUNC_READ", [](const TForm1 &f) { return f.nRead->text(); }},
        {"IDS_FUNC_WRITE", [](const TForm1 &f) { return f.nWrite->text(); }},
        {"IDS_HELP", [](const TForm1 &f) { return f.N4->title(); }},
        {"IDS_APP_ABOUT", [](const TForm1 &f) { return f.nAbout->text(); }},
        {"IDS_TOOLBAR_FILE_OPEN", [](const TForm1 &f) { return f.toolOpen->text(); }},
        {"IDS_TOOLBAR_FILE_SAVEZRB", [](const TForm1 &f) { return f.toolSave->text(); }},
        {"IDS_TOOLBAR_FUNC_READ", [](const TForm1 &f) { return f.toolRead->text(); }},
        {"IDS_TOOLBAR_FUNC_WRITE", [](const TForm1 &f) { return f.toolWrite->text(); }},
        {"IDS_TOOLBAR_APP_LANGUAGE", [](const TForm1 &f) { return f.toolLangu->text(); }},
        {"IDS_TOOLBAR_APP_ABOUT", [](const TForm1 &f) { return f.toolAbout->text(); }},
        {"IDS_TOOLBAR_APP_EXIT", [](const TForm1 &f) { return f.toolOut->text(); }},
        {"IDDGRID_0_1", [](const TForm1 &f) { return f.Label25->text(); }},
        {"IDDGRID_0_2", [](const TForm1 &f) { return f.Label26->text(); }},
        {"IDS_BUTTON_CLEAR", [](const TForm1 &f) { return f.toolClear->text(); }},
        {"IDDGRID_1", [](const TForm1 &f) { return f.Grid->Cells(1, 0); }},
        {"IDDGRID_3", [](const TForm1 &f) { return f.Grid->Cells(2, 0); }},
        {"IDDGRID_2", [](const TForm1 &f) { return f.Grid->Cells(3, 0); }},
        {"IDDGRID_4", [](const TForm1 &f) { return f.Grid->Cells(4, 0); }},
        {"IDDGRID_9", [](const TForm1 &f) { return f.Grid->Cells(5, 0); }},
        {"IDDGRID_8", [](const TForm1 &f) { return f.Grid->Cells(6, 0); }},
        {"IDDGRID_7", [](const TForm1 &f) { return f.Grid->Cells(7, 0); }},
        {"IDDGRID_5", [](const TForm1 &f) { return f.Grid->Cells(8, 0); }},
        {"IDDGRID_6", [](const TForm1 &f) { return f.Grid->Cells(9, 0); }},
        {"IDD140_1046", [](const TForm1 &f) { return f.GroupBox1->title(); }},
        {"IDD140_1047", [](const TForm1 &f) { return f.GroupBox2->title(); }},
        {"IDD140_1048", [](const TForm1 &f) { return f.Label1->text(); }},
        {"IDD140_1049", [](const TForm1 &f) { return f.GroupBox3->title(); }},
        {"IDD140_1050", [](const TForm1 &f) { return f.Label2->text(); }},
        {"IDD140_1051", [](const TForm1 &f) { return f.Label3->text(); }},
        {"IDD140_1052", [](const TForm1 &f) { return f.Label4->text(); }},
        {"IDD140_1009", [](const TForm1 &f) { return f.CheckBox1->text(); }},
        {"IDD140_1010", [](const TForm1 &f) { return f.CheckBox2->text(); }},
        {"IDD140_1053", [](const TForm1 &f) { return f.GroupBox4->title(); }},
        {"IDD140_1054", [](const TForm1 &f) { return f.Label5->text(); }},
        {"IDD140_1055", [](const TForm1 &f) { return f.Label6->text(); }},
        {"IDD140_1056", [](const TForm1 &f) { return f.Label7->text(); }},
        {"IDD140_1057", [](const TForm1 &f) { return f.Label8->text(); }},
        {"IDD140_1058", [](const TForm1 &f) { return f.Label9->text(); }},
        {"DTMF_1", [](const TForm1 &f) { return f.CheckBox4->text(); }},
        {"DTMF_2", [](const TForm1 &f) { return f.Label14->text(); }},
        {"DTMF_3", [](const TForm1 &f) { return f.Label15->text(); }},
        {"DTMF_4", [](const TForm1 &f) { return f.Label16->text(); }},
        {"DTMF_5", [](const TForm1 &f) { return f.Label17->text(); }},
        {"IDS_QOR01", [](const TForm1 &f) { return f.GroupBox5->title(); }},
        {"IDS_QOR01", [](const TForm1 &f) { return f.Label10->text(); }},
        {"IDS_QOR02", [](const TForm1 &f) { return f.CheckBox3->text(); }},
        {"IDS_QOR03", [](const TForm1 &f) { return f.Label11->text(); }},
        {"IDS_QOR04", [](const TForm1 &f) { return f.Label12->text(); }},
        {"IDD143_1039", [](const TForm1 &f) { return f.GroupBox7->title(); }},
        {"IDD143_1040", [](const TForm1 &f) { return f.GroupBox8->title(); }},
        {"IDD143_Title", [](const TForm1 &f) { return TForm1::Hint(f.lblTitle); }},
        {"IDD143_1034", [](const TForm1 &f) { return f.Label21->text(); }},
        {"IDD143_1035", [](const TForm1 &f) { return f.Label22->text(); }},
        {"IDD143_1036", [](const TForm1 &f) { return f.Label23->text(); }},
        {"IDD143_SENDSTEP", [](const TForm1 &f) { return f.Label24->text(); }},
        {"IDD143_1009", [](const TForm1 &f) { return f.CheckBox5->text(); }},
        {"IDD143_1010", [](const TForm1 &f) { return f.CheckBox6->text(); }},
        {"IDD143_1014", [](const TForm1 &f) { return f.CheckBox7->text(); }},
        {"IDD143_1015", [](const TForm1 &f) { return f.CheckBox8->text(); }},
        {"IDD143_1017", [](const TForm1 &f) { return f.CheckBox9->text(); }},
        {"IDD143_1016", [](const TForm1 &f) { return f.CheckBox10->text(); }},
        {"IDD143_1020", [](const TForm1 &f) { return f.sbtOk->text(); }},
        {"IDD143_1022", [](const TForm1 &f) { return f.sbtCancel->text(); }},
        {"IDD143_1025", [](const TForm1 &f) { return f.RadioButton1->text(); }},
        {"IDD143_1025", [](const TForm1 &f) { return f.RadioButton5->text(); }},
        {"IDDDATAEDIT_H", [](const TForm1 &f) { return f.ComboBox13->itemText(0); }},
        {"IDDDATAEDIT_L", [](const TForm1 &f) { return f.ComboBox13->itemText(1); }},
        {"IDS_DETAIL_FORMAT_ERROR_1", [](const TForm1 &f) { return TForm1::Hint(f.ComboBox14); }},
        {"IDS_DETAIL_FORMAT_ERROR_2", [](const TForm1 &f) { return TForm1::Hint(f.ComboBox15); }},
        {"IDS_DETAIL_FORMAT_ERROR_3", [](const TForm1 &f) { return TForm1::Hint(f.ComboBox16); }},
        {"IDS_DETAIL_FORMAT_ERROR_4", [](const TForm1 &f) { return TForm1::Hint(f.ComboBox17); }},
        {"IDS_DETAIL_FORMAT_ERROR_5", [](const TForm1 &f) { return TForm1::Hint(f.ComboBox18); }},
        {"IDS_DETAIL_FORMAT_ERROR_6", [](const TForm1 &f) { return TForm1::Hint(f.ComboBox19); }},
        {"IDS_DETAIL_OUT_RANG", [](const TForm1 &f) { return TForm1::Hint(f.Edit6); }},
        {"IDS_DETAIL_CLEAR_ALL_DATA", [](const TForm1 &f) { return TForm1::Hint(f.toolClear); }},
        {"IDS_FRAME_SAVE_CURR_FILE", [](const TForm1 &f) { return TForm1::Hint(f.toolSave); }},
        {"IDDSTATE_3", [](const TForm1 &f) { return TForm1::Hint(f.Memo3); }},
        {"IDDSTATE_3", [](const TForm1 &f) { return f.Memo3->text(); }},  // no file open
        {"IDD149_Title", [](const TForm1 &f) { return f.PortTitleText; }},
        {"IDD149_Title", [](const TForm1 &f) { return TForm1::Hint(f.nComm); }},
        {"IDS_DETAIL_FORMAT_ERROR_7", [](const TForm1 &f) { return f.LinkErrorText; }},
        {"IDS_SET_TYPEINFO_ERROR_EXIT", [](const TForm1 &f) { return f.ModelErrorText; }},
        {"IDS_SET_TYPEINFO_ERROR_EXIT", [](const TForm1 &f) { return TForm1::Hint(f.ComboBox1); }},
        {"IDS_MENUITEM32786", [](const TForm1 &f) { return f.nSeeData->text(); }},
        {"IDS_SEEDATA", [](const TForm1 &f) { return TForm1::Hint(f.nSeeData); }},
        {"IDS_COMMOPEN", [](const TForm1 &f) { return f.PortErrorText; }},
        {"IDS_COMMOPEN", [](const TForm1 &f) { return TForm1::Hint(&f); }},
        {"IDS_FILE_IMPORT_CSV", [](const TForm1 &f) { return f.nImportCsv->text(); }},
        {"IDS_FILE_EXPORT_CSV", [](const TForm1 &f) { return f.nExportCsv->text(); }},
        {"IDS_CSV_IMPORT_REFUSED", [](const TForm1 &f) { return f.csvTexts.importRefused; }},
        {"IDS_CSV_IMPORT_CONFIRM", [](const TForm1 &f) { return f.csvTexts.importConfirm; }},
        {"IDS_CSV_PASTE_REFUSED", [](const TForm1 &f) { return f.csvTexts.pasteRefused; }},
        {"IDS_CSV_DELETE_CONFIRM", [](const TForm1 &f) { return f.csvTexts.deleteConfirm; }},
        {"IDS_CSV_TOO_LARGE", [](const TForm1 &f) { return f.csvTexts.tooLarge; }},
        {"IDS_CSV_READ_ERROR", [](const TForm1 &f) { return f.csvTexts.readError; }},
        {"IDS_CSV_WRITE_ERROR", [](const TForm1 &f) { return f.csvTexts.writeError; }},
        {"IDS_PASTE_CONFIRM", [](const TForm1 &f) { return f.csvTexts.pasteConfirm; }},
        {"IDS_PASTE_NO_ROOM", [](const TForm1 &f) { return f.csvTexts.pasteNoRoom; }},
        {"IDS_CSV_PROBLEM_LINE", [](const TForm1 &f) { return f.csvProblemTexts.line; }},
        {"IDS_CSV_NO_HEADER", [](const TForm1 &f) { return f.csvProblemTexts.kinds[0]; }},
        {"IDS_CSV_NO_FREQUENCY_COLUMN", [](const TForm1 &f) { return f.csvProblemTexts.kinds[1]; }},
        {"IDS_CSV_BAD_LOCATION", [](const TForm1 &f) { return f.csvProblemTexts.kinds[2]; }},
        {"IDS_CSV_NO_CHANNEL_LEFT", [](const TForm1 &f) { return f.csvProblemTexts.kinds[3]; }},
        {"IDS_CSV_NO_LOCATION", [](const TForm1 &f) { return f.csvProblemTexts.kinds[4]; }},
        {"IDS_CSV_LISTED_TWICE", [](const TForm1 &f) { return f.csvProblemTexts.kinds[5]; }},
        {"IDS_CSV_BAD_FREQUENCY", [](const TForm1 &f) { return f.csvProblemTexts.kinds[6]; }},
        {"IDS_CSV_BAD_OFFSET", [](const TForm1 &f) { return f.csvProblemTexts.kinds[7]; }},
        {"IDS_CSV_BAD_DUPLEX", [](const TForm1 &f) { return f.csvProblemTexts.kinds[8]; }},
        {"IDS_CSV_BAD_TX_FREQUENCY", [](const TForm1 &f) { return f.csvProblemTexts.kinds[9]; }},
        {"IDS_CSV_BAD_TONE", [](const TForm1 &f) { return f.csvProblemTexts.kinds[10]; }},
        {"IDS_CSV_BAD_CODE", [](const TForm1 &f) { return f.csvProblemTexts.kinds[11]; }},
        {"IDS_CSV_BAD_POLARITY", [](const TForm1 &f) { return f.csvProblemTexts.kinds[12]; }},
        {"IDS_CSV_BAD_CROSS_MODE", [](const TForm1 &f) { return f.csvProblemTexts.kinds[13]; }},
        {"IDS_CSV_BAD_TONE_MODE", [](const TForm1 &f) { return f.csvProblemTexts.kinds[14]; }},
        {"IDS_CSV_BAD_POWER", [](const TForm1 &f) { return f.csvProblemTexts.kinds[15]; }},
        {"IDS_CSV_BAD_MODE", [](const TForm1 &f) { return f.csvProblemTexts.kinds[16]; }},
        {"IDS_CSV_NO_CHANNELS", [](const TForm1 &f) { return f.csvProblemTexts.kinds[17]; }},
        {"IDS_CSV_MORE_PROBLEMS", [](const TForm1 &f) { return f.csvProblemTexts.more; }},
        {"IDS_CSV_POWER_MAPPED", [](const TForm1 &f) { return f.csvProblemTexts.powerMapped; }},
        {"IDS_CSV_POWER_ALL_HIGH", [](const TForm1 &f) { return f.csvProblemTexts.powerAllHigh; }},
        {"IDS_WRITE_PARTIAL_CHANNEL1", [](const TForm1 &f) { return f.partialWriteTexts.firstChannel; }},
        {"IDS_WRITE_PARTIAL_CHANNELS", [](const TForm1 &f) { return f.partialWriteTexts.channels; }},
        {"IDS_WRITE_PARTIAL_BLOCK1", [](const TForm1 &f) { return f.partialWriteTexts.firstBlock; }},
        {"IDS_WRITE_PARTIAL_BLOCKS", [](const TForm1 &f) { return f.partialWriteTexts.blocks; }},
        {"IDS_FILE_HISTORY", [](const TForm1 &f) { return f.nHistory->text(); }},
        {"IDS_FUNC_COMPARE", [](const TForm1 &f) { return f.nCompare->text(); }},
        {"IDS_HISTORY_TITLE", [](const TForm1 &f) { return f.historyTexts.title; }},
        {"IDS_HISTORY_DATE", [](const TForm1 &f) { return f.historyTexts.date; }},
        {"IDS_HISTORY_DIRECTION", [](const TForm1 &f) { return f.historyTexts.direction; }},
        {"IDS_HISTORY_MODEL", [](const TForm1 &f) { return f.historyTexts.model; }},
        {"IDS_HISTORY_CHANNELS", [](const TForm1 &f) { return f.historyTexts.channels; }},
        {"IDS_HISTORY_READ", [](const TForm1 &f) { return f.historyTexts.read; }},
        {"IDS_HISTORY_WRITE", [](const TForm1 &f) { return f.historyTexts.write; }},
        {"IDS_HISTORY_OPEN", [](const TForm1 &f) { return f.historyTexts.open; }},
        {"IDS_HISTORY_EMPTY", [](const TForm1 &f) { return f.historyTexts.empty; }},
        {"IDS_HISTORY_NOT_KEPT", [](const TForm1 &f) { return f.historyTexts.notKept; }},
        {"IDS_HISTORY_OPEN_ERROR", [](const TForm1 &f) { return f.historyTexts.openError; }},
        {"IDS_COMPARE_TITLE", [](const TForm1 &f) { return f.historyTexts.compareTitle; }},
        {"IDS_COMPARE_SAME", [](const TForm1 &f) { return f.historyTexts.compareSame; }},
        {"IDS_COMPARE_DIFFERENT", [](const TForm1 &f) { return f.historyTexts.compareDifferent; }},
        {"IDS_COMPARE_RADIO", [](const TForm1 &f) { return f.historyTexts.compareRadio; }},
        {"IDS_COMPARE_WINDOW", [](const TForm1 &f) { return f.historyTexts.compareWindow; }},
        {"IDS_EDIT", [](const TForm1 &f) { return f.NEdit->title(); }},
        {"IDS_EDIT_UNDO", [](const TForm1 &f) { return f.undoTexts.undo; }},
        {"IDS_EDIT_UNDO", [](const TForm1 &f) { return f.nUndo->text(); }},  // nothing to undo
        {"IDS_EDIT_REDO", [](const TForm1 &f) { return f.undoTexts.redo; }},
        {"IDS_EDIT_REDO", [](const TForm1 &f) { return f.nRedo->text(); }},  // nothing to redo
        {"IDS_EDIT_UNDO_NAMED", [](const TForm1 &f) { return f.undoTexts.undoNamed; }},
        {"IDS_EDIT_REDO_NAMED", [](const TForm1 &f) { return f.undoTexts.redoNamed; }},
        {"IDS_FILE_RECOVER", [](const TForm1 &f) { return f.nRecover->text(); }},
        {"IDS_CHANGE_EDIT", [](const TForm1 &f) { return f.undoTexts.change; }},
        {"IDS_CHANGE_STORE", [](const TForm1 &f) { return f.undoTexts.store; }},
        {"IDS_CHANGE_CLEAR", [](const TForm1 &f) { return f.undoTexts.clear; }},
        {"IDS_CHANGE_PASTE", [](const TForm1 &f) { return f.undoTexts.paste; }},
        {"IDS_CHANGE_PASTE_1", [](const TForm1 &f) { return f.undoTexts.pasteOne; }},
        {"IDS_CHANGE_DELETE", [](const TForm1 &f) { return f.undoTexts.del; }},
        {"IDS_CHANGE_DELETE_1", [](const TForm1 &f) { return f.undoTexts.delOne; }},
        {"IDS_CHANGE_IMPORT", [](const TForm1 &f) { return f.undoTexts.import; }},
        {"IDS_CHANGE_IMPORT_1", [](const TForm1 &f) { return f.undoTexts.importOne; }},
        {"IDS_CHANGE_CLEAR_ALL", [](const TForm1 &f) { return f.undoTexts.clearAll; }},
        {"IDS_CHANGE_MODEL", [](const TForm1 &f) { return f.undoTexts.model; }},
        {"IDS_CHANGE_SETTINGS", [](const TForm1 &f) { return f.undoTexts.settings; }},
        {"IDS_CHANGE_READ", [](const TForm1 &f) { return f.undoTexts.read; }},
        {"IDS_CHANGE_READ_FAILED", [](const TForm1 &f) { return f.undoTexts.readFailed; }},
        {"IDS_CHANGE_OPEN", [](const TForm1 &f) { return f.undoTexts.open; }},
        {"IDS_CHANGE_RECOVER", [](const TForm1 &f) { return f.undoTexts.recover; }},
        {"IDS_CHANGE_HISTORY", [](const TForm1 &f) { return f.undoTexts.historyCopy; }},
        {"IDS_UNSAVED_FOUND", [](const TForm1 &f) { return f.undoTexts.unsavedFound; }},
        {"IDS_UNSAVED_KEEP_ERROR", [](const TForm1 &f) { return f.undoTexts.keepError; }},
        {"IDS_UNSAVED_RECOVER_ERROR", [](const TForm1 &f) { return f.undoTexts.recoverError; }},
        {"IDS_READ_UNDO_HINT", [](const TForm1 &f) { return f.undoTexts.readUndoHint; }},
        {"IDS_WRITE_INCOMPLETE", [](const TForm1 &f) { return f.undoTexts.writeIncomplete; }},
        {"IDS_PORT_FIND", [](const TForm1 &f) { return f.portTexts.find; }},
        {"IDS_PORT_READ_WRITE", [](const TForm1 &f) { return f.portTexts.description.readWrite; }},
        {"IDS_PORT_NO_ACCESS", [](const TForm1 &f) { return f.portTexts.description.denied; }},
        {"IDS_PORT_NO_ACCESS", [](const TForm1 &f) { return f.portTexts.probe.permissionDenied; }},
        {"IDS_PORT_NO_DEVICE", [](const TForm1 &f) { return f.portTexts.description.missing; }},
        {"IDS_PORT_NO_DEVICE", [](const TForm1 &f) { return f.portTexts.probe.noDevice; }},
        {"IDS_PORT_VIRTUAL", [](const TForm1 &f) { return f.portTexts.description.virtualRadio; }},
        {"IDS_PORT_STABLE", [](const TForm1 &f) { return f.portTexts.description.stableName; }},
        {"IDS_PORT_DRIVER", [](const TForm1 &f) { return f.portTexts.description.driver; }},
        {"IDS_PORT_FOUND", [](const TForm1 &f) { return f.portTexts.probe.found; }},
        {"IDS_PORT_NO_ANSWER", [](const TForm1 &f) { return f.portTexts.probe.noAnswer; }},
        {"IDS_PORT_FOREIGN", [](const TForm1 &f) { return f.portTexts.probe.foreign; }},
        {"IDS_PORT_HELD", [](const TForm1 &f) { return f.portTexts.probe.held; }},
        {"IDS_PORT_FAILED", [](const TForm1 &f) { return f.portTexts.probe.failed; }},
        {"IDS_PORT_FIND_NONE", [](const TForm1 &f) { return f.portTexts.findNone; }},
        {"IDS_PORT_FIND_ONE", [](const TForm1 &f) { return f.portTexts.findOne; }},
        {"IDS_PORT_FIND_MANY", [](const TForm1 &f) { return f.portTexts.findMany; }},
        {"IDS_PORT_HELP_DENIED", [](const TForm1 &f) { return f.portTexts.help.denied; }},
        {"IDS_PORT_HELP_HELD", [](const TForm1 &f) { return f.portTexts.help.held; }},
        {"IDS_PORT_HELP_BUSY", [](const TForm1 &f) { return f.portTexts.help.busy; }},
        {"IDS_PORT_HELP_NO_DEVICE", [](const TForm1 &f) { return f.portTexts.help.noDevice; }},
        {"IDS_PORT_HELP_VANISHED", [](const TForm1 &f) { return f.portTexts.help.vanished; }},
        {"IDS_PLAN_INSERT", [](const TForm1 &f) { return f.nInsertChannel->text(); }},
        {"IDS_PLAN_REMOVE", [](const TForm1 &f) { return f.nRemoveChannel->text(); }},
        {"IDS_PLAN_MOVE_UP", [](const TForm1 &f) { return f.nMoveUp->text(); }},
        {"IDS_PLAN_MOVE_DOWN", [](const TForm1 &f) { return f.nMoveDown->text(); }},
        {"IDS_PLAN_SORT", [](const TForm1 &f) { return f.nSortChannels->text(); }},
        {"IDS_PLAN_SET", [](const TForm1 &f) { return f.NSetChannels->title(); }},
        {"IDS_PLAN_SET_POWER", [](const TForm1 &f) { return f.NSetPower->title(); }},
        {"IDS_PLAN_SET_BANDWIDTH", [](const TForm1 &f) { return f.NSetBandwidth->title(); }},
        {"IDS_PLAN_SET_SCAN", [](const TForm1 &f) { return f.NSetScan->title(); }},
        {"IDS_PLAN_SET_BUSY_LOCK", [](const TForm1 &f) { return f.NSetBusyLock->title(); }},
        {"IDS_PLAN_SET_BEAT_SHIFT", [](const TForm1 &f) { return f.NSetBeatShift->title(); }},
        {"IDS_PLAN_HIGH", [](const TForm1 &f) { return f.nSetHigh->text(); }},
        {"IDS_PLAN_LOW", [](const TForm1 &f) { return f.nSetLow->text(); }},
        {"IDS_PLAN_WIDE", [](const TForm1 &f) { return f.nSetWide->text(); }},
        {"IDS_PLAN_NARROW", [](const TForm1 &f) { return f.nSetNarrow->text(); }},
        {"IDS_PLAN_ON", [](const TForm1 &f) { return f.nSetScanOn->text(); }},
        {"IDS_PLAN_ON", [](const TForm1 &f) { return f.nSetBusyLockOn->text(); }},
        {"IDS_PLAN_ON", [](const TForm1 &f) { return f.nSetBeatShiftOn->text(); }},
        {"IDS_PLAN_OFF", [](const TForm1 &f) { return f.nSetScanOff->text(); }},
        {"IDS_PLAN_OFF", [](const TForm1 &f) { return f.nSetBusyLockOff->text(); }},
        {"IDS_PLAN_OFF", [](const TForm1 &f) { return f.nSetBeatShiftOff->text(); }},
        {"IDS_PLAN_NO_ROOM", [](const TForm1 &f) { return f.planTexts.noRoom; }},
        {"IDS_CHANGE_INSERT", [](const TForm1 &f) { return f.planTexts.insert; }},
        {"IDS_CHANGE_REMOVE", [](const TForm1 &f) { return f.planTexts.remove; }},
        {"IDS_CHANGE_REMOVE_1", [](const TForm1 &f) { return f.planTexts.removeOne; }},
        {"IDS_CHANGE_MOVE_UP", [](const TForm1 &f) { return f.planTexts.moveUp; }},
        {"IDS_CHANGE_MOVE_DOWN", [](const TForm1 &f) { return f.planTexts.moveDown; }},
        {"IDS_CHANGE_SORT", [](const TForm1 &f) { return f.planTexts.sort; }},
        {"IDS_CHANGE_SET", [](const TForm1 &f) { return f.planTexts.set; }},
        {"IDS_CHANGE_SET_1", [](const TForm1 &f) { return f.planTexts.setOne; }},
    };
    return table;
}

// The built-in text of a key, looked up through its index in the key table.
QString defaultOf(const char *key) { return LanguageDefault(LanguageKeyIndex(key)); }

// Puts the section header the window reads before the given lines; the body is expected to use
// CRLF lines like the header.
QByteArray languageFile(const QByteArray &body) { return "[String]\r\n" + body; }

// Every text and list state of the window that the language touches.
struct Snapshot {
    // One entry per destinations() entry, in table order; keys listed twice are captured twice.
    std::vector<QString> texts;
    // items and indexes are parallel to panelLists(): the full item texts and the chosen index of
    // each list.
    std::vector<QStringList> items;
    std::vector<int> indexes;
    QString suffix;
    // There is no PrintTo for Snapshot, so tests compare it with EXPECT_TRUE(a == b).
    bool operator==(const Snapshot &o) const {
        return texts == o.texts && items == o.items && indexes == o.indexes && suffix == o.suffix;
    }
};

// Thirteen lists, including ComboBox1 and the power list ComboBox13, which WindowPicture leaves
// out.
std::vector<QComboBox *> panelLists(const TForm1 &f) {
    return {f.ComboBox1, f.ComboBox2, f.ComboBox3,  f.ComboBox4,  f.ComboBox5,  f.ComboBox6, f.ComboBox7,
            f.ComboBox8, f.ComboBox9, f.ComboBox10, f.ComboBox11, f.ComboBox12, f.ComboBox13};
}

Snapshot snapshot(const TForm1 &f) {
    Snapshot s;
    // Calls every getter in table order, so the texts of two snapshots line up entry by entry.
    for (const auto &d : destinations()) s.texts.push_back(d.second(f));
    for (QComboBox *c : panelLists(f)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        s.items.push_back(items);
        s.indexes.push_back(c->currentIndex());
    }
    s.suffix = f.timeSuffix;
    return s;
}

class ApplyLanguageTest : public FormFixture {
protected:
    // Only names the language in system.ini; the named file need not exist, and the window then
    // falls back to its built-in texts.
    void startIn(const char *languageFile) {
        writeFile("system.ini", QByteArray("[sys]\r\nlanguage=") + languageFile + "\r\n");
        start();
    }
    // The language button on the toolbar, clicked as the user does.
    void clickLanguageButton() {
        // The toolbar's own button for the action; if the action is not on the toolbar, the ASSERT
        // ends this helper, not the calling test.
        QWidget *button = form->ToolBar1->widgetForAction(form->toolLangu);
        ASSERT_NE(button, nullptr);
        // A real mouse click on the button, so the button's own action handling runs rather than a
        // direct call.
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // For each destination, the expected text is the override in changed when its key is there,
    // otherwise the built-in default. The key is printed so a failure shows which one.
    void expectDefaultsExcept(const std::map<QString, QString> &changed) {
        for (const auto &[key, get] : destinations()) {
            const auto it = changed.find(QString::fromLatin1(key));
            EXPECT_EQ(get(*form), it == changed.end() ? defaultOf(key) : it->second) << key;
        }
    }
};

}  // namespace

TEST_F(ApplyLanguageTest, WithoutLanguageFilesTheChineseInterfaceShowsTheDefaults) {
    // No system.ini and no language file: the window must start in Chinese with only built-in
    // texts.
    start();
    EXPECT_TRUE(form->languageChinese());
    expectDefaultsExcept({});
    // The built-in text for the language button names the other language; expectDefaultsExcept has
    // already checked it, and this spells out the value.
    EXPECT_EQ(form->toolLangu->text(), "To English Interface");
    EXPECT_EQ(form->toolClear->text(), QString::fromUtf8("清除所有信道数据"));
    EXPECT_EQ(form->ComboBox13->currentIndex(), 0);
    EXPECT_EQ(form->ComboBox9->currentText(), QString::fromUtf8("2.5 秒"));
    EXPECT_EQ(form->ComboBox7->itemText(0), QString::fromUtf8("0 -- 无"));
    // The choice is written at start-up.
    EXPECT_EQ(IniFile(form->systemIniPath()).ReadString("sys", "language", ""), "Multi_ch.ini");
    EXPECT_TRUE(ui.messages.empty());
}

// The destinations above follow the reading order; with that, every key of the table has one.
TEST(LanguageDestinations, CoverEveryKeyInTableOrder) {
    // Collapses adjacent repeats only, so a key listed twice but not next to itself adds a second
    // entry and breaks the count below.
    std::vector<std::string> keys;
    for (const auto &d : destinations())
        if (keys.empty() || keys.back() != d.first) keys.push_back(d.first);
    // Equal count plus matching order at each index means every key has at least one destination
    // and none is unknown.
    ASSERT_EQ(keys.size(), size_t(kLanguageKeyCount));
    for (int i = 0; i < kLanguageKeyCount; ++i) EXPECT_EQ(keys[i], LanguageKeys()[i].key) << i;
}

TEST_F(ApplyLanguageTest, EveryKeyReachesItsDestination) {
    QByteArray body;
    // Gives each key its own marker "<KEY>". A getter wired to the wrong control then shows
    // another key's marker and fails.
    for (const LanguageKey &k : LanguageKeys()) body += QByteArray(k.key) + "=<" + k.key + ">\r\n";
    writeFile("Multi_ch.ini", languageFile(body));
    start();
    std::map<QString, QString> all;
    for (const LanguageKey &k : LanguageKeys())
        all[QString::fromLatin1(k.key)] = QStringLiteral("<%1>").arg(QString::fromLatin1(k.key));
    // Every destination must show its own marker, and none may keep its default.
    expectDefaultsExcept(all);
}

TEST_F(ApplyLanguageTest, FileValuesReplaceOnlyTheirKeys) {
    struct Case {
        const char *name;
        QByteArray file;
        std::map<QString, QString> changed;
    } cases[] = {
        {"one key", languageFile("IDS_FILE=Datei &D\r\n"), {{"IDS_FILE", "Datei &D"}}},
        {"lower-case section and key",
         "[string]\r\nids_file=Datei\r\nidd143_1025=Keine\r\n",
         {{"IDS_FILE", "Datei"}, {"IDD143_1025", "Keine"}}},  // both no-signalling buttons
        {"empty value", languageFile("IDD140_1051=\r\nIDS_QOR01=\r\n"), {{"IDD140_1051", ""}, {"IDS_QOR01", ""}}},
        {"GB18030 file",
         languageFile("IDS_FILE=\xCE\xC4\xBC\xFE X\r\nIDS_FUNC_READ=\xB4\xF2\xBF\xAA\r\n"),
         {{"IDS_FILE", QString::fromUtf8("文件 X")}, {"IDS_FUNC_READ", QString::fromUtf8("打开")}}},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF" + languageFile("IDS_FILE=\xE6\x96\x87\r\n"),
         {{"IDS_FILE", QString::fromUtf8("文")}}},
        {"wrong section", "[Strings]\r\nIDS_FILE=x\r\n", {}},
    };
    // Each case rewrites Multi_ch.ini and builds a fresh window. The default (no system.ini) is
    // Chinese, so that file is the one read.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("Multi_ch.ini", c.file);
        start();
        expectDefaultsExcept(c.changed);
        // Drops the window before the next start(), so the next case builds its window with no
        // earlier one alive.
        form.reset();
    }
}

TEST_F(ApplyLanguageTest, EnglishWithoutItsFileKeepsChineseCaptionsWithEnglishLists) {
    // English is chosen but no English file exists: captions keep the built-in texts, while the
    // lists and the time suffix come out in English.
    startIn("Multi_eng.ini");
    EXPECT_FALSE(form->languageChinese());
    expectDefaultsExcept({});
    EXPECT_EQ(form->ComboBox2->itemText(0), "Off");
    EXPECT_EQ(form->ComboBox3->itemText(0), "Off");
    EXPECT_EQ(form->ComboBox7->itemText(0), "0 -- Off");
    EXPECT_EQ(form->ComboBox8->itemText(3), "Priority Channal");
    EXPECT_EQ(form->ComboBox9->currentText(), "2.5 s");
    EXPECT_EQ(form->ComboBox10->currentText(), "2.5 s");
    EXPECT_EQ(form->ComboBox12->currentText(), "2.0 s");
    // The suffix that the time lists append to their numbers; it changes with the language.
    EXPECT_EQ(form->timeSuffix, " s");
}

TEST_F(ApplyLanguageTest, ShippedEnglishFileIsUsedAfterTheSwitch) {
    installLanguageFile("Multi_eng.ini");
    installLanguageFile("Multi_ch.ini");
    // Starts in Chinese (no system.ini); the click then loads the shipped English file.
    start();
    clickLanguageButton();
    EXPECT_FALSE(form->languageChinese());
    // The "<missing>" fallback makes any key absent from the shipped English file fail, because no
    // control shows that text.
    const IniFile english(dir.filePath("Multi_eng.ini"));
    for (const auto &[key, get] : destinations())
        EXPECT_EQ(get(*form), english.ReadString("String", key, "<missing>")) << key;
}

TEST_F(ApplyLanguageTest, SwitchingTwiceRestoresEveryCaptionListAndSelection) {
    installLanguageFile("Multi_eng.ini");
    installLanguageFile("Multi_ch.ini");
    start();
    // Choices away from the defaults, a priority list with channel entries, an open file.
    form->ComboBox2->setCurrentIndex(3);
    form->ComboBox3->setCurrentIndex(0);
    form->ComboBox5->setCurrentIndex(1);
    form->ComboBox6->setCurrentIndex(2);
    // Channel entries follow the none entry at index 0; index 2 therefore selects "10".
    form->ComboBox7->addItems({"1", "10", "2"});
    form->ComboBox7->setCurrentIndex(2);
    form->ComboBox8->setCurrentIndex(3);
    // The last entry of ComboBox9, which has 49 items.
    form->ComboBox9->setCurrentIndex(48);
    form->ComboBox10->setCurrentIndex(0);
    form->ComboBox12->setCurrentIndex(17);
    // Gives Memo3 a file name, so its text depends on both the language and this name.
    form->SetCurrentFileName("/tmp/a.KT128");
    const Snapshot before = snapshot(*form);

    std::vector<std::unique_ptr<QSignalSpy>> reactions;
    // activated is the signal for a user's choice. Zero counts after two switches mean rebuilding
    // the lists emitted none.
    for (QComboBox *c : panelLists(*form)) reactions.push_back(std::make_unique<QSignalSpy>(c, &QComboBox::activated));

    clickLanguageButton();
    const Snapshot english = snapshot(*form);
    // Rebuilt lists keep their indexes, so a stored setting keeps its meaning after a switch.
    EXPECT_EQ(english.indexes, before.indexes);  // a list index means the same setting in either language
    EXPECT_EQ(form->Memo3->text(), "File: /tmp/a.KT128");
    // The channel entries are carried across unchanged, along with the selection.
    EXPECT_EQ(form->ComboBox7->currentText(), "10");
    // Switching back through the menu command must reach the same state as the toolbar button.
    form->nLangu->trigger();  // the menu command does the same
    EXPECT_TRUE(form->languageChinese());
    // Texts, items, indexes and the suffix all return exactly to the first snapshot.
    EXPECT_TRUE(snapshot(*form) == before);
    for (const auto &spy : reactions) EXPECT_EQ(spy->count(), 0);  // no change reaction ran
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ApplyLanguageTest, TimeListsKeepTheirIndexAndChangeSuffix) {
    start();
    form->ComboBox12->setCurrentIndex(17);
    clickLanguageButton();
    EXPECT_EQ(form->timeSuffix, " s");
    // The default index is kept. The tested pairs are index 23 → "2.5 s" and index 48 → "5.0 s",
    // and only the suffix differs from the Chinese items.
    EXPECT_EQ(form->ComboBox9->currentIndex(), 23);
    EXPECT_EQ(form->ComboBox9->currentText(), "2.5 s");
    EXPECT_EQ(form->ComboBox9->count(), 49);
    EXPECT_EQ(form->ComboBox9->itemText(48), "5.0 s");
    EXPECT_EQ(form->ComboBox10->currentText(), "2.5 s");
    // ComboBox12 has its own item texts: index 17 reads "9.0 s" there.
    EXPECT_EQ(form->ComboBox12->currentText(), "9.0 s");
    clickLanguageButton();
    EXPECT_EQ(form->timeSuffix, QString::fromUtf8(" 秒"));
    // Back in Chinese, the same index shows the Chinese suffix.
    EXPECT_EQ(form->ComboBox12->currentText(), QString::fromUtf8("9.0 秒"));
}

TEST_F(ApplyLanguageTest, PriorityNoneEntryChangesLanguageAndKeepsChannelEntries) {
    start();
    struct Case {
        QStringList channels;
        int selected;
    } cases[] = {{{}, 0}, {{"1", "10", "2"}, 0}, {{"1", "10", "2"}, 3}};
    for (const Case &c : cases) {
        // Brings ComboBox7 down to its none entry alone (count 1, as checked below), so each case
        // starts from the same list.
        form->LoadDefaultSettings();
        form->ComboBox7->addItems(c.channels);
        form->ComboBox7->setCurrentIndex(c.selected);
        clickLanguageButton();
        // Only entry 0 is translated; the entries after it must match the case's channels exactly.
        EXPECT_EQ(form->ComboBox7->itemText(0), "0 -- Off");
        QStringList after;
        for (int i = 1; i < form->ComboBox7->count(); ++i) after << form->ComboBox7->itemText(i);
        EXPECT_EQ(after, c.channels);
        EXPECT_EQ(form->ComboBox7->currentIndex(), c.selected);
        // Called in English, the reset keeps the English none text rather than restoring the
        // Chinese one.
        form->LoadDefaultSettings();  // keeps the English none entry
        EXPECT_EQ(form->ComboBox7->count(), 1);
        EXPECT_EQ(form->ComboBox7->currentText(), "0 -- Off");
        // Switches back, so the next case starts in Chinese again.
        clickLanguageButton();
        EXPECT_EQ(form->ComboBox7->currentText(), QString::fromUtf8("0 -- 无"));
    }
}

TEST_F(ApplyLanguageTest, PowerListIsRebuiltOnItsFirstItem) {
    // Only the English file exists. The window starts with Chinese defaults and takes these two
    // texts after the switch.
    writeFile("Multi_eng.ini", languageFile("IDDDATAEDIT_H=High\r\nIDDDATAEDIT_L=Low\r\n"));
    start();
    // Chooses the second power entry before the switch.
    form->ComboBox13->setCurrentIndex(1);
    clickLanguageButton();
    EXPECT_EQ(form->ComboBox13->count(), 2);
    EXPECT_EQ(form->ComboBox13->itemText(1), "Low");
    // Unlike the panel lists, the power list is rebuilt on index 0; the earlier choice of 1 is not
    // carried over.
    EXPECT_EQ(form->ComboBox13->currentIndex(), 0);
}

TEST_F(ApplyLanguageTest, SystemIniKeepsEveryOtherEntry) {
    // A comment line, another key in [sys], a blank line and a second section whose language key
    // must not be touched. The key here is written "Language", with a capital L.
    const QByteArray original = "; remembered by XKT610\r\n"
                                "[sys]\r\n"
                                "com=COM3\r\n"
                                "Language=Multi_ch.ini\r\n"
                                "extra=kept\r\n"
                                "\r\n"
                                "[other]\r\n"
                                "language=untouched\r\n";
    writeFile("system.ini", original);
    start();
    // The file already names the Chinese file, so start-up must leave its bytes as they are.
    EXPECT_EQ(readFile("system.ini"), original);
    clickLanguageButton();
    QByteArray expected = original;
    // The switch rewrites only this value; the key's spelling and every other byte stay as they
    // were.
    expected.replace("Language=Multi_ch.ini", "Language=Multi_eng.ini");
    EXPECT_EQ(readFile("system.ini"), expected);
    // The port entry of the same section is still read from the file.
    EXPECT_EQ(form->PortName(), "COM3");
}

TEST_F(ApplyLanguageTest, StartLanguageComesFromSystemIniCaseSensitively) {
    struct Case {
        const char *value;
        bool chinese;
    } cases[] = {{"Multi_ch.ini", true}, {"multi_ch.ini", false}, {"Multi_eng.ini", false}, {"", false}};
    for (const Case &c : cases) {
        startIn(c.value);
        EXPECT_EQ(form->languageChinese(), c.chinese) << c.value;
        EXPECT_EQ(form->ComboBox2->itemText(0), c.chinese ? QString::fromUtf8("关") : "Off") << c.value;
        // Start-up writes the resolved name back, so a value that is not exactly the Chinese name
        // becomes "Multi_eng.ini".
        EXPECT_EQ(IniFile(form->systemIniPath()).ReadString("sys", "language", ""),
                  c.chinese ? "Multi_ch.ini" : "Multi_eng.ini");
        // Drops this window before startIn writes the next case's system.ini and starts another.
        form.reset();
    }
}

// system.ini cannot be written: the switch still works for this run; the user hears of it only
// when switching, since start-up must go on undisturbed.
TEST_F(ApplyLanguageTest, UnwritableSettingsFileLeavesTheSwitchForThisRun) {
    installLanguageFile("Multi_eng.ini");
    // Kept so the folder can be given its permissions back at the end.
    QFile::Permissions saved = QFile(dir.path()).permissions();
    if (geteuid() == 0) {
        // Folder permissions do not stop root; a folder where the file should be does.
        ASSERT_TRUE(QDir(dir.path()).mkdir("system.ini"));
    } else {
        // Read and enter only: the window can still read the English file but cannot create or
        // replace system.ini.
        ASSERT_TRUE(QFile(dir.path()).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    }
    start();
    EXPECT_TRUE(form->languageChinese());
    // The failed write of the Chinese setting at start-up shows no message.
    EXPECT_TRUE(ui.messages.empty());
    clickLanguageButton();
    EXPECT_FALSE(form->languageChinese());
    // The English texts come from the shipped English file even though the choice could not be
    // stored.
    EXPECT_EQ(form->N1->title(), "&File");
    EXPECT_EQ(form->ComboBox9->currentText(), "2.5 s");
    ASSERT_EQ(ui.messages.size(), 1u);
    // The one message names the file that could not be written.
    EXPECT_TRUE(ui.messages[0].contains("system.ini"));
    clickLanguageButton();
    EXPECT_TRUE(form->languageChinese());
    // Each switch that fails to store its choice reports it again.
    EXPECT_EQ(ui.messages.size(), 2u);
    // Gives the folder back its permissions.
    QFile(dir.path()).setPermissions(saved);
}
