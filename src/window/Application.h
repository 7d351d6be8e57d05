#pragma once

#include <QApplication>

#include <functional>

// The application object: it names the program and sets the window's font substitutions. An
// exception that escapes an event handler is shown in a message box and the program goes on
// with the state the handler left behind.
class XktApplication : public QApplication {
public:
    XktApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Where escaped exceptions are reported (a message box unless a test replaces it).
    static void setExceptionReporter(std::function<void(const QString &)> reporter);
    static void reportException(const QString &message);
};

// Qt's own texts (standard buttons, file dialogs) in Chinese while the interface is Chinese, in
// English otherwise. False when Qt's Chinese translations are not installed.
bool UseQtTranslations(bool chinese);

// Runs a handler, showing any exception that escapes it like the event loop does. Used where a
// handler is called from a Qt signal, whose exceptions must not unwind through Qt's own code.
void RunHandler(const std::function<void()> &handler);
