/*
 * Carries out each exchange of the Interaction interface with a Qt dialog parented to parent_ and
 * run with exec(), so every call returns only after the user closes it. The request's texts are
 * copied into the dialog's controls before exec(), and the answer is read back from the dialog
 * afterwards. A flag, an accepted state or a chosen index becomes a bool, a value or an empty
 * optional. The file dialogs report a cancel as an empty name, which becomes no answer.
 */
#include "window/QtInteraction.h"
#include "window/datafile/ufrmHistory.h"
#include "window/hexview/ufrmSeeData.h"
#include "window/link/Ucomm.h"
#include "window/link/ufrmShow.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QVBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

// The caption is the application name. The text goes in as given, with OK as the only button.
void QtInteraction::message(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, parent_);
    box.exec();
}

bool QtInteraction::confirm(const ConfirmRequest &request) {
    TfrmShow dialog(parent_);
    dialog.setWindowTitle(request.caption);
    dialog.Label1->setText(request.question);
    dialog.sbtOk->setText(request.okText);
    dialog.sbtCancel->setText(request.cancelText);
    dialog.exec();
    // The answer is whatever TfrmShow holds in Confirmed once exec() has returned.
    return dialog.Confirmed;
}

std::optional<QString> QtInteraction::choosePort(const PortRequest &request) {
    Tcomm dialog(request.ports, parent_, request.descriptions, request.details);
    dialog.setWindowTitle(request.title);
    // The Find Radio button is set up only when a probe function is given, which keeps the
    // request's rule that an empty function means no button.
    if (request.find) dialog.setFind(request.findText, request.find);
    dialog.Label1->setText(request.title);
    dialog.Button1->setText(request.okText);
    dialog.Button2->setText(request.cancelText);
    // The port in use is preselected before the dialog opens. Accepted then decides between the
    // selection and no answer, so a cancel never returns a port.
    dialog.SelectPort(request.current);
    dialog.exec();
    if (!dialog.Accepted) return std::nullopt;
    return dialog.SelectedPort();
}

std::optional<QString> QtInteraction::openFileName(const QString &filter) {
    const QString name = QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
    // An empty name is what QFileDialog returns on cancel.
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> QtInteraction::saveFileName(const QString &filter, const QString &suggestion) {
    // Saving replaces an existing file without a question of the dialog's own.
    const QString name = QFileDialog::getSaveFileName(parent_, QString(), suggestion, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void QtInteraction::showHexView(const QString &caption, const QString &text) {
    TfrmSeeData dialog(parent_);
    dialog.setWindowTitle(caption);
    dialog.Memo1->setPlainText(text);
    dialog.exec();
}

std::optional<int> QtInteraction::chooseHistoryCopy(const HistoryRequest &request) {
    TfrmHistory dialog(request.headers, request.rows, parent_);
    dialog.setWindowTitle(request.caption);
    dialog.sbtOpen->setText(request.openText);
    dialog.sbtCancel->setText(request.cancelText);
    dialog.exec();
    // A negative Chosen() means nothing was picked. Any other value is returned as the row index,
    // counted in the order the rows were given (newest first).
    if (dialog.Chosen() < 0) return std::nullopt;
    return dialog.Chosen();
}

void QtInteraction::showReport(const QString &caption, const QString &text) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(caption);
    auto *memo = new QPlainTextEdit(&dialog);
    memo->setReadOnly(true);
    // Without wrapping, each line of the report stays on one row.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The differences are laid out in columns.
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setPlainText(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(memo, 1);
    layout->addWidget(buttons);
    // The dialog starts at 720 by 420 pixels. The memo's stretch of 1 gives it all the height the
    // buttons do not take.
    dialog.resize(720, 420);
    dialog.exec();
}
