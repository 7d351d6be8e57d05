// system.ini on a full disk: start-up, the port dialog and the language switch never empty it.
#include "support/FullDisk.h"
#include "support/ScriptedInteraction.h"
#include "window/Unit1.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The user's own file: LF line ends, blanks, a comment and a section of their own.
const QByteArray kUserIni = "; my radio\n[sys]\ncom = COM3\nlanguage=Multi_ch.ini\n\n[user]\nkept=yes\n";

class SettingsFileFullDisk : public ::testing::TestWithParam<FullDiskWay> {
protected:
    ScriptedInteraction ui;
};

// A start that needs no change writes nothing, so a full disk cannot touch the file; one whose
// file lacks the language fails to add it and goes on silently with the file as it was.
TEST_P(SettingsFileFullDisk, StartUpLeavesTheFileAsItWas) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    const QByteArray withoutLanguage = "[sys]\ncom=COM3\n";
    disk.put(QStringLiteral("system.ini"), kUserIni);
    ASSERT_TRUE(disk.fill());
    {
        TForm1 form(disk.dir(), ui);
        EXPECT_EQ(form.PortName(), QStringLiteral("COM3"));
    }
    EXPECT_EQ(disk.read(QStringLiteral("system.ini")), kUserIni);

    // The page this frees takes the new file, and the disk is full again.
    QFile::remove(disk.filePath(QStringLiteral("system.ini")));
    disk.put(QStringLiteral("system.ini"), withoutLanguage);
    {
        TForm1 form(disk.dir(), ui);
        EXPECT_EQ(form.PortName(), QStringLiteral("COM3"));
    }
    EXPECT_EQ(disk.read(QStringLiteral("system.ini")), withoutLanguage);
    EXPECT_TRUE(ui.messages.empty());
}

// A choice that cannot be kept is in use for this run; the message says why it is not kept.
TEST_P(SettingsFileFullDisk, PortAndLanguageChoicesThatCannotBeKeptSayWhy) {
    FullDisk disk(GetParam());
    XKT_REQUIRE_FULL_DISK(disk);
    disk.put(QStringLiteral("system.ini"), kUserIni);
    ASSERT_TRUE(disk.fill());
    TForm1 form(disk.dir(), ui);

    // Each message gives the reason in the language the interface has when it is shown.
    const auto saysWhy = [&] {
        ASSERT_FALSE(ui.messages.empty());
        const QString &m = ui.messages.back();
        EXPECT_TRUE(m.contains(QStringLiteral("system.ini")) && m.contains(NoSpaceReason())) << m.toStdString();
    };
    ui.portAnswers.push_back(QStringLiteral("COM7"));
    form.nCommClick();
    EXPECT_EQ(form.PortName(), QStringLiteral("COM7"));
    saysWhy();
    form.nLanguClick();
    EXPECT_FALSE(form.languageChinese());
    ASSERT_EQ(ui.messages.size(), 2u);
    saysWhy();
    EXPECT_EQ(disk.read(QStringLiteral("system.ini")), kUserIni);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsFileFullDisk, XKT_FULL_DISK_WAYS);

}  // namespace
