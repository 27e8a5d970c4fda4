#pragma once
// The viewer's main window in a configuration and work folder of its own, for the window tests:
// each test gets a fresh folder, and the routines are set up for the viewer and reset after it.
#include "routines/routinessetup.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/workfolder.h"
#include "viewer/fr_qkvideo.h"
#include "viewer/frm_pagelyn.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace viewertest {

class PagelynFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        SetupRoutines(pagelyn::ViewerRoutinesSetup(QStringLiteral("Pagelyn")));
        m_work = std::make_unique<pagelyn::WorkFolder>(m_config.filePath(QStringLiteral("Temp/")));
    }
    void TearDown() override
    {
        m_form.reset();
        m_work.reset();
        SetupRoutines(TRoutinesSetup{});
    }

    // The window without arguments, shown; its media panel plays without sound, its pictures go
    // to VideoOutput (a vlc option such as "--vout=dummy").
    TPagelyn_Form &ShowPlainWindow(const QString &VideoOutput)
    {
        m_form = std::make_unique<TPagelyn_Form>(m_work->Path(), pagelyn::ViewerArguments{});
        m_form->VideoFile_Frame1->ExtraOptions = {QStringLiteral("--aout=adummy"), VideoOutput};
        m_form->show();
        return *m_form;
    }

    // A file of the test's inputs with the given bytes.
    QString Input(const QString &Name, const QByteArray &Bytes)
    {
        const QString path = m_inputs.filePath(Name);
        WriteBytes(path, Bytes);
        return path;
    }

    QTemporaryDir m_config;
    QTemporaryDir m_inputs;
    std::unique_ptr<pagelyn::WorkFolder> m_work;
    std::unique_ptr<TPagelyn_Form> m_form;
};

} // namespace viewertest
