// The filter configuration dialog with its stored configurations, on real files in a temporary
// configuration folder, driven by mouse and keys: OK and Cancel, loading another configuration,
// a new one, Reset, and the list's choosing, editing and deleting.
#include "../support/modaldialogs.h"
#include "../support/screenshot.h"

#include "../support/scriptedmsgdialog.h"
#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "engine/idcounters.h"
#include "engine/mainsettings.h"
#include "filters/addstr.h"
#include "filters/filterslots.h"
#include "filters/fltconfigfile.h"
#include "filters/fltlistmodel.h"
#include "filters/fr_setfilter.h"
#include "filters/frm_fltlist.h"
#include "filters/frm_savefltconfig.h"
#include "filters/stropt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class FilterConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdg")).toUtf8());
        InstanceNo = 1;
        ConfigFolder = dir.path() + QLatin1Char('/');
        FltListXmlFile = ConfigFolder + QStringLiteral("fltlist.xml");
        IniSettings = TMainSettings {};
        FreeFilterFileList();
        FltFileIdCounter = 1;
        resetSlots(FilterSlots);
        String_Form = new TString_Form;
        Addition_Form = new TAddition_Form;
        FltList_Form = new TFltList_Form;
        SaveFltConfig_Form = new TSaveFltConfig_Form;
    }
    void TearDown() override
    {
        delete SaveFltConfig_Form.data();
        delete FltList_Form.data();
        delete Addition_Form.data();
        delete String_Form.data();
        FreeFilterFileList();
        resetSlots(FilterSlots);
    }

    static void resetSlots(TFilterSlots &state)
    {
        for (int n = 1; n <= FilterSlotCount; ++n) {
            InitFilterConfig(state[n]);
            ApplyDefaultFilterColors(state[n], n);
        }
    }
    // A stored configuration with its file, whose slot 1 holds Pattern.
    TFltFileListEntry &store(const QString &name, const QString &pattern, const QString &info = {})
    {
        TFltFileListEntry *added = AddFilterFileEntry(ConfigFolder);
        if (!added)
            throw std::runtime_error("no filter configuration file could be made");
        TFltFileListEntry &entry = *added;
        entry.sName = name;
        entry.sInfo = info;
        TFilterSlots state;
        resetSlots(state);
        state[1].sFilter = pattern;
        state[1].bEnabled = true;
        EXPECT_TRUE(SaveFilterConfigXml(entry.sFn, state));
        return entry;
    }
    static TFilterSlots readFile(const QString &fileName)
    {
        TFilterSlots state;
        resetSlots(state);
        EXPECT_TRUE(LoadFilterConfigXml(fileName, state));
        return state;
    }
    // Shows the configuration dialog; Action works it and closes it.
    int runDialog(std::function<void(TString_Form &)> Action)
    {
        WhenModalShows<TString_Form>(std::move(Action));
        return String_Form->exec();
    }
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void clickTab(QTabWidget *pages, int index)
    {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    }
    static void clickRow(QTreeView *view, int row)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center());
    }

    QTemporaryDir dir;
};

} // namespace

