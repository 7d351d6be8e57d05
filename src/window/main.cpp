#include "window/Application.h"
#include "window/QtInteraction.h"
#include "window/Unit1.h"

#include <QMessageBox>

#include <exception>

int main(int argc, char **argv) {
    XktApplication app(argc, argv);
    XktApplication::setApplicationName(QStringLiteral("XKT610"));
    XktApplication::setApplicationDisplayName(QStringLiteral("XKT610"));
    QtInteraction interaction;
    try {
        TForm1 form(QCoreApplication::applicationDirPath(), interaction);
        interaction.setParent(&form);
        form.show();
        form.FormShow();
        app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("XKT610"), QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("XKT610"), QString());
    }
    return 0;
}
