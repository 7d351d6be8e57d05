/*
 * Shows the program's messages, questions and file choices as modal Qt dialogs. Each dialog is
 * parented to parent_ and finishes before its method returns. A cancelled choice comes back as an
 * empty optional instead of a value.
 */
#include "app/QtInteraction.h"

#include <QApplication>
#include <QPushButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

void QtInteraction::message(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, parent_);
    box.exec();
}

// Returns true only when the button added with the accept role was the one clicked; the cancel
// button or closing the box gives false.
bool QtInteraction::confirm(const ConfirmRequest &request) {
    QMessageBox box(QMessageBox::Question, request.caption, request.question, QMessageBox::NoButton, parent_);
    QAbstractButton *ok = box.addButton(request.okText, QMessageBox::AcceptRole);
    box.addButton(request.cancelText, QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == ok;
}

std::optional<QString> QtInteraction::choosePort(const PortRequest &request) {
    bool ok = false;
    // The list is editable, so the answer may be a name that is not in request.ports; the title
    // also serves as the label.
    const QString choice = QInputDialog::getItem(parent_, request.title, request.title, request.ports,
                                                 request.ports.indexOf(request.current), true, &ok);
    if (!ok) return std::nullopt;
    return choice;
}

std::optional<QString> QtInteraction::openFileName(const QString &filter) {
    const QString name = QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
    // An empty name is how the dialog reports a cancel.
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> QtInteraction::saveFileName(const QString &filter, const QString &suggestion) {
    const QString name = QFileDialog::getSaveFileName(parent_, QString(), suggestion, filter);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void QtInteraction::showHexView(const QString &caption, const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}
