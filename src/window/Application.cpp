#include "window/Application.h"

#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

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

XktApplication::XktApplication(int &argc, char **argv) : QApplication(argc, argv) {
    // The program's name (taskbar entry, message box captions). No display name is set: the
    // window system would append it to every window's caption.
    setApplicationName(QStringLiteral("XKT610"));
    // The window's texts ask for Arial, which Debian lacks; Liberation Sans has its metrics, so
    // texts measured for Arial fit their controls.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

bool UseQtTranslations(bool chinese) {
    static QTranslator *translator = nullptr;
    static bool installed = false;
    if (!chinese) {
        if (installed) QCoreApplication::removeTranslator(translator);
        installed = false;
        return true;
    }
    if (!translator) {
        auto *loaded = new QTranslator(QCoreApplication::instance());
        if (!loaded->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete loaded;
            return false;
        }
        translator = loaded;
    }
    if (!installed) installed = QCoreApplication::installTranslator(translator);
    return installed;
}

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
