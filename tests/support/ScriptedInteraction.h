#pragma once

#include "window/Interaction.h"

#include <gtest/gtest.h>

#include <deque>
#include <variant>

// Scripted answers for the window's modal questions. Every message and question is recorded;
// a question nobody scripted fails the test (and is answered with cancel).
class ScriptedInteraction : public Interaction {
public:
    std::vector<QString> messages;                // every message box text, in order
    std::vector<ConfirmRequest> confirmations;    // every confirmation asked
    std::vector<PortRequest> portRequests;
    std::vector<std::pair<QString, QString>> hexViews;  // caption, text
    std::vector<HistoryRequest> historyRequests;
    std::vector<std::pair<QString, QString>> reports;   // caption, text

    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> portAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<int>> historyAnswers;      // the row opened, or nothing for closing

    void message(const QString &text) override { messages.push_back(text); }

    bool confirm(const ConfirmRequest &request) override {
        confirmations.push_back(request);
        if (confirmAnswers.empty()) {
            ADD_FAILURE() << "unexpected confirmation: " << request.question.toStdString();
            return false;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }

    std::optional<QString> choosePort(const PortRequest &request) override {
        portRequests.push_back(request);
        return next(portAnswers, "port dialog");
    }
    std::optional<QString> openFileName(const QString &) override { return next(openAnswers, "open dialog"); }
    std::optional<QString> saveFileName(const QString &, const QString &) override {
        return next(saveAnswers, "save dialog");
    }
    void showHexView(const QString &caption, const QString &text) override { hexViews.emplace_back(caption, text); }
    std::optional<int> chooseHistoryCopy(const HistoryRequest &request) override {
        historyRequests.push_back(request);
        if (historyAnswers.empty()) {
            ADD_FAILURE() << "unexpected radio history dialog";
            return std::nullopt;
        }
        const std::optional<int> answer = historyAnswers.front();
        historyAnswers.pop_front();
        // The dialog offers only the rows it shows.
        if (answer && (*answer < 0 || *answer >= request.rows.size())) {
            ADD_FAILURE() << "history row " << *answer << " is not in the dialog";
            return std::nullopt;
        }
        return answer;
    }
    void showReport(const QString &caption, const QString &text) override { reports.emplace_back(caption, text); }

    void clear() {
        messages.clear();
        confirmations.clear();
        portRequests.clear();
        hexViews.clear();
        historyRequests.clear();
        reports.clear();
    }

private:
    static std::optional<QString> next(std::deque<std::optional<QString>> &answers, const char *what) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        const bool given = answers.front().has_value();
        const QString text = answers.front().value_or(QString());
        answers.pop_front();
        return given ? std::optional<QString>(text) : std::nullopt;
    }
};
