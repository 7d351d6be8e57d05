/*
 * Builds and runs the main window of the programming tool. The constructor makes every control at
 * fixed pixel positions, reads the port and language from system.ini, sets up the serial port
 * object, loads the default settings, and only then binds the event groups and starts keeping
 * unsaved work. Some window state is stored on controls rather than in fields: the port name is
 * Memo2's hint, the file-name caption is Memo3's hint, and the remembered model is ComboBox1's Tag
 * property. SetEditorMode and SetBusy switch whole areas on and off. Closing is refused while a
 * transfer runs, and unsaved work is kept on close and on destruction.
 */
#include "window/Unit1.h"
#include "window/edit/EditEventFilter.h"

#include "window/ElidingLineEdit.h"

#include "codec/MemoryImage.h"
#include "datafile/UnsavedWork.h"
#include "codec/ToneLists.h"
#include "lang/IniFile.h"
#include "lang/ItemLists.h"
#include "link/PortName.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// This is the dynamic property under which Hint and SetHint keep a string on a control. Here it
// holds the port name on Memo2, the caption prefix on Memo3 and the editor title on lblTitle.
const char *const kHintProperty = "xktHint";

// Decodes a UTF-8 byte string into a QString. Every Chinese caption below goes through it.
QString chinese(const char *utf8) { return QString::fromUtf8(utf8); }

// Makes a drop-down list at a fixed position, always 20 pixels high, that shows up to 16 items
// when open.
QComboBox *makeList(QWidget *parent, const QStringList &items, int x, int y, int w) {
    auto *c = new QComboBox(parent);
    c->addItems(items);
    c->setGeometry(x, y, w, 20);
    c->setMaxVisibleItems(16);
    return c;
}

// Makes a fixed-position label 20 pixels high and 110 wide unless another width is given.
QLabel *makeLabel(QWidget *parent, const QString &text, int x, int y, int w = 110) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}

}  // namespace

TForm1::TForm1(const ProgramFolders &folders, Interaction &interaction, QWidget *parent)
    : QMainWindow(parent), folders_(folders), interaction_(interaction) {
    // 1. The window and its controls.
    CreateControls();
    // 2.
    PortErrorText.clear();
    // 3. Channel numbers.
    for (int n = 1; n <= kChannelCount; ++n) Grid->SetCells(0, n, QString::number(n));
    // 4.
    Memo4->clear();
    Memo5->clear();
    Memo6->clear();
    // 5. - 7.
    bandLow = 400;
    bandHigh = 470;
    currentFileName.clear();
    // CreateSettingsPanel left ComboBox1 at index 0, so 0 is stored as the remembered model in the
    // list's Tag property.
    SetRememberedModel(ComboBox1->currentIndex());
    // 8. The file dialogs are made at each use through the interaction layer, with the
    //    "*.KT128" filter. 9. There is no control to register on this system.
    // 10. - 13.
    ReadSystemIni();
    // These are 9600 baud, no parity, 8 data bits and 2 stop bits. The port itself was already
    // chosen by ReadSystemIni.
    MSComm.setSettings(QStringLiteral("9600,n,8,2"));
    MSComm.setInputMode(1);
    // 14. - 15.
    ApplyLanguage();
    LoadDefaultSettings();

    // The event groups are bound only after every control exists and holds its defaults.
    BindLanguageEvents();
    BindLinkEvents();
    BindFileEvents();
    BindHexViewEvents();
    BindEditEvents();
    BindCsvEvents();
    BindHistoryEvents();
    BindUndoEvents();
    BindPlanEvents();
    StartUnsavedWork();
}

TForm1::~TForm1() {
    // The editing rules go first: taking the controls down moves the focus, and no field check
    // may run on a window half gone.
    delete editFilter_;
    // Cleared so nothing later in destruction reaches the deleted filter.
    editFilter_ = nullptr;
    // A window destroyed without being closed keeps its unsaved work all the same.
    KeepUnsavedWorkNow();
    // Released only after KeepUnsavedWorkNow has used it.
    unsaved_.reset();
}