// The rows show the state; OK writes them into FilterSlots and the file in use, and a slot
// without a pattern is stored disabled.
TEST_F(FilterConfigTest, OkStoresTheRowsIntoTheSlotsAndTheFile)
{
    TFltFileListEntry &inUse = store(QStringLiteral("Daily"), QStringLiteral("error"));
    IniSettings.FilterFn = inUse.sFn;
    FilterSlots = readFile(inUse.sFn);
    FilterSlots[2].bEnabled = true; // no pattern
    const int result = runDialog([](TString_Form &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("[1] Filter Configuration <fltconfig_1.xml>"));
        EXPECT_EQ(form.Name_Edit->text(), QStringLiteral("Daily"));
        EXPECT_EQ(form.FilterSetFrame(1)->Str_Edit->text(), QStringLiteral("error"));
        EXPECT_EQ(form.FilterSetFrame(12)->Filter_GB->title(), QStringLiteral("12"));
        clickTab(form.PageControl1, 1);
        TFilter_Frame &seven = *form.FilterSetFrame(7);
        ASSERT_TRUE(seven.isVisible());
        QTest::mouseClick(seven.Str_Edit, Qt::LeftButton);
        QTest::keyClicks(seven.Str_Edit, QStringLiteral("timeout"));
        click(seven.Enable_CB);
        clickTab(form.PageControl1, 0);
        SaveScreenshot(form, QStringLiteral("filter_configuration"));
        click(form.OK_Button);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(FilterSlots[7].sFilter, QStringLiteral("timeout"));
    EXPECT_TRUE(FilterSlots[7].bEnabled);
    EXPECT_FALSE(FilterSlots[2].bEnabled);
    const TFilterSlots onDisk = readFile(inUse.sFn);
    for (int n = 1; n <= FilterSlotCount; ++n)
        EXPECT_TRUE(SameFilterConfig(onDisk[n], FilterSlots[n])) << n;
}

TEST_F(FilterConfigTest, CancelDropsTheRowsEdits)
{
    IniSettings.FilterFn = store(QStringLiteral("A"), QStringLiteral("error")).sFn;
    FilterSlots = readFile(IniSettings.FilterFn);
    runDialog([](TString_Form &form) {
        QTest::keyClicks(form.FilterSetFrame(1)->Str_Edit, QStringLiteral("xyz"));
        click(form.Cancel_Button);
    });
    EXPECT_EQ(FilterSlots[1].sFilter, QStringLiteral("error"));
    EXPECT_EQ(readFile(IniSettings.FilterFn)[1].sFilter, QStringLiteral("error"));
}

// Loading another configuration from the list changes the state at once: Cancel keeps them.
TEST_F(FilterConfigTest, OpenLoadsTheChosenConfigurationAtOnce)
{
    IniSettings.FilterFn = store(QStringLiteral("First"), QStringLiteral("error")).sFn;
    const QString second = store(QStringLiteral("Second"), QStringLiteral("warn"), QStringLiteral("the warnings")).sFn;
    FilterSlots = readFile(IniSettings.FilterFn);
    runDialog([](TString_Form &form) {
        WhenModalShows<TFltList_Form>([](TFltList_Form &list) {
            ASSERT_EQ(list.Model->rowCount(), 2);
            clickRow(list.FltList_VST, 1);
            EXPECT_EQ(list.Info_Memo->toPlainText(), QStringLiteral("the warnings"));
            click(list.OK_BitBtn);
        });
        click(form.Open_TB);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("[1] Filter Configuration <fltconfig_2.xml>"));
        EXPECT_EQ(form.Name_Edit->text(), QStringLiteral("Second"));
        EXPECT_EQ(form.FilterSetFrame(1)->Str_Edit->text(), QStringLiteral("warn"));
        click(form.Cancel_Button);
    });
    EXPECT_EQ(IniSettings.FilterFn, second);
    EXPECT_EQ(FilterSlots[1].sFilter, QStringLiteral("warn"));
}

