#pragma once
// A real main window with its filter windows, shown offscreen, with the folders of instance 1 in
// a temporary folder of its own and the shared globals of the line store released after each test.
#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "corvana/frm_filelist.h"
#include "corvana/frm_multifile.h"
#include "sharedforms/frm_wait.h"
#include "corvana/instancepaths.h"
#include "corvana/main.h"
#include "corvana/setting.h"
#include "engine/mainsettings.h"
#include "filters/filterslots.h"
#include "filters/addstr.h"
#include "filters/frm_addlines.h"
#include "filters/frm_fltapply.h"
#include "filters/frm_fltlist.h"
#include "filters/frm_savefltconfig.h"
#include "filters/stropt.h"
#include "filters/frm_fltresult.h"
#include "filters/frm_search.h"
#include "platform/virtualgrid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *folder : {"cfg", "home", "prog", "logs"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toLocal8Bit());
        qputenv("HOME", dir.filePath("home").toLocal8Bit());
        InstanceNo = 1;
        const TInstancePaths paths =
            BuildInstancePaths(dir.filePath("cfg/Quarbeck/Corvana64/"), dir.filePath("prog/"), InstanceNo);
        ASSERT_TRUE(CreateInstanceFolders(paths, nullptr));
        ApplyInstancePaths(paths);
        LocaleFormat = QLocale::c();
        // Every main window here starts as the program does, with fresh id counters: the built-in
        // entries it makes take ids 0 and 1 whatever windows came before in this process.
        FltFileIdCounter = DecoderIdCounter = PreprocIdCounter = ResultViewerIdCounter = ProfileIdCounter = 0;
        wait = std::make_unique<TWait_Form>();
        Wait_Form = wait.get();
        fileList = std::make_unique<TFileList_Form>();
        FileList_Form = fileList.get();
        multiFile = std::make_unique<TMultiFile_Form>();
        MultiFile_Form = multiFile.get();
        form = std::make_unique<TMain_Form>(nullptr, QStringList{});
        Main_Form = form.get();
        // Made after the main window, as at program start.
        FilterResult_Form = new TFilterResult_Form;
        FltSearch_Form = new TFltSearch_Form;
        AddLines_Form = new TAddLines_Form;
        String_Form = new TString_Form;
        FilterApply_Form = new TFilterApply_Form;
        Addition_Form = new TAddition_Form;
        FltList_Form = new TFltList_Form;
        SaveFltConfig_Form = new TSaveFltConfig_Form;
        form->AttachFilterWindows();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        if (form)
            form->close();
        // The result window sits docked inside the main window: it goes first, as at the end
        // of the program.
        delete SaveFltConfig_Form.data();
        delete FltList_Form.data();
        delete Addition_Form.data();
        delete FilterApply_Form.data();
        delete String_Form.data();
        delete AddLines_Form.data();
        delete FltSearch_Form.data();
        delete FilterResult_Form.data();
        form.reset();
        multiFile.reset();
        fileList.reset();
        wait.reset();
        delete TextList;
        TextList = nullptr;
        LineRecords.clear();
        FilterResult.clear();
        SearchResult.clear();
        RecentFiles.clear();
        CurrentFileName.clear();
        MultiFileList.clear();
        for (TFilterConfig &slot : FilterSlots)
            InitFilterConfig(slot);
    }

    QString writeLog(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("logs/") + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    // Line i holds "error" when i % 10 == 3 and "warn" when i % 4 == 1.
    static QByteArray errorWarnLog(int lines)
    {
        QByteArray log;
        for (int i = 0; i < lines; ++i) {
            log += "line " + QByteArray::number(i);
            if (i % 10 == 3)
                log += " error";
            if (i % 4 == 1)
                log += " warn";
            log += '\n';
        }
        return log;
    }

    platform::VirtualGrid &grid() { return *form->Main_Grid; }

    // The wait window of a load takes the activation with it when it closes; a user clicks back.
    void focusGrid()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        grid().setFocus();
        ASSERT_TRUE(grid().hasFocus());
    }

    QTemporaryDir dir;
    std::unique_ptr<TWait_Form> wait;
    std::unique_ptr<TFileList_Form> fileList;
    std::unique_ptr<TMultiFile_Form> multiFile;
    std::unique_ptr<TMain_Form> form;
};

// The main window with the settings dialog made but not shown: a test opens it with the settings
// button and acts inside its modal loop.
class SettingsDialogFixture : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        settings = std::make_unique<TSetting_Form>();
        Setting_Form = settings.get();
    }
    void TearDown() override
    {
        settings.reset();
        Setting_Form = nullptr;
        MainWindowTest::TearDown();
    }
    // Opens the dialog with the settings button and runs Step inside its modal loop.
    void withDialog(const std::function<void()> &step)
    {
        bool ran = false;
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            if (!settings->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            ran = true;
            step();
            if (settings->isVisible())
                settings->reject();
        });
        timer->start();
        QTest::mouseClick(form->Setting_TB, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    std::unique_ptr<TSetting_Form> settings;
};