// Returns the top-left corner that centres a window in the available area, clamped so the window
// never starts above or left of it. For example, an 888x659 window in a 1920x1040 area at (0,0)
// goes to (516,190). A window wider than the area keeps x at the area's left edge.
QPoint CentredOnScreen(const QSize &window, const QRect &available) {
    const int x = available.left() + (available.width() - window.width()) / 2;
    const int y = available.top() + (available.height() - window.height()) / 2;
    return {std::max(x, available.left()), std::max(y, available.top())};
}

QString TForm1::systemIniPath() const { return folders_.settings + QStringLiteral("/system.ini"); }

void TForm1::ReadSystemIni() {
    const IniFile ini(systemIniPath());
    // languageChinese_ is true when the entry is missing or equals Multi_ch.ini, and false for any
    // other value.
    languageChinese_ =
        ini.ReadString(QStringLiteral("sys"), QStringLiteral("language"), QStringLiteral("Multi_ch.ini")) ==
        QLatin1String("Multi_ch.ini");
    QString com = ini.ReadString(QStringLiteral("sys"), QStringLiteral("com"), QStringLiteral("COM1"));
    // A name that selects no port at all would leave the tool without a usable port setting;
    // start with the first serial port instead.
    if (com.isEmpty() || !IsValidPortName(com)) com = QStringLiteral("COM1");
    SetPortName(com);
}

// Reads the name back from Memo2's hint property. SetPortName sets the hint together with the
// shown text.
QString TForm1::PortName() const { return Hint(Memo2); }

void TForm1::SetPortName(const QString &name) {
    SetHint(Memo2, name);
    Memo2->setText(name);
    Memo2->setToolTip(name);
    // When IsComPortName accepts the name, the device path is cleared and the port is selected by
    // ComPortNumber's number. Any other name becomes the device path itself.
    if (IsComPortName(name)) {
        MSComm.setDevicePath(QString());
        MSComm.setCommPort(ComPortNumber(name));
    } else {
        MSComm.setDevicePath(name);
    }
}

void TForm1::SetCurrentFileName(const QString &name) {
    currentFileName = name;
    // The mark says the window holds changes that are neither in that file nor in the radio.
    const bool unsaved = history_ && history_->modified();
    // Memo3 shows its hint, the caption prefix, followed by the name. For example, a.KT128 with
    // unsaved changes shows the prefix, then "a.KT128 *".
    Memo3->setText(Hint(Memo3) + currentFileName + (unsaved ? QStringLiteral(" *") : QString()));
}

void TForm1::SetBandLimitsFromModel(int modelIndex) {
    // The rows follow the item order of ComboBox1: 400-470, 350-390 and 136-174 MHz, as its item
    // texts state.
    static const int limits[3][2] = {{400, 470}, {350, 390}, {136, 174}};
    // Any index outside 0..2, such as -1 for no selection, leaves the current limits unchanged.
    if (modelIndex < 0 || modelIndex > 2) return;
    bandLow = limits[modelIndex][0];
    bandHigh = limits[modelIndex][1];
}

// If the property has never been set, the invalid QVariant reads as 0.
int TForm1::RememberedModel() const { return ComboBox1->property("Tag").toInt(); }
void TForm1::SetRememberedModel(int index) { ComboBox1->setProperty("Tag", index); }

// A control without the property gives an empty string.
QString TForm1::Hint(const QObject *control) { return control->property(kHintProperty).toString(); }
void TForm1::SetHint(QObject *control, const QString &text) { control->setProperty(kHintProperty, text); }

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

bool TForm1::FormCloseQuery() {
    // A transfer pumps events while it waits for the radio; closing then would pull the port
    // from under it, so the close waits for the transfer to end.
    if (transferRunning_) return false;
    if (MSComm.PortOpen()) MSComm.setPortOpen(false);
    return true;
}

void TForm1::closeEvent(QCloseEvent *event) {
    if (FormCloseQuery()) {
        // Unsaved work is kept only when the close goes ahead. A refused close leaves everything
        // as it was.
        KeepUnsavedWorkNow();
        event->accept();
    } else {
        event->ignore();
    }
}

// Both exit entries, the menu item and the tool button, come here. close() then goes through
// closeEvent and its transfer check.
void TForm1::nOutClick() { close(); }

// ---------------------------------------------------------------------------------------------
// State operations