// "New": the name and information typed for the current configuration are stored with it, then
// an empty configuration with the next number is made, listed and written.
TEST_F(FilterConfigTest, NewStoresTheTypedNameAndStartsAnEmptyConfiguration)
{
    TFltFileListEntry &current = store(QStringLiteral("Flt_Conf_1"), QStringLiteral("error"));
    IniSettings.FilterFn = current.sFn;
    const QString firstFile = current.sFn;
    FilterSlots = readFile(firstFile);
    FltFileIdCounter = 10;
    runDialog([](TString_Form &form) {
        QTest::keyClicks(form.FilterSetFrame(3)->Str_Edit, QStringLiteral("disk"));
        WhenModalShows<TSaveFltConfig_Form>([](TSaveFltConfig_Form &save) {
            EXPECT_EQ(save.Name_Edit->text(), QStringLiteral("Flt_Conf_1"));
            EXPECT_TRUE(save.File_Label->text().endsWith(QStringLiteral("fltconfig_1.xml")));
            save.Name_Edit->clear();
            QTest::keyClicks(save.Name_Edit, QStringLiteral("Mine"));
            QTest::keyClicks(save.Info_Memo, QStringLiteral("kept for later"));
            click(save.OK_BitBtn);
        });
        click(form.Save_TB);
        EXPECT_EQ(form.Name_Edit->text(), QStringLiteral("Flt_Conf_10"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("[1] Filter Configuration <fltconfig_10.xml>"));
        EXPECT_TRUE(form.FilterSetFrame(1)->Str_Edit->text().isEmpty());
        click(form.Cancel_Button);
    });
    EXPECT_EQ(IniSettings.FilterFn, ConfigFolder + QStringLiteral("fltconfig_10.xml"));
    EXPECT_TRUE(QFileInfo::exists(IniSettings.FilterFn));
    EXPECT_TRUE(readFile(IniSettings.FilterFn)[1].sFilter.isEmpty());
    const TFilterSlots first = readFile(firstFile);
    EXPECT_EQ(first[1].sFilter, QStringLiteral("error"));
    EXPECT_EQ(first[3].sFilter, QStringLiteral("disk"));
    // The list file on disk holds the typed name and information and the new entry.
    FreeFilterFileList();
    ASSERT_TRUE(LoadFilterFileList(FltListXmlFile));
    ASSERT_EQ(FltFileList.size(), 2u);
    EXPECT_EQ(FltFileList[0]->sName, QStringLiteral("Mine"));
    EXPECT_EQ(FltFileList[0]->sInfo, QStringLiteral("kept for later"));
    EXPECT_EQ(FltFileList[1]->idx, 10);
    EXPECT_EQ(FltFileList[1]->sName, QStringLiteral("Flt_Conf_10"));
}

TEST_F(FilterConfigTest, CancelInTheSaveWindowAbandonsNew)
{
    IniSettings.FilterFn = store(QStringLiteral("A"), QStringLiteral("error")).sFn;
    const QString inUse = IniSettings.FilterFn;
    FilterSlots = readFile(inUse);
    runDialog([](TString_Form &form) {
        WhenModalShows<TSaveFltConfig_Form>([](TSaveFltConfig_Form &save) {
            QTest::keyClicks(save.Name_Edit, QStringLiteral("x"));
            QTest::keyClicks(save.Info_Memo, QStringLiteral("the nightly run"));
            SaveScreenshot(save, QStringLiteral("save_filter_config"));
            click(save.Cancel_BitBtn);
        });
        click(form.Save_TB);
        EXPECT_EQ(form.FilterSetFrame(1)->Str_Edit->text(), QStringLiteral("error"));
        click(form.Cancel_Button);
    });
    EXPECT_EQ(IniSettings.FilterFn, inUse);
    EXPECT_EQ(FltFileList.size(), 1u);
    EXPECT_EQ(FltFileList[0]->sName, QStringLiteral("A"));
    EXPECT_EQ(FilterSlots[1].sFilter, QStringLiteral("error"));
    EXPECT_FALSE(QFileInfo::exists(FltListXmlFile));
}

TEST_F(FilterConfigTest, SaveWindowRefusesAnEmptyName)
{
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    WhenModalShows<TSaveFltConfig_Form>([](TSaveFltConfig_Form &save) {
        save.Name_Edit->clear();
        click(save.OK_BitBtn);
        EXPECT_TRUE(save.isVisible());
        QTest::keyClicks(save.Name_Edit, QStringLiteral("n"));
        click(save.OK_BitBtn);
    });
    EXPECT_EQ(SaveFltConfig_Form->exec(), QDialog::Accepted);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("No name has been defined!"));
}

// Reset asks first; the state are reset at once, while the file keeps the old definitions.
TEST_F(FilterConfigTest, SaveWindowAsksBeforeANumberNamesAnExistingFile)
{
    const QString taken = ConfigFolder + QStringLiteral("fltconfig_7.xml");
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's");
    file.close();
    const struct
    {
        int number;
        std::vector<std::int32_t> answers; // Yes is 1, Cancel 2
        bool accepted;
        std::size_t asked;
    } cases[] = {
        {7, {2, 1}, true, 2}, // Cancel keeps the window open; Yes then saves
        {8, {}, true, 0},     // a free number asks nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        ScriptedMsgDialog dialog;
        for (std::int32_t answer : c.answers)
            dialog.answer(answer);
        WhenModalShows<TSaveFltConfig_Form>([&c](TSaveFltConfig_Form &save) {
            save.Name_Edit->setText(QStringLiteral("n"));
            save.Idx_SpinEdit->setValue(c.number);
            for (std::size_t k = 0; k < std::max<std::size_t>(1, c.answers.size()); ++k) {
                if (save.isVisible())
                    click(save.OK_BitBtn);
            }
        });
        EXPECT_EQ(SaveFltConfig_Form->exec() == QDialog::Accepted, c.accepted);
        ASSERT_EQ(dialog.questions().size(), c.asked);
        for (const MsgDialogQuestion &question : dialog.questions())
            EXPECT_EQ(question.Text, QStringLiteral("Filter-Configuration File already exists! Overwrite?"));
    }
    EXPECT_EQ(contents(taken), "the user's"); // the window only asks; its caller writes
}

