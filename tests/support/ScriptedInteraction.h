#pragma once

#include "window/Interaction.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <variant>

// While a scripted answer is given, a modal box stands open as a real one would, in the ways
// the window can notice: it takes the focus from the window (the focused widget sees a
// focus-out with Qt::ActiveWindowFocusReason, as under a real QMessageBox), it is the
// application's active modal widget, and when it closes no window is active. The focus comes
// back to the window the next time the event loop runs, as a window manager gives it back, not
// at once: code that moves the focus right after a box closed meets the window inactive.
class ModalStandIn {
public:
    ModalStandIn() : previous_(QApplication::activeWindow()) {
        // A box that follows another before the event loop turned: the window still waits for
        // its focus, and gets it back after this box.
        if (!previous_) previous_ = giveBack();
        box_ = new QDialog(previous_);
        box_->setModal(true);
        auto *ok = new QPushButton(QStringLiteral("OK"), box_);
        ok->setDefault(true);
        box_->show();
        // A modal box runs an event loop of its own; in it the platform activates the box.
        QApplication::processEvents();
        if (QApplication::activeWindow() != box_) QApplication::setActiveWindow(box_);
    }
    ~ModalStandIn() {
        box_->hide();
        QApplication::processEvents();
        if (QApplication::activeWindow() == box_) QApplication::setActiveWindow(nullptr);
        delete box_;
        giveBack() = previous_;
        QPointer<QWidget> back = previous_;
        QTimer::singleShot(0, qApp, [back] {
            if (back && back->isVisible() && !QApplication::activeWindow()) QApplication::setActiveWindow(back);
        });
    }
    ModalStandIn(const ModalStandIn &) = delete;
    ModalStandIn &operator=(const ModalStandIn &) = delete;

private:
    static QPointer<QWidget> &giveBack() {
        static QPointer<QWidget> window;
        return window;
    }
    QPointer<QWidget> previous_;
    QDialog *box_;
};

// Scripted answers for the window's modal questions. Every message and question is recorded;
// a question nobody scripted fails the test (and is answered with cancel). Each one stands a
// modal box open while it is answered (ModalStandIn).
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
    // The print dialog: print to this PDF file (as the dialog's "print to file" does), or cancel.
    std::deque<std::optional<QString>> printAnswers;
    int printDialogs = 0;

    void message(const QString &text) override {
        ModalStandIn box;
        messages.push_back(text);
    }

    bool confirm(const ConfirmRequest &request) override {
        ModalStandIn box;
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
        ModalStandIn box;
        portRequests.push_back(request);
        return next(portAnswers, "port dialog");
    }
    std::optional<QString> openFileName(const QString &) override {
        ModalStandIn box;
        return next(openAnswers, "open dialog");
    }
    std::optional<QString> saveFileName(const QString &, const QString &) override {
        ModalStandIn box;
        return next(saveAnswers, "save dialog");
    }
    void showHexView(const QString &caption, const QString &text) override {
        ModalStandIn box;
        hexViews.emplace_back(caption, text);
    }
    std::optional<int> chooseHistoryCopy(const HistoryRequest &request) override {
        ModalStandIn box;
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
    void showReport(const QString &caption, const QString &text) override {
        ModalStandIn box;
        reports.emplace_back(caption, text);
    }

    bool choosePrinter(QPrinter &printer) override {
        ModalStandIn box;
        ++printDialogs;
        const std::optional<QString> file = next(printAnswers, "print dialog");
        if (!file) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*file);
        return true;
    }

    void clear() {
        messages.clear();
        confirmations.clear();
        portRequests.clear();
        hexViews.clear();
        historyRequests.clear();
        reports.clear();
        printDialogs = 0;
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