void TForm1::SetEditorMode(EditorMode mode) {
    // Open shows the editor on top and disables the menus, tool bar, settings panel, title panel
    // and grid. Panel3 stays enabled because the editor is its child, and a disabled parent would
    // disable the editor too. Any other mode hides the editor and enables everything again.
    const bool open = mode == EditorMode::Open;
    panelDataEdit->setVisible(open);
    if (open) panelDataEdit->raise();
    for (QMenu *m : {N1, NEdit, N2, N3, N4}) m->menuAction()->setEnabled(!open);
    ToolBar1->setEnabled(!open);
    Panel2->setEnabled(!open);
    Panel4->setEnabled(!open);
    Grid->setEnabled(!open);
}

// Unlock enables the menus, tool bar, Panel2 and Panel3. Any other mode disables them, which
// disables the grid and the editor inside Panel3. Panel4 is left as it is.
void TForm1::SetBusy(BusyMode mode) {
    const bool enable = mode == BusyMode::Unlock;
    for (QMenu *m : {N1, NEdit, N2, N3, N4}) m->menuAction()->setEnabled(enable);
    ToolBar1->setEnabled(enable);
    Panel2->setEnabled(enable);
    Panel3->setEnabled(enable);
}

// Blank keeps the frequency fields and enables the power list, both signalling groups and the
// flags, with CheckBox5 unchecked. Any other form clears the frequencies, checks CheckBox5 and
// disables all of these.
void TForm1::ResetChannelEditor(EditorForm form) {
    const bool blank = form == EditorForm::Blank;
    rxSignalling = QStringLiteral("No");
    txSignalling = QStringLiteral("No");
    if (!blank) {
        Edit6->clear();
        Edit7->clear();
    }
    ComboBox13->setCurrentIndex(0);
    ComboBox13->setEnabled(blank);

    struct Side {
        QComboBox *tone, *dcsNormal, *dcsInverted;
        QRadioButton *none;
        QGroupBox *group;
    };
    for (const Side &s : {Side{ComboBox14, ComboBox15, ComboBox16, RadioButton1, GroupBox7},
                          Side{ComboBox17, ComboBox18, ComboBox19, RadioButton5, GroupBox8}}) {
        // Each side goes back to no signalling, with the texts 67.0 and 023 that
        // CreateChannelEditor uses and all three lists disabled.
        s.tone->setEditText(QStringLiteral("67.0"));
        s.dcsNormal->setEditText(QStringLiteral("023"));
        s.dcsInverted->setEditText(QStringLiteral("023"));
        s.none->setChecked(true);
        s.tone->setEnabled(false);
        s.dcsNormal->setEnabled(false);
        s.dcsInverted->setEnabled(false);
        s.group->setEnabled(blank);
    }

    CheckBox5->setChecked(!blank);
    const QList<QCheckBox *> flags{CheckBox6, CheckBox7, CheckBox8, CheckBox9, CheckBox10};
    for (QCheckBox *c : flags) c->setChecked(false);
    // The flags are unchecked in every form; only Blank leaves them editable.
    for (QCheckBox *c : flags) c->setEnabled(blank);
}

void TForm1::LoadDefaultSettings() {
    // Selections made from code never run the change handlers: those are bound to the
    // user-only "activated" signal.
    ComboBox2->setCurrentIndex(1);
    ComboBox3->setCurrentIndex(2);
    ComboBox4->setCurrentIndex(2);
    ComboBox5->setCurrentIndex(2);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    ComboBox6->setCurrentIndex(0);
    ComboBox7->setCurrentIndex(0);
    // ComboBox7 is cut down to the text of its first item, kept before clearing, so it holds and
    // shows that single entry.
    const QString none = ComboBox7->currentText();
    ComboBox7->clear();
    ComboBox7->addItem(none);
    ComboBox7->setCurrentIndex(0);
    ComboBox8->setCurrentIndex(0);
    ComboBox9->setCurrentIndex(23);
    ComboBox10->setCurrentIndex(5);
    // The five scan lists start disabled whatever their selections.
    for (QComboBox *c : {ComboBox6, ComboBox7, ComboBox8, ComboBox9, ComboBox10}) c->setEnabled(false);
    CheckBox3->setChecked(false);
    ComboBox11->setCurrentIndex(3);
    ComboBox12->setCurrentIndex(3);
    CheckBox4->setChecked(false);
    Edit1->setMaxLength(5);  // a six-digit code read from a radio may have widened it
    // The five digits fit the maximum length restored just above.
    Edit1->setText(QStringLiteral("12345"));
    Edit2->setText(QStringLiteral("50"));
    Edit3->setText(QStringLiteral("50"));
    Edit4->setText(QStringLiteral("300"));
}