TEST_F(FilterConfigTest, ResetAllAsksThenResetsTheSlots)
{
    IniSettings.FilterFn = store(QStringLiteral("A"), QStringLiteral("error")).sFn;
    FilterSlots = readFile(IniSettings.FilterFn);
    FilterSlots[4].BkgndColor = 0x123456;
    FilterSlots[4].aAddFilter[2].sFilter = QStringLiteral("more");
    FilterSlots[4].aAddFilter[2].bAct = false;
    ScriptedMsgDialog dialog;
    dialog.answer(2).answer(1);
    runDialog([](TString_Form &form) {
        click(form.Reset_TB);
        EXPECT_EQ(form.FilterSetFrame(1)->Str_Edit->text(), QStringLiteral("error"));
        click(form.Reset_TB);
        EXPECT_TRUE(form.FilterSetFrame(1)->Str_Edit->text().isEmpty());
        click(form.Cancel_Button);
    });
    ASSERT_EQ(dialog.questions().size(), 2u);
    EXPECT_EQ(dialog.questions()[0].Title, QStringLiteral("Corvana"));
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("All Filters will be resetted! Are you sure ?"));
    EXPECT_TRUE(FilterSlots[1].sFilter.isEmpty());
    EXPECT_FALSE(FilterSlots[1].bEnabled);
    EXPECT_EQ(FilterSlots[4].BkgndColor, DefaultFilterColors(4)->BkgndColor);
    EXPECT_TRUE(FilterSlots[4].aAddFilter[2].sFilter.isEmpty());
    EXPECT_FALSE(FilterSlots[4].aAddFilter[2].bAct);
    EXPECT_EQ(readFile(IniSettings.FilterFn)[1].sFilter, QStringLiteral("error"));
}

TEST_F(FilterConfigTest, AFailedWriteIsReportedInTheSystemsWords)
{
    IniSettings.FilterFn = dir.filePath(QStringLiteral("missing/fltconfig_1.xml"));
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    runDialog([](TString_Form &form) { click(form.OK_Button); });
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_TRUE(dialog.questions()[0].Text.startsWith(QStringLiteral("could not save ") + IniSettings.FilterFn))
        << dialog.questions()[0].Text.toStdString();
    EXPECT_GT(dialog.questions()[0].Text.size(), QStringLiteral("could not save :\r\n").size() + IniSettings.FilterFn.size());
}

// ---- The list of stored configurations ----

TEST_F(FilterConfigTest, ListShowsTheEntriesWithTheOneInUseGreenAndBold)
{
    store(QStringLiteral("One"), QStringLiteral("a"));
    IniSettings.FilterFn = store(QStringLiteral("Two"), QStringLiteral("b"), QStringLiteral("in use")).sFn;
    store(QStringLiteral("Three"), QStringLiteral("c"));
    WhenModalShows<TFltList_Form>([](TFltList_Form &list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("[1] Filter Config-Files"));
        EXPECT_EQ(list.size(), QSize(700, 300));
        const TFltListModel &model = *list.Model;
        ASSERT_EQ(model.rowCount(), 3);
        EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("2"));
        EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("Two"));
        EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("fltconfig_2.xml"));
        EXPECT_EQ(model.index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0x00, 0x80, 0x00));
        EXPECT_TRUE(model.index(1, 1).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(model.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0x00, 0x00, 0x80));
        EXPECT_FALSE(model.index(2, 1).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(list.FocusedRow(), 0);
        clickRow(list.FltList_VST, 1);
        EXPECT_EQ(list.Info_Memo->toPlainText(), QStringLiteral("in use"));
        SaveScreenshot(list, QStringLiteral("filter_config_list"));
        click(list.Cancel_BitBtn);
    });
    EXPECT_EQ(FltList_Form->exec(), QDialog::Rejected);
    EXPECT_EQ(FltList_Form->SelectedEntry(), nullptr);
}

TEST_F(FilterConfigTest, ListRefusesOkWithoutARow)
{
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    WhenModalShows<TFltList_Form>([](TFltList_Form &list) {
        click(list.OK_BitBtn);
        EXPECT_TRUE(list.isVisible());
        click(list.Cancel_BitBtn);
    });
    FltList_Form->exec();
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("select a Filter-Config"));
}

