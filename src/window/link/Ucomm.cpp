/*
 * Builds the serial port chooser: a combo box whose entries show each port's name with its
 * description but carry the bare name as item data, a details label that follows the current
 * entry, a summary label and an optional Find button that runs a probe supplied by the caller. The
 * constructor takes three lists matched by position; showDetails rebuilds the details text from
 * details_ and outcomes_ at the current index, and Button3Click replaces outcomes_ and may move
 * the selection. reserveRoom runs when the dialog is shown and again after a probe while it is
 * visible: it measures every port's text and fixes the label and dialog sizes so they stay put.
 * Accepted is set only by the OK handler.
 */
#include "window/link/Ucomm.h"

#include "window/Interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Width of the detail lines: room for a stable /dev/serial/by-id/ name on a line of its own.
constexpr int kDetailWidth = 440;

}  // namespace

// Only details is kept in a member, because showDetails and reserveRoom read it again later;
// descriptions is used only while the entries are built here.
Tcomm::Tcomm(const QStringList &ports, QWidget *parent, const QStringList &descriptions, const QStringList &details)
    : QDialog(parent), details_(details) {
    setObjectName(QStringLiteral("comm"));
    setWindowTitle(QStringLiteral("通讯端口"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("通讯端口"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The entry shows the name and what the port is; the name alone is the choice.
    for (int i = 0; i < ports.size(); ++i) {
        // QStringList::value returns an empty string past the end, so descriptions and details may
        // be shorter than ports; such an entry shows the bare name.
        const QString description = descriptions.value(i);
        // The second argument is stored as the item's user data, and SelectedPort and SelectPort
        // read only that, so the shown text can carry extras. Example: "ttyUSB0" with description
        // "USB serial" shows "ttyUSB0  —  USB serial" but yields "ttyUSB0".
        ComboBox1->addItem(description.isEmpty() ? ports[i] : ports[i] + QStringLiteral("  —  ") + description,
                           ports[i]);
        // Index i is also the item's index, because the combo box starts empty and each port is
        // appended in order.
        if (!details.value(i).isEmpty()) ComboBox1->setItemData(i, details.value(i), Qt::ToolTipRole);
    }
    // With no ports the index stays -1, and SelectedPort then returns an empty string.
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);

    Button1 = new QPushButton(QStringLiteral("确 定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取 消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // No caption until setFind gives one; no auto-default, so focusing it does not take Return
    // away from the OK button.
    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    Button3->hide();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Selectable, so the user can copy a long device path out of the details.
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->hide();

    // Row 0 holds the label, the list and the Find button; the details, the summary and the button
    // row span all three columns, and column 1 takes the extra width.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 16, 12, 12);
    grid->setVerticalSpacing(12);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Button3, 0, 2);
    grid->addWidget(Label2, 1, 0, 1, 3);
    grid->addWidget(Label3, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(Button1, &QPushButton::clicked, this, &Tcomm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tcomm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tcomm::Button3Click);
    // The signal also fires when SelectPort or a probe changes the index, so the details follow
    // every change of selection.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &Tcomm::showDetails);
    // The first entry was selected before this connection existed, so its details are filled in by
    // hand here.
    showDetails();
}

// Linear search of the item data, ignoring case, stopping at the first match; "com1" selects
// "COM1". When nothing matches, found stays -1 and setCurrentIndex(-1) clears the selection.
void Tcomm::SelectPort(const QString &name) {
    int found = -1;
    for (int i = 0; i < ComboBox1->count() && found < 0; ++i)
        if (ComboBox1->itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) found = i;
    ComboBox1->setCurrentIndex(found);
}

QString Tcomm::SelectedPort() const {
    // Checked first so that no selection gives a null string rather than the string of an invalid
    // variant.
    return ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentData().toString();
}

// An empty function hides the button again; the caption is set either way.
void Tcomm::setFind(const QString &caption, std::function<PortFindResult()> find) {
    find_ = std::move(find);
    Button3->setText(caption);
    Button3->setVisible(bool(find_));
}

// The flag is set before close so the caller sees it once the modal dialog returns; the close box
// and Cancel leave it as it was.
void Tcomm::Button1Click() {
    Accepted = true;
    close();
}

void Tcomm::Button2Click() { close(); }

// The probe runs on the GUI thread and blocks the event loop, so the button is disabled and a wait
// cursor shown for its length.
void Tcomm::Button3Click() {
    if (!find_) return;
    // The probe takes at most the link's reply waits (about 1.3 s), all ports at once.
    Button3->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PortFindResult result;
    // If the probe throws, the cursor and button are restored before the exception goes on
    // unchanged, and outcomes_ and both labels keep their earlier contents.
    try {
        result = find_();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        Button3->setEnabled(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    Button3->setEnabled(true);
    // Replaced whole, so outcomes of an earlier probe do not linger; outcomes_ is matched to the
    // entries by index, like details_.
    outcomes_ = result.outcomes;
    Label3->setText(result.summary);
    Label3->setVisible(!result.summary.isEmpty());
    // A select outside the list, such as -1, keeps the user's current choice.
    if (result.select >= 0 && result.select < ComboBox1->count()) ComboBox1->setCurrentIndex(result.select);
    // Called outright because setCurrentIndex emits nothing when the index does not change, while
    // the outcome for that index may have.
    showDetails();
    // When hidden, showEvent will call reserveRoom anyway before the dialog appears.
    if (isVisible()) reserveRoom();
}

// Up to two lines: the port's details, then its probe outcome after an arrow; empty parts are left
// out, and with no selection the label is cleared.
void Tcomm::showDetails() {
    const int i = ComboBox1->currentIndex();
    QStringList lines;
    if (i >= 0 && !details_.value(i).isEmpty()) lines << details_.value(i);
    if (i >= 0 && !outcomes_.value(i).isEmpty()) lines << QStringLiteral("→ ") + outcomes_.value(i);
    Label2->setText(lines.join(QLatin1Char('\n')));
}

void Tcomm::reserveRoom() {
    // The detail lines keep one width and the height of the longest port's details, so the
    // dialog does not jump while the user goes through the list.
    const int width = std::max(kDetailWidth, layout()->sizeHint().width() - 24);
    // Label2 is borrowed to measure every port's text, so the shown text is saved here and put
    // back after the loop.
    const QString shown = Label2->text();
    int height = 0;
    // Runs over every port index; value() gives empty strings past the end of either list, so
    // lists of different lengths are fine.
    for (int i = 0; i < std::max<qsizetype>(details_.size(), ComboBox1->count()); ++i) {
        QStringList lines;
        if (!details_.value(i).isEmpty()) lines << details_.value(i);
        if (!outcomes_.value(i).isEmpty()) lines << QStringLiteral("→ ") + outcomes_.value(i);
        Label2->setText(lines.join(QLatin1Char('\n')));
        // With word wrap on, heightForWidth gives the wrapped height at the fixed width; the
        // tallest port wins.
        height = std::max(height, Label2->heightForWidth(width));
    }
    Label2->setText(shown);
    // Fixing the size makes the label keep this height whichever port is selected.
    Label2->setFixedSize(width, height);
    // When no port has any details or outcome, the height stays 0 and the label is hidden.
    Label2->setVisible(height > 0);
    Label3->setFixedWidth(width);
    // An empty summary takes no height.
    Label3->setFixedHeight(Label3->text().isEmpty() ? 0 : Label3->heightForWidth(width));
    // Makes the layout take the new fixed sizes into account before its size hint is read below.
    layout()->activate();
    // Fixed size: the design size, grown only as far as the texts need.
    setFixedSize(layout()->sizeHint().expandedTo(QSize(223, 128)));
}

// Sizes are fixed before the base class handles the show.
void Tcomm::showEvent(QShowEvent *event) {
    reserveRoom();
    QDialog::showEvent(event);
}