// Resets the settings, drops the kept memory image, clears Memo6 and the file name, and blanks
// data columns 1..kRowColumns of every channel row. Column 0's numbers and header row 0 stay as
// they are.
void TForm1::ClearAllData() {
    LoadDefaultSettings();
    keptImage = MemoryImage{};
    Memo6->clear();
    SetCurrentFileName(QString());
    for (int r = 1; r <= kChannelCount; ++r)
        for (int c = 1; c <= kRowColumns; ++c) Grid->SetCells(c, r, QString());
}

// ---------------------------------------------------------------------------------------------
// Controls

void TForm1::CreateControls() {
    setWindowTitle(QStringLiteral("KP610  Ver 1.04"));
    resize(888, 659);
    // With no primary screen the window keeps the position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(CentredOnScreen(size(), screen->availableGeometry()));
    QFont base(QStringLiteral("Noto Sans CJK SC"));
    // A pixel size keeps the text in step with the pixel geometries every panel uses.
    base.setPixelSize(12);
    setFont(base);

    CreateMenusAndToolBar();

    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    outer->addLayout(middle, 1);
    setCentralWidget(central);

    Panel2 = new QWidget(central);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The settings groups are 243 pixels wide and placed at x 4, which fits within this width.
    Panel2->setFixedWidth(251);
    middle->addWidget(Panel2);
    CreateSettingsPanel();

    Panel3 = new QWidget(central);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    middle->addWidget(Panel3, 1);
    CreateChannelArea();
    // The editor is made after the grid. As a later child of Panel3 placed outside its layout, it
    // lies above the grid at its fixed geometry.
    CreateChannelEditor();

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    outer->addWidget(Panel1);
    CreateStatusLine();
}

void TForm1::CreateMenusAndToolBar() {
    N1 = menuBar()->addMenu(chinese("文件 &F"));
    nOpen = N1->addAction(chinese("打开 &O"));
    nSave = N1->addAction(chinese("保存 &S"));
    nSaveAs = N1->addAction(chinese("另存为 &A"));
    nHistory = N1->addAction(chinese("电台历史记录… &H"));
    nRecover = N1->addAction(chinese("恢复未保存的工作 &U"));
    N1->addSeparator();
    nImportCsv = N1->addAction(chinese("导入 CSV… &I"));
    nExportCsv = N1->addAction(chinese("导出 CSV… &E"));
    N1->addSeparator();
    nOut = N1->addAction(chinese("退出 &X"));
    NEdit = menuBar()->addMenu(chinese("编辑 &E"));
    nUndo = NEdit->addAction(chinese("撤销 &U"));
    nRedo = NEdit->addAction(chinese("重做 &R"));
    CreatePlanActions();
    N2 = menuBar()->addMenu(chinese("设置 &S"));
    nComm = N2->addAction(chinese("通信端口 &P"));
    nLangu = N2->addAction(chinese("切换至英文界面 &L"));
    N3 = menuBar()->addMenu(chinese("功能 &T"));
    nRead = N3->addAction(chinese("读数据 &R"));
    nWrite = N3->addAction(chinese("写数据 &W"));
    nCompare = N3->addAction(chinese("与电台比较 &C"));
    nSeeData = N3->addAction(chinese("查看数据 &1"));
    N4 = menuBar()->addMenu(chinese("帮助 &H"));
    nAbout = N4->addAction(chinese("关于"));
    // The help menu and its About tool button are made but kept hidden.
    N4->menuAction()->setVisible(false);

    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(20, 20));
    QStyle *st = style();
    auto add = [&](const char *text, QStyle::StandardPixmap icon) {
        return ToolBar1->addAction(st->standardIcon(icon), chinese(text));
    };
    toolOpen = add("打开数据文件", QStyle::SP_DialogOpenButton);
    toolSave = add("保存数据文件", QStyle::SP_DialogSaveButton);
    ToolBar1->addSeparator();
    toolRead = add("读取数据", QStyle::SP_ArrowDown);
    toolWrite = add("写入数据", QStyle::SP_ArrowUp);
    ToolBar1->addSeparator();
    toolLangu = add("To English Interface", QStyle::SP_BrowserReload);
    toolAbout = add("关于", QStyle::SP_MessageBoxInformation);
    toolAbout->setVisible(false);
    toolOut = add("退出程序", QStyle::SP_DialogCloseButton);
    ToolBar1->addSeparator();
    toolClear = add("清除所有信道数据", QStyle::SP_TrashIcon);

    connect(nOut, &QAction::triggered, this, [this] { nOutClick(); });
    connect(toolOut, &QAction::triggered, this, [this] { nOutClick(); });
}

