// The search window over the main grid and the filter result grid: typed texts, both
// directions, the end messages, F3, the history file and the window's toggle buttons.
#include "filterwindowfixture.h"

#include "../support/scriptedmsgdialog.h"

#include <QComboBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

void typeSearch(const QString &text)
{
    QComboBox *combo = FltSearch_Form->Search_ComboBox;
    combo->setCurrentText(QString());
    QTest::keyClicks(combo, text);
}

QStringList historyFile()
{
    QFile file(TFltSearch_Form::HistoryFileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(FilterWindowTest, MainPanelSearchWalksForwardAndBackWithoutWrapping)
{
    load(kTenLines + "ERROR twelve\n");
    host.mainGrid->setRowCount(11);
    host.mainGrid->setCurrentRow(0);
    FltSearch_Form->ShowSearchWindow(host.mainGrid, LineRecords, nullptr, true);
    ASSERT_TRUE(FltSearch_Form->isVisible());
    EXPECT_EQ(FltSearch_Form->windowTitle(),
              QStringLiteral("[%1] Corvana64 - Search :: Main-Panel").arg(GetInstanceNo()));

    typeSearch(QStringLiteral("error"));
    QTest::mouseClick(FltSearch_Form->Search_Button, Qt::LeftButton);
    EXPECT_EQ(host.mainGrid->currentRow(), 1);
    QTest::keyClick(FltSearch_Form, Qt::Key_F3);
    EXPECT_EQ(host.mainGrid->currentRow(), 5);
    QTest::keyClick(FltSearch_Form, Qt::Key_F3);
    QTest::keyClick(FltSearch_Form, Qt::Key_F3);
    EXPECT_EQ(host.mainGrid->currentRow(), 10); // "ERROR": letters compared without case

    {
        ScriptedMsgDialog dialog;
        dialog.answer(1);
        QTest::keyClick(FltSearch_Form, Qt::Key_F3);
        ASSERT_EQ(dialog.questions().size(), 1u);
        EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral(">>> end of data reached <<<"));
        EXPECT_EQ(host.mainGrid->currentRow(), 10);
    }

    QTest::mouseClick(FltSearch_Form->Bkwd_RB, Qt::LeftButton);
    QTest::mouseClick(FltSearch_Form->Case_CB, Qt::LeftButton);
    ASSERT_TRUE(FltSearch_Form->Case_CB->isChecked());
    QTest::keyClick(FltSearch_Form, Qt::Key_F3);
    EXPECT_EQ(host.mainGrid->currentRow(), 8); // case-sensitive: "ERROR" is not "error"

    host.mainGrid->setCurrentRow(1);
    {
        ScriptedMsgDialog dialog;
        dialog.answer(1);
        QTest::keyClick(FltSearch_Form, Qt::Key_F3);
        ASSERT_EQ(dialog.questions().size(), 1u);
        EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral(">>> begin of data reached <<<"));
    }
    // Backward from row 0: no scan and no message.
    host.mainGrid->setCurrentRow(0);
    ScriptedMsgDialog silent;
    QTest::keyClick(FltSearch_Form, Qt::Key_F3);
    EXPECT_EQ(FltSearch_Form->SearchPosition(), -1);
}

TEST_F(FilterWindowTest, SearchHistoryKeepsTenTextsNewestFirstInItsFile)
{
    load(kTenLines);
    host.mainGrid->setCurrentRow(0);
    FltSearch_Form->ShowSearchWindow(host.mainGrid, LineRecords, nullptr, true);
    ScriptedMsgDialog dialog;
    for (int k = 1; k <= 11; ++k)
        dialog.answer(1);
    for (int k = 1; k <= 11; ++k) {
        typeSearch(QStringLiteral("absent%1").arg(k));
        QTest::mouseClick(FltSearch_Form->Search_Button, Qt::LeftButton);
    }
    typeSearch(QStringLiteral("ABSENT5")); // held already in another case: nothing changes
    dialog.answer(1);
    QTest::mouseClick(FltSearch_Form->Search_Button, Qt::LeftButton);
    const QStringList stored = historyFile();
    ASSERT_EQ(stored.size(), 10);
    EXPECT_EQ(stored.front(), QStringLiteral("absent11"));
    EXPECT_EQ(stored.back(), QStringLiteral("absent2"));

    // Shown again: the list is the stored history, the text empty.
    FltSearch_Form->close();
    FltSearch_Form->ShowSearchWindow(host.mainGrid, LineRecords, nullptr, true);
    EXPECT_EQ(FltSearch_Form->Search_ComboBox->count(), 10);
    EXPECT_TRUE(FltSearch_Form->Search_ComboBox->currentText().isEmpty());
}

TEST_F(FilterWindowTest, ResultGridSearchOpensFromItsButtonAndSelectsRows)
{
    load(kTenLines);
    // Nothing listed: the button does not stay down and no window opens.
    QTest::mouseClick(FilterResult_Form->FltSerarch_TB, Qt::LeftButton);
    EXPECT_FALSE(FilterResult_Form->FltSerarch_TB->isChecked());
    EXPECT_FALSE(FltSearch_Form->isVisible());

    setSlot(1, "e");
    clickSlot(1);
    host.findDown = true;
    grid().setCurrentRow(0);
    QTest::mouseClick(FilterResult_Form->FltSerarch_TB, Qt::LeftButton);
    ASSERT_TRUE(FltSearch_Form->isVisible());
    EXPECT_FALSE(host.findDown);
    EXPECT_EQ(FltSearch_Form->windowTitle(),
              QStringLiteral("[%1] Corvana64 - Search :: Filter-Panel").arg(GetInstanceNo()));
    typeSearch(QStringLiteral("eight"));
    QTest::mouseClick(FltSearch_Form->Search_Button, Qt::LeftButton);
    ASSERT_GE(grid().currentRow(), 0);
    EXPECT_EQ(FilterResult[std::size_t(grid().currentRow())], 8u);
    EXPECT_NE(FilterResult_Form->FilterLine_Panel->text(), QStringLiteral("1 / %1").arg(FilterResult.size()));

    // Cancel closes the window and releases the buttons.
    QTest::mouseClick(FltSearch_Form->Cancel_Button, Qt::LeftButton);
    EXPECT_FALSE(FltSearch_Form->isVisible());
    EXPECT_FALSE(FilterResult_Form->FltSerarch_TB->isChecked());
}

TEST_F(FilterWindowTest, FindButtonOpensClosesAndRestoresTheMainPanelSearch)
{
    load(kTenLines);
    host.findDown = true;
    FilterResult_Form->FltSerarch_TB->setChecked(true);
    FltSearch_Form->Find_TBClick(true);
    ASSERT_TRUE(FltSearch_Form->isVisible());
    EXPECT_FALSE(FilterResult_Form->FltSerarch_TB->isChecked());

    // Released while minimised: restored, and the button stays down.
    FltSearch_Form->showMinimized();
    host.findDown = false;
    FltSearch_Form->Find_TBClick(false);
    EXPECT_TRUE(FltSearch_Form->isVisible());
    EXPECT_FALSE(FltSearch_Form->isMinimized());
    EXPECT_TRUE(host.findDown);

    FltSearch_Form->Find_TBClick(false);
    EXPECT_FALSE(FltSearch_Form->isVisible());
    EXPECT_FALSE(host.findDown); // closing releases the button

    // Without a log the button goes back up and nothing opens.
    TextList = nullptr;
    host.findDown = true;
    FltSearch_Form->Find_TBClick(true);
    EXPECT_FALSE(host.findDown);
    EXPECT_FALSE(FltSearch_Form->isVisible());
}
