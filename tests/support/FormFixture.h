#pragma once

#include "window/Unit1.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A main window in a folder of its own (its system.ini and language files live there), with
// scripted modal answers. Its unsaved work is kept in that folder too ("state/xkt610"), never in
// the user's.
class FormFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray oldDataHome_;
    ScriptedInteraction ui;
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Reads and writes keep copies in the radio history, and unsaved work is kept in the
        // state folder: each test keeps its own.
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data-home")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toUtf8());
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", oldDataHome_);
        form.reset();
        EXPECT_TRUE(ui.confirmAnswers.empty()) << "scripted confirmations left unused";
    }

    // Where the window's modal questions go: the scripted answers unless a test uses others.
    virtual Interaction &interaction() { return ui; }

    TForm1 &start() {
        form = std::make_unique<TForm1>(dir.path(), interaction());
        return *form;
    }
    // Puts a file beside the executable (system.ini, a language file ...).
    void writeFile(const QString &name, const QByteArray &content) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray readFile(const QString &name) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Copies a shipped language file next to the window.
    void installLanguageFile(const QString &name) {
        QFile::copy(QStringLiteral(XKT_SOURCE_DIR "/lang/") + name, dir.filePath(name));
    }
};