void TForm1::CreateStatusLine() {
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(1);
    // A width of 0 means no fixed width and a stretch of 1. Memo3 and MemoNotice therefore share
    // the space left beside the three 80-pixel fields, and Memo3 takes it all while MemoNotice is
    // hidden.
    auto memo = [&](int width) {
        auto *m = new ElidingLineEdit(Panel1);
        m->setReadOnly(true);
        m->setFocusPolicy(Qt::NoFocus);
        m->setFixedHeight(19);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        m->setFont(f);
        m->setStyleSheet(QStringLiteral("QLineEdit { background: silver; border: 1px solid gray; }"));
        if (width > 0)
            m->setFixedWidth(width);
        row->addWidget(m, width > 0 ? 0 : 1);
        return m;
    };
    Memo1 = memo(80);
    Memo2 = memo(80);
    Memo6 = memo(80);
    Memo3 = memo(0);
    MemoNotice = memo(0);
    MemoNotice->hide();
    Memo1->setText(QStringLiteral("Ver 1.04"));
    QFont bold = Memo6->font();
    bold.setBold(true);
    Memo6->setFont(bold);
    // This style sheet replaces the silver one entirely, so Memo6 stands out with bold text on a
    // lighter grey.
    Memo6->setStyleSheet(QStringLiteral("QLineEdit { background: #e0e0e0; border: 1px solid gray; }"));
    SetHint(Memo3, chinese("文件名："));
    // Memo3 starts with the prefix alone. SetCurrentFileName later appends the name after the same
    // hint.
    Memo3->setText(Hint(Memo3));
}

