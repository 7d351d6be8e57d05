// One QApplication for the whole test process, on the offscreen platform.
#include "window/Application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Windows keep unsaved work in the state folder: never the user's one.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    XktApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
