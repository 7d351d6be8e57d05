#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
struct PortFindResult;

// The port dialog: one list of serial port names, each with what it is beside it, the details
// of the selected one below, and Find Radio. The caller sets the texts and the current port,
// shows it modally and reads Accepted and the selected entry.
class Tcomm : public QDialog {
    Q_OBJECT
public:
    // ports: the names to offer, in order; the first is selected. descriptions and details
    // (per port, may be empty) say what each one is.
    explicit Tcomm(const QStringList &ports, QWidget *parent = nullptr, const QStringList &descriptions = {},
                   const QStringList &details = {});

    QLabel *Label1;
    QComboBox *ComboBox1;
    QPushButton *Button1;   // OK
    QPushButton *Button2;   // cancel
    QPushButton *Button3;   // Find Radio; hidden until setFind
    QLabel *Label2;         // the details of the selected port and what Find Radio learnt of it
    QLabel *Label3;         // what Find Radio learnt on the whole
    bool Accepted = false;  // true only through Button1

    // Selects the entry equal to name without regard to case; none when it is not listed.
    void SelectPort(const QString &name);
    QString SelectedPort() const;  // "" when no entry is selected

    // Shows Button3 with the caption; clicking it runs find and shows its outcome.
    void setFind(const QString &caption, std::function<PortFindResult()> find);

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showDetails();
    void reserveRoom();

    QStringList details_;
    QStringList outcomes_;
    std::function<PortFindResult()> find_;
};