void TForm1::CreateSettingsPanel() {
    const int w = 243;
    const int lx = 8, cx = 122, cw = 113;
    // The key and scan lists hold the longest English items ("Monitor Momentary").
    const int wx = 94, ww = 141;
    // Rows inside a group start below its title, 22 pixels apart.
    auto row = [](int i) { return 20 + 22 * i; };
    int top = 0;
    // Stacks the groups down Panel2. Each group is row(rows)+2 high and the next starts 2 pixels
    // lower: a one-row group is 44 high, so the second group starts at 46.
    auto group = [&](const QString &caption, int rows) {
        auto *g = new QGroupBox(caption, Panel2);
        const int h = row(rows) + 2;
        g->setGeometry(4, top, w, h);
        top += h + 2;
        return g;
    };

    GroupBox1 = group(chinese("型号信息"), 1);
    ComboBox1 = makeList(GroupBox1,
                         {QStringLiteral("KT610U  400 - 470MHz"), QStringLiteral("KT610P 350 - 390MHz"),
                          QStringLiteral("KT610V  136 - 174MHz")},
                         lx, row(0), w - 16);
    ComboBox1->setCurrentIndex(0);

    GroupBox2 = group(chinese("键设定"), 1);
    Label1 = makeLabel(GroupBox2, chinese("监听键(Moni)"), lx, row(0), wx - lx);
    ComboBox2 = makeList(GroupBox2, SettingsListItems(2, true), wx, row(0), ww);

    GroupBox3 = group(chinese("功能选项"), 4);
    Label2 = makeLabel(GroupBox3, chinese("超时定时器(秒)"), lx, row(0));
    ComboBox3 = makeList(GroupBox3, SettingsListItems(3, true), cx, row(0), cw);
    Label3 = makeLabel(GroupBox3, chinese("静噪电平"), lx, row(1));
    ComboBox4 = makeList(GroupBox3, SettingsListItems(4, true), cx, row(1), cw);
    Label4 = makeLabel(GroupBox3, chinese("宽/窄带设定"), lx, row(2));
    ComboBox5 = makeList(GroupBox3, SettingsListItems(5, true), cx, row(2), cw);
    CheckBox1 = new QCheckBox(chinese("提示音"), GroupBox3);
    CheckBox1->setGeometry(lx, row(3), 110, 20);
    CheckBox2 = new QCheckBox(chinese("省电"), GroupBox3);
    CheckBox2->setGeometry(cx, row(3), cw, 20);

    GroupBox4 = group(chinese("扫描选项"), 5);
    Label5 = makeLabel(GroupBox4, chinese("扫描功能"), lx, row(0), wx - lx);
    ComboBox6 = makeList(GroupBox4, SettingsListItems(6, true), wx, row(0), ww);
    Label6 = makeLabel(GroupBox4, chinese("优先信息"), lx, row(1), wx - lx);
    ComboBox7 = makeList(GroupBox4, SettingsListItems(7, true), wx, row(1), ww);
    Label7 = makeLabel(GroupBox4, chinese("回复信道"), lx, row(2), wx - lx);
    ComboBox8 = makeList(GroupBox4, SettingsListItems(8, true), wx, row(2), ww);
    Label8 = makeLabel(GroupBox4, chinese("回扫周期时间"), lx, row(3), wx - lx);
    timeSuffix = TimeSuffix(true);
    ComboBox9 = makeList(GroupBox4, SettingsListItems(9, true), wx, row(3), ww);
    Label9 = makeLabel(GroupBox4, chinese("扫描停留时间"), lx, row(4), wx - lx);
    ComboBox10 = makeList(GroupBox4, SettingsListItems(10, true), wx, row(4), ww);

    GroupBox5 = group(chinese("声控发射"), 2);
    Label10 = makeLabel(GroupBox5, chinese("声控发射"), lx, row(0), 110);
    CheckBox3 = new QCheckBox(chinese("开"), GroupBox5);
    CheckBox3->setGeometry(cx, row(0), cw, 20);
    Label11 = makeLabel(GroupBox5, chinese("增益"), lx, row(1), 40);
    ComboBox11 = makeList(GroupBox5, SettingsListItems(11, true), 50, row(1), 60);
    Label12 = makeLabel(GroupBox5, chinese("延时"), cx, row(1), 40);
    ComboBox12 = makeList(GroupBox5, SettingsListItems(12, true), cx + 40, row(1), cw - 40);

    GroupBox6 = group(QStringLiteral("DTMF"), 5);
    Label13 = makeLabel(GroupBox6, QStringLiteral("DTMF"), lx, row(0), 110);
    CheckBox4 = new QCheckBox(chinese("开"), GroupBox6);
    CheckBox4->setGeometry(cx, row(0), cw, 20);
    // Every DTMF field is 56 pixels wide at x 92. The length limit is 5 for the code and 3 for the
    // times, whose ranges shown beside them go up to three digits.
    auto edit = [&](int y, int maxLength) {
        auto *e = new QLineEdit(GroupBox6);
        e->setGeometry(92, y, 56, 20);
        e->setMaxLength(maxLength);
        return e;
    };
    Label14 = makeLabel(GroupBox6, chinese("代 码"), lx, row(1), 84);
    Edit1 = edit(row(1), 5);
    Label15 = makeLabel(GroupBox6, chinese("DTMF通讯"), lx, row(2), 84);
    Edit2 = edit(row(2), 3);
    Label18 = makeLabel(GroupBox6, QStringLiteral("(10ms~500ms)"), 152, row(2), 88);
    Label16 = makeLabel(GroupBox6, chinese("DTMF暂停"), lx, row(3), 84);
    Edit3 = edit(row(3), 3);
    Label19 = makeLabel(GroupBox6, QStringLiteral("(10ms~500ms)"), 152, row(3), 88);
    Label17 = makeLabel(GroupBox6, chinese("导入时间"), lx, row(4), 84);
    Edit4 = edit(row(4), 3);
    Label20 = makeLabel(GroupBox6, QStringLiteral("(50ms~700ms)"), 152, row(4), 88);
    // The panel never gets less height than the stacked groups need.
    Panel2->setMinimumHeight(top);
}

