/*
 * Declares the Qt implementation of Interaction, whose dialogs open over the widget given to
 * setParent. Until that call, parent_ is null and the dialogs have no parent widget.
 */
#pragma once

#include "window/Interaction.h"

class QWidget;

// The interaction layer of the real program: Qt dialogs, modal over the main window.
class QtInteraction : public Interaction {
public:
    void setParent(QWidget *parent) { parent_ = parent; }
    void message(const QString &text) override;
    bool confirm(const ConfirmRequest &request) override;
    std::optional<QString> choosePort(const PortRequest &request) override;
    std::optional<QString> openFileName(const QString &filter) override;
    std::optional<QString> saveFileName(const QString &filter, const QString &suggestion) override;
    void showHexView(const QString &caption, const QString &text) override;
    std::optional<int> chooseHistoryCopy(const HistoryRequest &request) override;
    void showReport(const QString &caption, const QString &text) override;
    bool choosePrinter(QPrinter &printer) override;

private:
    // Not owned here. It is passed as the parent of every dialog and file dialog.
    QWidget *parent_ = nullptr;
};