// An edit reaches the list file at once and leaves its row selected with the new name.
TEST_F(FilterConfigTest, EditingAnEntryKeepsItSelectedAndSavesTheList)
{
    for (const char *name : {"One", "Two", "Three", "Four", "Five"})
        store(QString::fromLatin1(name), QStringLiteral("p"));
    IniSettings.FilterFn = FltFileList[0]->sFn;
    WhenModalShows<TFltList_Form>([](TFltList_Form &list) {
        clickRow(list.FltList_VST, 2);
        WhenModalShows<TSaveFltConfig_Form>([](TSaveFltConfig_Form &save) {
            EXPECT_TRUE(save.EditMode);
            EXPECT_EQ(save.Name_Edit->text(), QStringLiteral("Three"));
            EXPECT_EQ(save.File_Panel->palette().color(QPalette::Window), QColor(0xEA, 0xEA, 0xEA));
            save.Name_Edit->selectAll();
            QTest::keyClicks(save.Name_Edit, QStringLiteral("Third"));
            QTest::keyClicks(save.Info_Memo, QStringLiteral("edited"));
            click(save.OK_BitBtn);
        });
        click(list.Edit_TB);
        EXPECT_EQ(list.FocusedRow(), 2);
        EXPECT_EQ(list.Model->index(2, 1).data().toString(), QStringLiteral("Third"));
        EXPECT_EQ(list.Info_Memo->toPlainText(), QStringLiteral("edited"));
        click(list.Cancel_BitBtn);
    });
    FltList_Form->exec();
    EXPECT_FALSE(SaveFltConfig_Form->EditMode);
    FreeFilterFileList();
    ASSERT_TRUE(LoadFilterFileList(FltListXmlFile));
    ASSERT_EQ(FltFileList.size(), 5u);
    EXPECT_EQ(FltFileList[2]->sName, QStringLiteral("Third"));
    EXPECT_EQ(FltFileList[2]->sInfo, QStringLiteral("edited"));

    // A new-configuration showing afterwards has the light file panel again.
    WhenModalShows<TSaveFltConfig_Form>([](TSaveFltConfig_Form &save) {
        EXPECT_EQ(save.File_Panel->palette().color(QPalette::Window), QColor(0xFF, 0xFC, 0xF0));
        click(save.Cancel_BitBtn);
    });
    SaveFltConfig_Form->exec();
}

// Delete removes exactly the chosen entry and only a file of the program's own naming inside
// the configuration folder; the configuration in use is refused.
TEST_F(FilterConfigTest, DeleteRemovesTheEntryAndOnlyItsOwnFile)
{
    QTemporaryDir elsewhere;
    const QString foreign = elsewhere.filePath(QStringLiteral("fltconfig_7.xml"));
    IniSettings.FilterFn = store(QStringLiteral("InUse"), QStringLiteral("a")).sFn;
    const QString own = store(QStringLiteral("Own"), QStringLiteral("b")).sFn;
    TFltFileListEntry &outside = store(QStringLiteral("Outside"), QStringLiteral("c"));
    ASSERT_TRUE(QFile::copy(outside.sFn, foreign));
    QFile::remove(outside.sFn);
    outside.sFn = foreign;
    ScriptedMsgDialog dialog;
    dialog.answer(1).answer(2).answer(1).answer(1);
    WhenModalShows<TFltList_Form>([](TFltList_Form &list) {
        clickRow(list.FltList_VST, 0);
        click(list.Del_TB); // in use: refused
        EXPECT_EQ(list.Model->rowCount(), 3);
        clickRow(list.FltList_VST, 1);
        click(list.Del_TB); // Cancel
        EXPECT_EQ(list.Model->rowCount(), 3);
        EXPECT_EQ(list.FocusedRow(), 1);
        click(list.Del_TB); // Yes
        EXPECT_EQ(list.Model->rowCount(), 2);
        EXPECT_EQ(list.FocusedRow(), 0);
        clickRow(list.FltList_VST, 1);
        click(list.Del_TB); // Yes: the entry goes, the file outside stays
        EXPECT_EQ(list.Model->rowCount(), 1);
        click(list.Cancel_BitBtn);
    });
    FltList_Form->exec();
    ASSERT_EQ(dialog.questions().size(), 4u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("The selected Filter-Config is in use and cannot be deleted!"));
    EXPECT_EQ(dialog.questions()[1].Title, QStringLiteral("Corvana"));
    EXPECT_EQ(dialog.questions()[1].Text, QStringLiteral("Delete Filter-Configuration - are you sure?"));
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(foreign));
    EXPECT_TRUE(QFileInfo::exists(IniSettings.FilterFn));
    ASSERT_EQ(FltFileList.size(), 1u);
    EXPECT_EQ(FltFileList[0]->sName, QStringLiteral("InUse"));
    FreeFilterFileList();
    ASSERT_TRUE(LoadFilterFileList(FltListXmlFile));
    EXPECT_EQ(FltFileList.size(), 1u);
}