void TForm1::CreateChannelArea() {
    auto *col = new QVBoxLayout(Panel3);
    col->setContentsMargins(2, 0, 0, 0);
    col->setSpacing(0);

    Panel4 = new QWidget(Panel3);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    // A 32-pixel icon plus the 2-pixel top and bottom margins fits in 44.
    Panel4->setFixedHeight(44);
    auto *title = new QHBoxLayout(Panel4);
    title->setContentsMargins(6, 2, 6, 2);
    Image1 = new QLabel(Panel4);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    title->addWidget(Image1);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    Label25 = new QLabel(chinese("KT610  对讲机编程工具"), Panel4);
    QFont big = Label25->font();
    big.setPixelSize(16);
    big.setBold(true);
    Label25->setFont(big);
    Label26 = new QLabel(chinese("（请双击下列信道，编辑信道设置）"), Panel4);
    texts->addWidget(Label25);
    texts->addWidget(Label26);
    title->addLayout(texts, 1);
    col->addWidget(Panel4);

    // The grid has 10 columns and 129 rows counting header row 0, so channel rows are 1..128.
    Grid = new TStringGrid(10, 129, Panel3);
    Grid->setObjectName(QStringLiteral("Grid"));
    const int widths[10] = {43, 86, 67, 76, 62, 58, 48, 48, 57, 45};
    for (int c = 0; c < 10; ++c) Grid->SetColWidth(c, widths[c]);
    // Column 0 has no caption because it holds the channel numbers.
    const char *headers[10] = {"", "接收频率", "接收信令", "发射频率", "发射信令", "发射功率", "宽/窄带", "扫描", "繁忙锁定", "拍频"};
    for (int c = 0; c < 10; ++c) Grid->SetCells(c, 0, chinese(headers[c]));
    col->addWidget(Grid, 1);

    Memo4 = new QLineEdit(Panel3);
    Memo4->hide();
    Memo5 = new QLineEdit(Panel3);
    Memo5->hide();

    ProgressBar1 = new QProgressBar(Panel3);
    // Placed by fixed geometry over the grid, outside the layout, and hidden until shown.
    ProgressBar1->setGeometry(60, 240, 400, 20);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(1, 136);
    ProgressBar1->hide();
}

