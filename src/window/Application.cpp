#include "window/Application.h"

#include <QMessageBox>

#include <exception>

namespace {
std::function<void(const QString &)> &reporter() {
    static std::function<void(const QString &)> r = [](const QString &message) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
        box.exec();
    };
    return r;
}
}  // namespace

XktApplication::XktApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool XktApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportException(QString::fromUtf8(e.what()));
    } catch (...) {
        reportException(QString());
    }
    return false;
}

void XktApplication::setExceptionReporter(std::function<void(const QString &)> r) { reporter() = std::move(r); }

void XktApplication::reportException(const QString &message) { reporter()(message); }

void RunHandler(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        XktApplication::reportException(QString::fromUtf8(e.what()));
    } catch (...) {
        XktApplication::reportException(QString());
    }
}
