#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// The port dialog: one list of serial port names. The caller sets the texts and the current
// port, shows it modally and reads Accepted and the selected entry.
class Tcomm : public QDialog {
    Q_OBJECT
public:
    // ports: the names to offer, in order; the first is selected.
    explicit Tcomm(const QStringList &ports, QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *ComboBox1;
    QPushButton *Button1;  // OK
    QPushButton *Button2;  // cancel
    bool Accepted = false;  // true only through Button1

    // Selects the entry equal to name without regard to case; none when it is not listed.
    void SelectPort(const QString &name);
    QString SelectedPort() const;  // "" when no entry is selected

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
};