void TForm1::CreateChannelEditor() {
    panelDataEdit = new QFrame(Panel3);
    panelDataEdit->setObjectName(QStringLiteral("panelDataEdit"));
    panelDataEdit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelDataEdit->setLineWidth(1);
    panelDataEdit->setAutoFillBackground(true);
    QPalette pal = panelDataEdit->palette();
    pal.setColor(QPalette::Window, QColor(221, 221, 240));
    panelDataEdit->setPalette(pal);
    // A fixed geometry over the grid, outside Panel3's layout.
    panelDataEdit->setGeometry(47, 104, 338, 383);

    lblTitle = new QLabel(panelDataEdit);
    lblTitle->setGeometry(1, 1, 336, 19);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QPalette tp = lblTitle->palette();
    tp.setColor(QPalette::Window, QColor(117, 117, 255));
    lblTitle->setPalette(tp);
    QFont tf(QStringLiteral("Arial"));
    tf.setPixelSize(17);
    tf.setBold(true);
    lblTitle->setFont(tf);
    // Only the hint is set; the title text itself starts empty.
    SetHint(lblTitle, chinese("信道编辑"));

    Label21 = makeLabel(panelDataEdit, chinese("信道号"), 16, 40, 94);
    Label22 = makeLabel(panelDataEdit, chinese("接收频率(MHz)"), 16, 64, 94);
    Label23 = makeLabel(panelDataEdit, chinese("发射频率(MHz)"), 16, 88, 94);
    Label24 = makeLabel(panelDataEdit, chinese("发射功率"), 16, 112, 94);

    Edit5 = new QLineEdit(panelDataEdit);
    Edit5->setGeometry(112, 40, 121, 20);
    Edit5->setReadOnly(true);
    // Shows the channel number only. It is read-only and never takes focus.
    Edit5->setFocusPolicy(Qt::NoFocus);
    Edit5->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(234, 234, 234); }"));
    Edit6 = new QLineEdit(panelDataEdit);
    Edit6->setGeometry(112, 64, 81, 20);
    // Nine characters leave room for a frequency such as 400.12500.
    Edit6->setMaxLength(9);
    Edit7 = new QLineEdit(panelDataEdit);
    Edit7->setGeometry(112, 88, 81, 20);
    Edit7->setMaxLength(9);
    ComboBox13 = makeList(panelDataEdit, {chinese("高"), chinese("低")}, 112, 112, 81);

    // The radio buttons sit at y 16, 40, 64 and 88 and the lists at 40, 64 and 88. Each list
    // therefore lies beside buttons 1 to 3: the tone list beside CTS, and the two code lists
    // beside DTS(+) and DTS(-).
    auto group = [&](const char *caption, int y, int w, QRadioButton *(&buttons)[4], QComboBox *(&boxes)[3]) {
        auto *g = new QGroupBox(chinese(caption), panelDataEdit);
        g->setGeometry(16, y, w, 113);
        // The caption sits on the frame line, as the layout's y positions of the buttons assume.
        g->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid rgb(160, 160, 176); margin-top: 7px; }"
                                        " QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px;"
                                        " background: rgb(221, 221, 240); }"));
        const char *captions[4] = {"无信令", "CTS", "DTS(+)", "DTS(-)"};
        for (int i = 0; i < 4; ++i) {
            buttons[i] = new QRadioButton(chinese(captions[i]), g);
            buttons[i]->setGeometry(8, 16 + 24 * i, 64, 20);
        }
        for (int i = 0; i < 3; ++i) {
            boxes[i] = new QComboBox(g);
            boxes[i]->setEditable(true);
            // Typed text is never added to the list as a new item.
            boxes[i]->setInsertPolicy(QComboBox::NoInsert);
            boxes[i]->addItems(i == 0 ? CtcssToneList() : DcsCodeList());
            // A tone takes up to 5 characters and a code 3.
            boxes[i]->lineEdit()->setMaxLength(i == 0 ? 5 : 3);
            boxes[i]->setEditText(i == 0 ? QStringLiteral("67.0") : QStringLiteral("023"));
            boxes[i]->setGeometry(72, 40 + 24 * i, 90, 20);
            boxes[i]->setEnabled(false);
        }
        buttons[0]->setChecked(true);
        return g;
    };
    QRadioButton *rx[4];
    QRadioButton *tx[4];
    QComboBox *rxBoxes[3];
    QComboBox *txBoxes[3];
    GroupBox7 = group("接收信令", 136, 178, rx, rxBoxes);
    GroupBox8 = group("发射信令", 256, 180, tx, txBoxes);
    // ResetChannelEditor relies on this mapping: RadioButton1 and RadioButton5 are the
    // no-signalling buttons, and ComboBox14 and ComboBox17 are the tone lists.
    RadioButton1 = rx[0];
    RadioButton2 = rx[1];
    RadioButton3 = rx[2];
    RadioButton4 = rx[3];
    RadioButton5 = tx[0];
    RadioButton6 = tx[1];
    RadioButton7 = tx[2];
    RadioButton8 = tx[3];
    ComboBox14 = rxBoxes[0];
    ComboBox15 = rxBoxes[1];
    ComboBox16 = rxBoxes[2];
    ComboBox17 = txBoxes[0];
    ComboBox18 = txBoxes[1];
    ComboBox19 = txBoxes[2];

    auto check = [&](const char *caption, int y) {
        auto *c = new QCheckBox(chinese(caption), panelDataEdit);
        c->setGeometry(216, y, 116, 20);
        return c;
    };
    CheckBox5 = check("清除信道", 64);
    CheckBox6 = check("发射禁止", 88);
    CheckBox7 = check("窄带工作", 144);
    CheckBox8 = check("添加扫描", 168);
    // CheckBox10 sits above CheckBox9, so the names do not follow the screen order.
    CheckBox10 = check("繁忙锁定", 192);
    CheckBox9 = check("拍频偏移", 216);

    sbtOk = new QPushButton(chinese("确 定"), panelDataEdit);
    sbtOk->setGeometry(200, 344, 65, 25);
    sbtCancel = new QPushButton(chinese("取 消"), panelDataEdit);
    sbtCancel->setGeometry(264, 344, 65, 25);

    // These are the same starting texts that ResetChannelEditor sets.
    rxSignalling = QStringLiteral("No");
    txSignalling = QStringLiteral("No");
    // Stays hidden until SetEditorMode opens it.
    panelDataEdit->hide();
}
