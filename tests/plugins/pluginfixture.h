#pragma once
// What the plug-in tests share: the paths of the sample plug-ins the build made, a private folder
// for copies, and the configuration lists filled with entries that name them.
#include "engine/configlists.h"
#include "engine/mainsettings.h"
#include "plugins/XmlDocPool.h"
#include "plugins/decoderbinding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// One sample plug-in as the build made it: CORVANA_PLUGIN_DIR holds the variants.
inline QString variantPlugin(const char *name)
{
    return QStringLiteral(CORVANA_PLUGIN_DIR "/") + QLatin1String(name) + QStringLiteral(".so");
}
inline QString sampleDecoder()
{
    return QStringLiteral(CORVANA_SAMPLE_DECODER);
}
inline QString sampleProcessor()
{
    return QStringLiteral(CORVANA_SAMPLE_PROCESSOR);
}

class PluginTest : public ::testing::Test
{
private:
    QTemporaryDir m_dir; // first, since the libraries below keep a folder in it

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        AddNoneDecoderEntry();
        AddNonePreprocEntry();
        AddNoneProfileEntry();
        AddBuiltInResultViewers();
        InitDecoderButtons();
        IniSettings = TMainSettings();
    }
    void TearDown() override
    {
        FreeDecoderList();
        FreePreprocList();
        FreeProfileList();
        FreeResultViewerList();
    }

    // A copy of a plug-in in the test's own folder, so the test owns its module instance.
    QString copyOf(const QString &plugin, const QString &name)
    {
        const QString target = folder() + name;
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(plugin, target)) << target.toStdString();
        return target;
    }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString subFolder(const QString &name) const
    {
        QDir(m_dir.path()).mkpath(name);
        return folder() + name + QLatin1Char('/');
    }

    TDecoderListEntry &addDecoder(std::int32_t idx, const QString &dll, const QString &param = {})
    {
        auto entry = std::make_unique<TDecoderListEntry>();
        entry->idx = idx;
        entry->sName = QStringLiteral("decoder %1").arg(idx);
        entry->sDllFn = dll;
        entry->sParam = param;
        for (std::int32_t sid : {0, 1, 2, 5, 17}) {
            auto message = std::make_unique<TDecoderMsgEntry>();
            message->iSid = sid;
            message->pDecoder = entry.get();
            entry->msgList.push_back(std::move(message));
        }
        DecoderList.push_back(std::move(entry));
        return *DecoderList.back();
    }
    TPreprocEntry &addProcessor(std::int32_t idx, const QString &dll)
    {
        auto entry = std::make_unique<TPreprocEntry>();
        entry->idx = idx;
        entry->sDllFn = dll;
        PreprocList.push_back(std::move(entry));
        return *PreprocList.back();
    }
    TProfileEntry &addProfile(std::int32_t idx)
    {
        auto entry = std::make_unique<TProfileEntry>();
        InitProfileEntry(*entry);
        entry->idx = idx;
        ProfileList.push_back(std::move(entry));
        return *ProfileList.back();
    }

    TXmlDocPool pool{5};
    std::vector<TDecodeNote> notes;
    TDecoderLibraries libraries{subFolder(QStringLiteral("ProfileProc_1")), &pool,
                                [this](TDecodeNote note) { notes.push_back(note); }};
};
