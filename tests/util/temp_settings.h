#pragma once
// Every test gets its own XDG folders and current folder, so no test reads or
// writes the developer's settings or sees another test's.
#include "settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString dir = home_.filePath(QString::fromLatin1(var).toLower());
            QDir().mkpath(dir);
            qputenv(var, QFile::encodeName(dir));
        }
        workDir_ = home_.filePath("work");
        QDir().mkpath(workDir_);
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(workDir_);
        zarpel::set_program_name("zarpel");
    }

    void TearDown() override {
        QDir::setCurrent(previousDir_);
        zarpel::set_program_name(QString());
    }

    // Writes a text file into the test's current folder.
    void writeWorkFile(const QString& name, const QByteArray& contents) {
        QFile f(QDir(workDir_).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }

    QTemporaryDir home_;
    QString workDir_;
    QString previousDir_;
};
