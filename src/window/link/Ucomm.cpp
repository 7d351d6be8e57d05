#include "window/link/Ucomm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

Tcomm::Tcomm(const QStringList &ports, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("comm"));
    setWindowTitle(QStringLiteral("通讯端口"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("通讯端口"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->addItems(ports);
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);

    Button1 = new QPushButton(QStringLiteral("确 定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取 消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 16, 12, 12);
    grid->setVerticalSpacing(20);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Button1, 1, 0);
    grid->addWidget(Button2, 1, 1);

    connect(Button1, &QPushButton::clicked, this, &Tcomm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tcomm::Button2Click);
}

void Tcomm::SelectPort(const QString &name) {
    ComboBox1->setCurrentIndex(ComboBox1->findText(name, Qt::MatchFixedString));
}

QString Tcomm::SelectedPort() const { return ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText(); }

void Tcomm::Button1Click() {
    Accepted = true;
    close();
}

void Tcomm::Button2Click() { close(); }

void Tcomm::showEvent(QShowEvent *event) {
    // Fixed size: the design size, grown only when the texts set by the caller need more room.
    setFixedSize(sizeHint().expandedTo(QSize(223, 128)));
    QDialog::showEvent(event);
}
