#pragma once

#include <QApplication>

#include <functional>

// The application object. An exception that escapes an event handler is shown in a message box
// and the program goes on with the state the handler left behind.
class XktApplication : public QApplication {
public:
    XktApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Where escaped exceptions are reported (a message box unless a test replaces it).
    static void setExceptionReporter(std::function<void(const QString &)> reporter);
    static void reportException(const QString &message);
};

// Runs a handler, showing any exception that escapes it like the event loop does. Used where a
// handler is called from a Qt signal, whose exceptions must not unwind through Qt's own code.
void RunHandler(const std::function<void()> &handler);
