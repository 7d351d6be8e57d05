#pragma once

// The window's dialogs for a benchmark: every question is answered yes, every choice is
// cancelled, and nothing is shown.

#include "window/Interaction.h"

class NoDialogs : public Interaction {
public:
    void message(const QString &) override {}
    bool confirm(const ConfirmRequest &) override { return true; }
    std::optional<QString> choosePort(const PortRequest &) override { return std::nullopt; }
    std::optional<QString> openFileName(const QString &) override { return std::nullopt; }
    std::optional<QString> saveFileName(const QString &, const QString &) override { return std::nullopt; }
    void showHexView(const QString &, const QString &) override {}
    std::optional<int> chooseHistoryCopy(const HistoryRequest &) override { return std::nullopt; }
    void showReport(const QString &, const QString &) override {}
    bool choosePrinter(QPrinter &) override { return false; }
};
