// The main window's configuration lists and filter configuration file across a start, a close
// and the next start, and a filter configuration that cannot be written.
#include "mainwindowfixture.h"

#include "engine/configlists.h"
#include "filters/fltconfigfile.h"
#include "scriptedmsgdialog.h"

namespace {

QString configFile(const QString &name)
{
    return ConfigFolder + name;
}

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST_F(MainWindowTest, FirstStartHasTheBuiltInListsAndOneStoredConfiguration)
{
    ASSERT_EQ(ResultViewerList.size(), 2u);
    EXPECT_EQ(ResultViewerList[0]->sName, QStringLiteral("none"));
    EXPECT_EQ(ResultViewerList[1]->sName, QStringLiteral("Corvana Result-Viewer"));
    ASSERT_EQ(DecoderList.size(), 1u);
    EXPECT_EQ(DecoderList[0]->idx, -1);
    ASSERT_EQ(PreprocList.size(), 1u);
    EXPECT_EQ(FindPreprocById(-1), PreprocList[0].get());
    ASSERT_EQ(ProfileList.size(), 1u);
    EXPECT_EQ(ProfileList[0]->sName, QStringLiteral("none"));
    EXPECT_EQ(DecoderButtonsShown, 0);

    // The first show made the first stored configuration and wrote the slots into it.
    ASSERT_EQ(FltFileList.size(), 1u);
    const TFltFileListEntry &first = *FltFileList[0];
    EXPECT_EQ(first.sName, QStringLiteral("Flt_Conf_%1").arg(first.idx));
    EXPECT_EQ(first.sFn, configFile(QStringLiteral("fltconfig_%1.xml").arg(first.idx)));
    EXPECT_EQ(IniSettings.FilterFn, first.sFn);
    EXPECT_TRUE(QFileInfo(first.sFn).isFile());
    for (const char *name : {"decoder.xml", "preproc.xml", "decoder_profile.xml", "decoderbtn.xml", "resultviewer.xml"})
        EXPECT_FALSE(QFile::exists(configFile(QString::fromUtf8(name)))) << name;
}

TEST_F(MainWindowTest, SlotsAndStoredConfigurationsComeBackAfterARestart)
{
    FilterSlots[3].sFilter = QStringLiteral("WARN");
    FilterSlots[3].bEnabled = true;
    form->SaveFilterConfiguration();
    TFltFileListEntry *added = AddFilterFileEntry(ConfigFolder);
    ASSERT_TRUE(added);
    added->sInfo = QStringLiteral("second");
    ASSERT_TRUE(QFile::remove(added->sFn)); // the entry outlives its file
    const QString filterFn = IniSettings.FilterFn;
    const std::size_t listed = FltFileList.size();
    form->close();
    ASSERT_TRUE(QFileInfo(FltListXmlFile).isFile());
    EXPECT_TRUE(FltFileList.empty());

    for (TFilterConfig &slot : FilterSlots)
        InitFilterConfig(slot);
    form.reset();
    form = std::make_unique<TMain_Form>(nullptr, QStringList{});
    Main_Form = form.get();
    EXPECT_EQ(IniSettings.FilterFn, filterFn);
    EXPECT_EQ(FilterSlots[3].sFilter, QStringLiteral("WARN"));
    EXPECT_TRUE(FilterSlots[3].bEnabled);
    // The second entry's file was never written: it stays listed for the day it comes back.
    ASSERT_EQ(FltFileList.size(), listed);
    EXPECT_EQ(FltFileList.back()->sInfo, QStringLiteral("second"));
    EXPECT_FALSE(IsFilterFileAvailable(*FltFileList.back()));
    EXPECT_GT(FltFileIdCounter, FltFileList.back()->idx);
}

TEST_F(MainWindowTest, AListCutShortIsToldAtStartAndNoConfigurationIsWrittenOver)
{
    // The user's own configuration 0, and configuration 3 in use.
    TFilterSlots mine, inUse;
    mine[1].sFilter = QStringLiteral("MINE");
    inUse[1].sFilter = QStringLiteral("IN USE");
    ASSERT_TRUE(SaveFilterConfigXml(configFile("fltconfig_0.xml"), mine));
    ASSERT_TRUE(SaveFilterConfigXml(configFile("fltconfig_3.xml"), inUse));
    IniSettings.FilterFn = configFile("fltconfig_3.xml");
    form->close();
    form.reset();
    const QByteArray cut = "<?xml version=\"1.0\"?>\n<filter_file>\n  <filter_file_entry>\n    <sName>Mi";
    QFile list(FltListXmlFile);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(cut);
    list.close();
    const QFile own(configFile("fltconfig_0.xml"));
    const QByteArray ownBefore = contents(own.fileName());
    ASSERT_FALSE(ownBefore.isEmpty());

    ScriptedMsgDialog dialog;
    dialog.answer(1);
    form = std::make_unique<TMain_Form>(nullptr, QStringList{});
    Main_Form = form.get();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_TRUE(dialog.questions()[0].Text.startsWith(QStringLiteral("could not read ") + FltListXmlFile + ":\r\n"))
        << dialog.questions()[0].Text.toStdString();
    EXPECT_EQ(IniSettings.FilterFn, configFile("fltconfig_3.xml"));
    EXPECT_EQ(FilterSlots[1].sFilter, QStringLiteral("IN USE"));
    EXPECT_EQ(contents(own.fileName()), ownBefore);
    // The end does not write over the list either, and says so.
    dialog.answer(1);
    form->close();
    ASSERT_EQ(dialog.questions().size(), 2u);
    EXPECT_TRUE(dialog.questions()[1].Text.startsWith(QStringLiteral("could not save ") + FltListXmlFile))
        << dialog.questions()[1].Text.toStdString();
    EXPECT_EQ(contents(list.fileName()), cut);
    EXPECT_EQ(contents(own.fileName()), ownBefore);
}

TEST_F(MainWindowTest, FilterConfigurationThatCannotBeWrittenIsReported)
{
    IniSettings.FilterFn = dir.filePath(QStringLiteral("missing/fltconfig_1.xml"));
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    form->SaveFilterConfiguration();
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_TRUE(dialog.questions()[0].Text.startsWith(QStringLiteral("could not save ") + IniSettings.FilterFn))
        << dialog.questions()[0].Text.toStdString();
    EXPECT_FALSE(QFile::exists(IniSettings.FilterFn));
}

} // namespace
