#pragma once
// Points the per-user folders of this test process at a fresh temporary folder and gives every
// test the routines' default setup, so no test sees another's registry or folders.
#include "routines/routinessetup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TemporaryUserFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
        qputenv("HOME", QFile::encodeName(homeFolder()));
        SetupRoutines({});
    }

    void TearDown() override { SetupRoutines({}); }

    QString configFolder() const { return m_root.filePath(QStringLiteral("config")); }
    QString homeFolder() const { return m_root.filePath(QStringLiteral("home")); }
    QString rootFolder() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};
