// The file pre-processing window with the sample data processor: real clicks on its buttons.
#include "engine/configlists.h"
#include "engine/mainsettings.h"
#include "modaldialogs.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_preprocset.h"
#include "plugins/frm_filepreproc.h"
#include "plugins/frm_preprocset.h"
#include "scriptedmsgdialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class FilePreProcFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        IniSettings = TMainSettings();
        AddNonePreprocEntry();
        auto entry = std::make_unique<TPreprocEntry>();
        entry->idx = 2;
        entry->sName = QStringLiteral("capitals");
        entry->sDllFn = QStringLiteral(CORVANA_SAMPLE_PROCESSOR);
        entry->sAddInfo = QStringLiteral("turns the log into capitals");
        PreprocList.push_back(std::move(entry));
        TempFolder = dir.path() + QStringLiteral("/");
        log = dir.filePath(QStringLiteral("day.log"));
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("rx frame=0a\nidle\n");
        form.OpenLog = [this](const QString &name) { opened.push_back(name); };
    }
    void TearDown() override
    {
        form.close();
        delete PreProcSet_Form.data();
        FreePreprocList();
    }
    void shot(const char *name)
    {
        const QString path = QStringLiteral(CORVANA_SCREENSHOT_DIR "/") + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(form.grab().toImage().save(path));
    }

    QTemporaryDir dir;
    QString log;
    std::vector<QString> opened;
    TFilePreProc_Form form;
};

TEST_F(FilePreProcFormTest, StartRunsTheRememberedProcessorAndOpensItsOutput)
{
    IniSettings.PreProc.LastFile = log;
    IniSettings.PreProc.LastIdx = 2;
    form.show();
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("Corvana - File Pre-Processing")));
    EXPECT_EQ(form.File_Edit->text(), log);
    EXPECT_EQ(form.PreProcessor_Frame1->LabelText(), QStringLiteral("capitals"));
    const QString info = form.Info_Memo->toPlainText();
    EXPECT_TRUE(info.contains(QStringLiteral("DLL: ") + QFileInfo(QStringLiteral(CORVANA_SAMPLE_PROCESSOR)).fileName()));
    EXPECT_TRUE(info.contains(QStringLiteral("Info: turns the log into capitals")));
    // Cancel 8 pixels from the right edge, Start 4 pixels left of it.
    EXPECT_EQ(form.Cancel_BitBtn->geometry().right() + 1, form.Bottom_Panel->width() - 8);
    EXPECT_EQ(form.OK_BitBtn->geometry().right() + 1, form.Cancel_BitBtn->x() - 4);
    shot("filepreproc.png");

    QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], TempFolder + QStringLiteral("day.log.out"));
    QFile out(opened[0]);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("RX FRAME=0A\nIDLE\n"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(IniSettings.PreProc.LastIdx, 2);
}

TEST_F(FilePreProcFormTest, WithoutAProcessorOrAFileTheWindowStaysOpenAndSaysWhy)
{
    IniSettings.PreProc.LastFile = dir.filePath(QStringLiteral("deleted.log"));
    form.show();
    EXPECT_TRUE(form.File_Edit->text().isEmpty()); // the remembered file is gone
    EXPECT_TRUE(IniSettings.PreProc.LastFile.isEmpty());
    EXPECT_EQ(form.PreProcessor_Frame1->LabelText(), QStringLiteral("none"));
    EXPECT_TRUE(form.Info_Memo->toPlainText().isEmpty());

    ScriptedMsgDialog dialog;
    dialog.answer(1).answer(1);
    QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
    form.File_Edit->setText(log);
    QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
    ASSERT_EQ(dialog.questions().size(), 2u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("No Log-File selected !"));
    EXPECT_EQ(dialog.questions()[1].Text, QStringLiteral("No Pre-Processor selected !"));
    EXPECT_EQ(dialog.questions()[1].Title, QStringLiteral("Corvana"));
    EXPECT_EQ(dialog.questions()[1].DlgType, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(opened.empty());
}

TEST_F(FilePreProcFormTest, TheUserPicksTheProcessorThroughTheFramesChooserAndItIsRemembered)
{
    IniSettings.PreProc.LastFile = log;
    form.show();
    ASSERT_EQ(form.PreProcessor_Frame1->LabelText(), QStringLiteral("none"));
    ASSERT_TRUE(form.PreProcessor_Frame1->Button->isEnabled());
    WhenModalShows<TPreProcSet_Form>([](TPreProcSet_Form &chooser) {
        QTreeWidget *tree = chooser.ListFrame->Tree;
        const QList<QTreeWidgetItem *> rows = tree->findItems(QStringLiteral("capitals"), Qt::MatchExactly, 1);
        ASSERT_EQ(rows.size(), 1);
        tree->scrollToItem(rows[0]);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(rows[0]).center());
        QTest::mouseClick(chooser.OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form.PreProcessor_Frame1->Button, Qt::LeftButton);
    EXPECT_EQ(form.PreProcessor_Frame1->LabelText(), QStringLiteral("capitals"));
    EXPECT_TRUE(form.Info_Memo->toPlainText().contains(QStringLiteral("Info: turns the log into capitals")));
    ASSERT_NE(form.ChosenProcessor(), nullptr);
    EXPECT_EQ(form.ChosenProcessor()->idx, 2);

    QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(IniSettings.PreProc.LastIdx, 2);
}

TEST_F(FilePreProcFormTest, AnOutputFileThatWasNeverWrittenIsReportedAndNotOpened)
{
    const QString missing = dir.filePath(QStringLiteral("missing.log"));
    QFile file(missing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    IniSettings.PreProc.LastFile = missing;
    IniSettings.PreProc.LastIdx = 2;
    form.show();
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("Data-Processor output-file does not exist!"));
    EXPECT_EQ(dialog.questions()[0].DlgType, 2);
    EXPECT_TRUE(opened.empty());
}

// A remembered processor that cannot be used says why: its library could not be loaded, or its id
// names no usable processor; it never reads as if nothing had been chosen.
TEST_F(FilePreProcFormTest, ARememberedProcessorThatCannotBeUsedSaysWhy)
{
    struct Case
    {
        std::int32_t idx;
        QString library;
        const char *shown;
        const char *text;
    } cases[] = {
        {5, dir.filePath(QStringLiteral("gone/capitals.so")), "away", "Data-Processor library could not be loaded!"},
        {6, QStringLiteral("corv_sample_processor.so"), "bare", "Data-Processor library could not be loaded!"},
        {0, QStringLiteral(CORVANA_SAMPLE_PROCESSOR), "numbered 0", "No Pre-Processor selected !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        PreprocList.push_back(std::make_unique<TPreprocEntry>(
            TPreprocEntry{c.idx, QString::fromLatin1(c.shown), c.library, {}, {}, {}}));
        IniSettings.PreProc.LastFile = log;
        IniSettings.PreProc.LastIdx = c.idx;
        form.show();
        EXPECT_EQ(form.PreProcessor_Frame1->LabelText(), QString::fromLatin1(c.shown));
        ScriptedMsgDialog dialog;
        dialog.answer(1);
        QTest::mouseClick(form.OK_BitBtn, Qt::LeftButton);
        ASSERT_EQ(dialog.questions().size(), 1u);
        EXPECT_EQ(dialog.questions()[0].Text, QString::fromLatin1(c.text));
        EXPECT_TRUE(opened.empty());
        form.close();
    }
}

} // namespace
