/*
 * Starts the windowed program. Help and version requests are answered on stdout before the
 * application object exists, so they need no display. Otherwise it finds the program and settings
 * folders, makes the user settings folder when that is where the settings go, builds the main form
 * with the interaction object, shows it, runs the event loop and turns any exception that escapes
 * into an error box. The exit status is 0 on every path.
 */
#include "datafile/UserFolders.h"
#include "lang/ProgramFolders.h"
#include "window/Application.h"
#include "window/QtInteraction.h"
#include "window/Unit1.h"

#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// The window reads no options; --help and --version answer the package's manual page and the
// user who tries them, before any window or display is needed.
const char kHelp[] = "Usage: xkt610 [--help] [--version]\n"
                     "Programs KT610 handheld two-way radios (KT610U 400-470 MHz, KT610P 350-390 MHz,\n"
                     "KT610V 136-174 MHz) through a programming cable on a serial port.\n"
                     "\n"
                     "The window reads the radio's identification, 128 channels and six settings blocks, lets\n"
                     "you edit channels and radio-wide settings, writes them back after checking the radio's\n"
                     "model, saves and opens .KT128 data files and shows the exact bytes as a hex dump.\n"
                     "The interface is Chinese or English (Settings > Language).\n"
                     "\n"
                     "Options:\n"
                     "  --help     show this text and exit\n"
                     "  --version  show the version and exit\n"
                     "\n"
                     "Files:\n"
                     "  system.ini beside the executable of a build, else $XDG_CONFIG_HOME/xkt610/system.ini\n"
                     "             (~/.config/xkt610/system.ini): the interface language and the serial port.\n"
                     "  Multi_ch.ini, Multi_eng.ini beside the executable, else /usr/share/xkt610/:\n"
                     "             the interface texts.\n"
                     "\n"
                     "See also: xkt610-cli(1), xkt610-radio(1).\n";

}  // namespace

int main(int argc, char **argv) {
    // The first recognised option in any position decides; -h is accepted as --help, and anything
    // else is left to XktApplication, which also receives argc and argv.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // XKT_VERSION must be a string literal, since it is joined to the text at compile
            // time.
            std::puts("xkt610 " XKT_VERSION);
            return 0;
        }
    }
    XktApplication app(argc, argv);
    // Made outside the try block so it outlives the form, which is destroyed as soon as the block
    // is left.
    QtInteraction interaction;
    try {
        const ProgramFolders folders = LocateProgramFolders(QCoreApplication::applicationDirPath(), UserConfigFolder());
        // A failure here shows later, where system.ini is written and its reason reported.
        if (folders.settings == UserConfigFolder()) MakeUserFolder(folders.settings);
        TForm1 form(folders, interaction);
        // The parent is set only after the form exists, since the form is built from this object.
        interaction.setParent(&form);
        form.show();
        // FormShow runs after show and before the event loop, so it runs once the window is up.
        form.FormShow();
        // The return value of exec is dropped.
        app.exec();
    } catch (const std::exception &e) {
        // The form has already been destroyed by the time this runs, so the box has no parent.
        QMessageBox::critical(nullptr, QStringLiteral("XKT610"), QString::fromUtf8(e.what()));
    } catch (...) {
        // An exception of any other type gives a box with no message text.
        QMessageBox::critical(nullptr, QStringLiteral("XKT610"), QString());
    }
    return 0;
}
