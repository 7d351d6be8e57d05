#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// Every modal exchange with the user goes through this interface, so the window's logic runs
// headless in tests with scripted answers. The real one (QtInteraction) shows Qt dialogs.

struct ConfirmRequest {   // the confirmation dialog TfrmShow
    QString caption;      // window caption
    QString question;
    QString okText;
    QString cancelText;
};

struct PortFindResult {       // what Find Radio learnt
    QStringList outcomes;     // one text per offered port, in their order
    int select = -1;          // the port to select (exactly one radio answered), else -1
    QString summary;          // one sentence on the whole
};

struct PortRequest {      // the port dialog Tcomm
    QString title;        // caption and label
    QStringList ports;    // the names offered, in order
    QStringList descriptions;  // per port: what it is, shown beside its name ("" for nothing)
    QStringList details;       // per port: every detail (device, stable name, access), a line each
    QString current;      // the port in use
    QString okText;
    QString cancelText;
    QString findText;     // caption of the Find Radio button
    std::function<PortFindResult()> find;  // probes the offered ports; no button when empty
};

struct HistoryRequest {       // the radio history dialog
    QString caption;
    QStringList headers;         // column titles
    QList<QStringList> rows;     // one row of cell texts per copy, newest first
    QString openText;
    QString cancelText;
};

class Interaction {
public:
    virtual ~Interaction() = default;
    // A plain message box with an OK button.
    virtual void message(const QString &text) = 0;
    // The confirmation dialog; true when the user chose the OK button.
    virtual bool confirm(const ConfirmRequest &request) = 0;
    // The port dialog; the chosen text (possibly empty or typed by the user), or nothing on cancel.
    virtual std::optional<QString> choosePort(const PortRequest &request) = 0;
    // File dialogs; nothing when cancelled.
    virtual std::optional<QString> openFileName(const QString &filter) = 0;
    virtual std::optional<QString> saveFileName(const QString &filter, const QString &suggestion) = 0;
    // The hex view, shown modally.
    virtual void showHexView(const QString &caption, const QString &text) = 0;
    // The radio history dialog; the row chosen to open, or nothing when closed.
    virtual std::optional<int> chooseHistoryCopy(const HistoryRequest &request) = 0;
    // A longer read-only text in a window of its own (the comparison with the radio).
    virtual void showReport(const QString &caption, const QString &text) = 0;
};
