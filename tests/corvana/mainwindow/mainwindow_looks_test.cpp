// The slot bar and the main window as they are drawn and as they follow the user: the buttons'
// places, fonts and state borders (sampled at the border and the face, never where a caption
// glyph can be), plain hints, the status bar and line editor after key moves, the grids after
// the UTF-8 toggle, the line editor on a line of many megabytes, and screenshots of the window.
#include "mainwindowfixture.h"

#include "components/CButton.h"
#include "components/LedLabel.h"
#include "engine/configlists.h"
#include "routines/formplacement.h"
#include "filters/fltconfigfile.h"
#include "filters/fr_filterstatus.h"
#include "scriptedmsgdialog.h"

#include <QClipboard>
#include <QHeaderView>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString screenshotDir()
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

class MainLooksTest : public MainWindowTest
{
protected:
    void open(int lines)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        form->OpenLogFile(writeLog("looks.log", errorWarnLog(lines)), false);
        ASSERT_EQ(grid().rowCount(), lines);
        for (int n = 1; n <= FilterSlotCount; ++n) {
            InitFilterConfig(FilterSlots[n]);
            ApplyDefaultFilterColors(FilterSlots[n], n);
        }
        focusGrid();
    }
    static void enable(int slot, const char *pattern)
    {
        FilterSlots[slot].sFilter = QString::fromLatin1(pattern);
        FilterSlots[slot].bEnabled = true;
    }
    TMyColorButton *slotButton(int n) { return form->Sel_CB[std::size_t(n - 1)]; }
    static void click(TMyColorButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3, 3)); }
    void saveScreenshot(const QString &name)
    {
        QCoreApplication::processEvents();
        const QString path = screenshotDir() + "/" + name + ".png";
        ASSERT_TRUE(form->grab().toImage().save(path)) << path.toStdString();
    }
    QString lineField() { return form->MainLine_Panel->text(); }
};

TEST_F(MainLooksTest, SlotBarStandsAsDesignedWithBoldSmallCaptions)
{
    struct Place
    {
        int slot, left;
    };
    for (const Place p : {Place{1, 54}, {5, 158}, {6, 190}, {10, 294}, {11, 326}, {15, 430}}) {
        SCOPED_TRACE(p.slot);
        TMyColorButton *b = slotButton(p.slot);
        EXPECT_EQ(b->geometry(), QRect(p.left, 3, 25, 16));
        EXPECT_TRUE(b->font().bold());
        EXPECT_EQ(b->font().pixelSize(), 9);
        EXPECT_EQ(b->ButtonMain()->bmBorderLineWidth(), 1);
    }
    TMyColorButton *flt = form->SearchResult_CB;
    EXPECT_EQ(flt->geometry(), QRect(5, 3, 35, 16));
    EXPECT_EQ(flt->Caption(), "Flt");
    EXPECT_EQ(flt->Hint(), "Filter Panel");
    EXPECT_TRUE(flt->font().bold());
    EXPECT_EQ(flt->font().pixelSize(), 11);
}

TEST_F(MainLooksTest, AllFiveDecoderButtonsLieInsideTheWindowAtItsDefaultSize)
{
    // A first start: no stored bounds, so the window has its default size.
    DecoderButtonsShown = 5;
    for (int k = 1; k <= DecoderButtonCount; ++k)
        DecoderButtons[k].bActive = true;
    form->UpdateDecoderButtons();
    QCoreApplication::processEvents();
    for (int k = 1; k <= DecoderButtonCount; ++k) {
        SCOPED_TRACE(k);
        TMyColorButton *button = form->Dec_CB[std::size_t(k - 1)];
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(button->Caption(), QStringLiteral("D%1").arg(k));
        const QRect placed(button->mapTo(form.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(form->rect().contains(placed)) << placed.right() << " of " << form->width();
        EXPECT_GE(button->width(), QFontMetrics(button->font()).horizontalAdvance(button->Caption()) + 4);
    }
    // Side by side, none over the next.
    for (int k = 1; k < DecoderButtonCount; ++k)
        EXPECT_LT(form->Dec_CB[std::size_t(k - 1)]->geometry().right(), form->Dec_CB[std::size_t(k)]->x()) << k;
    saveScreenshot("decoder_buttons_default_size");
    DecoderButtonsShown = 0;
    InitDecoderButtons();
}

TEST_F(MainLooksTest, SlotButtonsShowTheirStateInBorderAndFace)
{
    struct Case
    {
        const char *state;
        bool enabled, fixed, active;
        std::int32_t count;
        const char *pattern;
        platform::ColorRef face, border;
    };
    const Case cases[] = {
        {"applied", true, false, true, 5, "a", 0, 0x38DF00},
        {"frozen", true, true, true, 5, "a", 0, 0xFF0000},
        {"no hit", true, false, false, 0, "a", 0, 0x0000FF},
        {"disabled with pattern", false, false, false, 0, "a", 0xC0C0C0, 0x0000FF},
        {"no pattern", false, false, false, 0, "", 0xC0C0C0, 0x808080},
    };
    for (int k = 0; k < 5; ++k) {
        TFilterConfig &slot = FilterSlots[k + 1];
        ApplyDefaultFilterColors(slot, k + 1);
        slot.bEnabled = cases[k].enabled;
        slot.bFixed = cases[k].fixed;
        slot.bActive = cases[k].active;
        slot.iCount = cases[k].count;
        slot.sFilter = QString::fromLatin1(cases[k].pattern);
    }
    form->RefreshFilterButtons();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(cases[k].state);
        TMyColorButton *b = slotButton(k + 1);
        const QImage image = b->grab().toImage();
        const platform::ColorRef face = cases[k].face ? cases[k].face : FilterSlots[k + 1].BkgndColor;
        // The border is the outermost pixel ring; the face starts inside the one-pixel bevel,
        // left of where the centred two-digit caption begins.
        EXPECT_EQ(image.pixelColor(0, image.height() / 2), platform::toQColor(cases[k].border));
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2), platform::toQColor(cases[k].border));
        EXPECT_EQ(image.pixelColor(2, 2), platform::toQColor(face));
    }
}

TEST_F(MainLooksTest, HintsShowPatternsAsTyped)
{
    enable(4, "<b>x</b>");
    form->RefreshFilterButtons();
    TMyColorButton *b = slotButton(4);
    EXPECT_EQ(b->Hint(), "'<b>x</b>'");
    QTextDocument shown;
    shown.setHtml(b->toolTip());
    EXPECT_EQ(shown.toPlainText(), "'<b>x</b>'");
}

TEST_F(MainLooksTest, FilterPanelButtonDoesNotStayDownWithoutALog)
{
    ASSERT_EQ(TextList, nullptr);
    click(form->SearchResult_CB);
    EXPECT_FALSE(form->SearchResult_CB->ButtonSub()->bpDown());
}

TEST(FilterResultRowLook, MarkHidesTheSelectionFrame)
{
    TMainSettings settings;
    TFilterSlots noSlots{};
    const TFilterRowLook selected = FilterRowLook(settings, noSlots, {SlotMaskBit(1), false, true, false});
    EXPECT_TRUE(selected.RedFrame);
    const TFilterRowLook marked =
        FilterRowLook(settings, noSlots, {SlotMaskBit(1) | AreaMarkMaskBit, false, true, false});
    EXPECT_FALSE(marked.RedFrame);
    EXPECT_EQ(marked.Brush, 0x202020u);
    EXPECT_EQ(marked.Font, 0xFFFF00u);
}

TEST_F(MainLooksTest, ScreenshotsOfAppliedEmptyAndFrozenSlots)
{
    open(300);
    enable(1, "error");
    enable(2, "warn");
    enable(3, "nowhere");
    form->RefreshFilterButtons();
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    click(slotButton(1));
    click(slotButton(3)); // no hit: released with its message
    ASSERT_TRUE(slotButton(1)->ButtonSub()->bpDown());
    ASSERT_FALSE(slotButton(3)->ButtonSub()->bpDown());
    saveScreenshot("main_applied_and_empty_slots");
    const auto fltFace = [&] { return form->SearchResult_CB->grab().toImage().pixelColor(2, 2); };
    EXPECT_EQ(fltFace(), platform::toQColor(SearchResultButtonColor(false)));
    click(form->SearchResult_CB);
    ASSERT_TRUE(FilterSlots[1].bFixed);
    EXPECT_EQ(fltFace(), platform::toQColor(SearchResultButtonColor(true)));
    click(slotButton(2));
    saveScreenshot("main_frozen_slot");
    EXPECT_EQ(slotButton(1)->ButtonMain()->bmBorderLineColor(), 0xFF0000u);
}

// A configuration that disables slots whose captions had light colours in the one before: once
// it is read and the buttons refreshed, as OK of the configuration dialog does, every disabled
// slot's caption has the disabled colour on the disabled face, whatever the slot had before.
TEST_F(MainLooksTest, DisabledSlotsTakeTheDisabledCaptionColourAfterASwitchOfConfiguration)
{
    open(50);
    TFilterSlots before = FilterSlots, after = FilterSlots;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        before[n].sFilter = QStringLiteral("pattern %1").arg(n);
        before[n].bEnabled = true;
        before[n].BkgndColor = 0x404040;
        before[n].FontColor = n % 2 ? 0xC0C0C0 : 0xE0E0E0;
        after[n] = before[n];
        after[n].bEnabled = n % 3 == 0;
    }
    const QString first = dir.filePath(QStringLiteral("cfg/first.xml")), second = dir.filePath(QStringLiteral("cfg/second.xml"));
    ASSERT_TRUE(SaveFilterConfigXml(first, before));
    ASSERT_TRUE(SaveFilterConfigXml(second, after));
    ASSERT_TRUE(LoadFilterConfigXml(first, FilterSlots));
    form->RefreshFilterButtons();
    saveScreenshot("main_slots_before_switch");
    ASSERT_TRUE(LoadFilterConfigXml(second, FilterSlots));
    form->RefreshFilterButtons();
    saveScreenshot("main_slots_after_switch");
    for (int n = 1; n <= FilterSlotCount; ++n) {
        SCOPED_TRACE(n);
        const TCaptionSubCtrl &caption = *slotButton(n)->CaptionSub();
        const platform::ColorRef expected = after[n].bEnabled ? after[n].FontColor : DisabledSlotCaptionColor;
        EXPECT_EQ(caption.caColor(), expected);
        EXPECT_EQ(caption.caActionColor(), expected);
        EXPECT_EQ(caption.caClickColor(), expected);
        EXPECT_NE(slotButton(n)->ButtonMain()->bmBkgndColor(), expected) << "caption colour on its own face colour";
    }
}

TEST_F(MainLooksTest, StatusBarAndEditorFollowEveryKeyMove)
{
    open(500);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(form->Edit_Memo->isVisible());
    const auto expectRow = [&](int row) {
        EXPECT_EQ(grid().currentRow(), row);
        EXPECT_EQ(lineField(), QString("%1 / 500").arg(row + 1));
        EXPECT_EQ(form->Edit_Memo->toPlainText(), QString::fromUtf8(TextList->GetLine(row, 1)));
    };
    QTest::keyClick(&grid(), Qt::Key_End, Qt::ControlModifier);
    expectRow(499);
    QTest::keyClick(&grid(), Qt::Key_Home, Qt::ControlModifier);
    expectRow(0);
    QTest::keyClick(&grid(), Qt::Key_PageDown);
    const int page = grid().currentRow();
    ASSERT_GT(page, 1);
    expectRow(page);
    QTest::keyClick(&grid(), Qt::Key_Down);
    expectRow(page + 1);
    QTest::keyClick(&grid(), Qt::Key_PageUp);
    expectRow(std::max(0, page + 1 - grid().visibleRowCount()));
    QTest::keyClick(&grid(), Qt::Key_Up);
    EXPECT_EQ(lineField(), QString("%1 / 500").arg(grid().currentRow() + 1));
}

TEST_F(MainLooksTest, Utf8ToggleRepaintsBothGridsAtOnce)
{
    open(50);
    enable(1, "error");
    form->RefreshFilterButtons();
    click(slotButton(1));
    QCoreApplication::processEvents();
    int mainPaints = 0, resultPaints = 0;
    struct Counter : QObject
    {
        int &count;
        Counter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } mainCounter(mainPaints), resultCounter(resultPaints);
    grid().viewport()->installEventFilter(&mainCounter);
    FilterResult_Form->Filter_Grid->viewport()->installEventFilter(&resultCounter);
    form->Utf8_TB->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(TextList->Utf8Dec());
    EXPECT_GT(mainPaints, 0);
    EXPECT_GT(resultPaints, 0);
}

TEST(MainLineStatus, ThousandsFollowTheLocaleSeparatorWhateverItIs)
{
    const QLocale french(QLocale::French, QLocale::France);
    const QString text = LineStatusText(1234566, 2000000, french);
    const QString sep = french.groupSeparator();
    ASSERT_FALSE(sep.isEmpty());
    EXPECT_EQ(text, "1" + sep + "234" + sep + "567 / 2" + sep + "000" + sep + "000");
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(LineStatusText(1234566, 2000000, QLocale(QLocale::German)), "1.234.567 / 2.000.000");
    EXPECT_EQ(LineStatusText(-1, 0, QLocale(QLocale::German)), "0 / 0");
}

TEST_F(MainLooksTest, LineEditorTakesAHugeSingleLineCappedAndWhole)
{
    // A 50 MB line: the editor gets its first bytes, the status bar its whole length.
    const qsizetype size = 50 * 1024 * 1024;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
    form->OpenLogFile(writeLog("oneline.log", QByteArray(size, 'x') + "\n"), false);
    ASSERT_EQ(grid().rowCount(), 1);
    focusGrid();
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(form->Edit_Memo->isVisible());
    EXPECT_EQ(form->Edit_Memo->toPlainText().size(), EditMemoShownBytes);
    EXPECT_EQ(form->Len_Panel->text(), QString::number(size));
}

TEST(EditMemoText, CutsBeforeAMultiByteCharacter)
{
    const QByteArray umlauts = QByteArray("\xC3\xA4").repeated(EditMemoShownBytes); // twice the cap in bytes
    const QString shown = EditMemoText("x" + umlauts);
    EXPECT_LE(shown.toUtf8().size(), EditMemoShownBytes);
    EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(EditMemoText("short"), "short");
}

TEST_F(MainLooksTest, DataSizeLampLightsWhileALogIsShown)
{
    form->ShowLiveStatus(true);
    EXPECT_FALSE(form->SizeData_Led->LedOn());
    open(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->SizeData_Led->LedOn(); }, 3000));
    EXPECT_TRUE(form->FileSize_Panel->text().endsWith(" / " + QString::number(TextList->FileSize())));
}

TEST_F(MainLooksTest, RecountCountsAgainAndGivesTheGridItsLinesBack)
{
    open(200);
    enable(1, "error");
    form->RefreshFilterButtons();
    click(slotButton(1));
    ASSERT_EQ(FilterSlots[1].iCount, 20);
    FilterSlots[1].iCount = 3; // as if the lines had changed under the count
    grid().setCurrentRow(77);
    form->RecountFilterHits(0);
    EXPECT_EQ(FilterSlots[1].iCount, 20);
    EXPECT_EQ(grid().rowCount(), 200);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_FALSE(form->ViewEmpty);
}

TEST_F(MainLooksTest, CopyToSlotHandlersKeepTheRowAndRefreshTheButtons)
{
    open(100);
    using Handler = void (TMain_Form::*)();
    for (const Handler handler : {&TMain_Form::CopytoString11Click, &TMain_Form::CopytoString21Click,
                                  &TMain_Form::CopytoString31Click, &TMain_Form::CopytoString41Click,
                                  &TMain_Form::CopytoString51Click}) {
        grid().setCurrentRow(42);
        FilterSlots[6].BkgndColor = FilterSlots[6].BkgndColor == 0x123456 ? 0x654321 : 0x123456;
        enable(6, "line");
        (form.get()->*handler)();
        EXPECT_EQ(grid().currentRow(), 42);
        EXPECT_TRUE(grid().hasFocus());
        EXPECT_EQ(slotButton(6)->ButtonMain()->bmBkgndColor(), FilterSlots[6].BkgndColor);
    }
}

TEST_F(MainLooksTest, RecentFilesOkWithoutAChosenRowOpensNothing)
{
    const QString a = writeLog("a.log", "a\n");
    const QString b = writeLog("b.log", "b\n");
    RecentFiles = QStringList{a, b};
    QTimer::singleShot(0, [&] {
        fileList->List_VST->setFocus();
        fileList->OK_BitBtn->click();
    });
    form->FileList_TBClick();
    EXPECT_EQ(TextList, nullptr);
    EXPECT_EQ(RecentFiles, (QStringList{a, b}));
}

TEST_F(MainLooksTest, RecentFilesColumnsKeepTheirWidthsWithoutTheRegistry)
{
    RecentFiles = QStringList{writeLog("kept.log", "k\n")};
    QHeaderView *header = fileList->List_VST->header();
    header->resizeSection(0, 333);
    header->resizeSection(1, 222);
    // Nothing of the instance is stored: its registry key does not open.
    QFile::remove(dir.filePath("cfg/Quarbeck/Corvana64/registry.ini"));
    ASSERT_FALSE(InstanceRegKeyOpens());
    QList<int> shown;
    QTimer::singleShot(0, [&] {
        shown = {header->sectionSize(0), header->sectionSize(1)};
        fileList->reject();
    });
    form->FileList_TBClick();
    EXPECT_EQ(shown, (QList<int>{333, 222}));
}

TEST_F(MainLooksTest, SaveKeepsTheFolderForTheNextSave)
{
    QGuiApplication::clipboard()->setText("pasted one\npasted two\n");
    form->PasteFromClipboard();
    ASSERT_TRUE(form->Save_TB->isEnabled());
    const QString target = dir.filePath("logs/saved.log");
    QList<TFilePickRequest> asked;
    form->SetFilePicker([&](const TFilePickRequest &request) {
        asked << request;
        return QStringList{target};
    });
    IniSettings.LastSaveDir = dir.filePath("home") + "/";
    form->Save_TB->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].Folder, dir.filePath("home") + "/");
    EXPECT_TRUE(asked[0].SaveName.endsWith(".log"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().replace("\r\n", "\n"), "pasted one\npasted two\n");
    EXPECT_EQ(IniSettings.LastSaveDir, dir.filePath("logs") + "/");
}

TEST_F(MainLooksTest, FieldsHoldWhatTheyShow)
{
    const QFontMetrics status(form->Len_Panel->font());
    EXPECT_GE(form->Len_Panel->contentsRect().width(), status.horizontalAdvance("99999999"));
    const QFontMetrics result(FilterResult_Form->Len_Panel->font());
    EXPECT_GE(FilterResult_Form->Len_Panel->contentsRect().width(), result.horizontalAdvance("99999999"));
    // The status bar's fields fit the window side by side, the lamps not under the next one.
    QCoreApplication::processEvents();
    const auto *markLabel = form->findChild<QLabel *>("Mark_Label");
    ASSERT_NE(markLabel, nullptr);
    EXPECT_LT(form->FltStat_Panel->geometry().right(), markLabel->geometry().left());
    EXPECT_LE(form->DecStat_Panel->geometry().right(), form->MainStatus_Panel->width());

    RecentFiles = QStringList{writeLog("dated.log", "d\n")};
    QString date;
    int dateWidth = 0;
    QTimer::singleShot(0, [&] {
        QTreeWidget *list = fileList->List_VST;
        date = list->topLevelItem(0)->text(1);
        dateWidth = list->header()->sectionSize(1);
        fileList->reject();
    });
    form->FileList_TBClick();
    ASSERT_FALSE(date.isEmpty());
    EXPECT_GE(dateWidth, QFontMetrics(fileList->List_VST->font()).horizontalAdvance(date));
}

TEST_F(MainLooksTest, ToolButtonsShowThemePicturesAndToolsTheirCaptions)
{
    for (QToolButton *b : {form->Open_TB, form->Save_TB, form->Find_TB, form->Exit_TB}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_FALSE(b->text().isEmpty()); // the fallback, should the theme lose the picture
    }
    EXPECT_TRUE(form->Tool_TB1->icon().isNull());
    EXPECT_EQ(form->Tool_TB1->text(), "T1");
}

TEST_F(MainLooksTest, ResultWindowDragsOutOfItsDockPlaceAndBackIn)
{
    TFilterResult_Form &result = *FilterResult_Form;
    ASSERT_TRUE(result.IsDocked());
    QWidget *handle = result.FilterTop_Panel;
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
        const QPointF local = handle->mapFromGlobal(global);
        QMouseEvent event(type, local, local, QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    // Grabbed between the left and right button groups of the toolbar.
    const QPoint start = handle->mapToGlobal(QPoint((result.PlusLines_TB->geometry().right() + result.Help_TB->x()) / 2, 14));
    const QPoint away = form->mapToGlobal(QPoint(form->width() + 300, 40));
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(40, 40), Qt::LeftButton);
    ASSERT_FALSE(result.IsDocked());
    EXPECT_FALSE(form->FltResult_TB->isEnabled());
    send(QEvent::MouseMove, away, Qt::LeftButton);
    EXPECT_EQ(result.frameGeometry().topLeft(), away - QPoint(8, 8));
    send(QEvent::MouseButtonRelease, away, Qt::NoButton);
    EXPECT_FALSE(result.IsDocked()); // let go beside the main window: it floats there
    EXPECT_FALSE(result.Dock_TB->isChecked());

    // Dragged by its toolbar and dropped onto the main window, it docks again.
    const QPoint grab = handle->mapToGlobal(QPoint(handle->width() / 2, 14));
    const QPoint over = form->mapToGlobal(form->rect().center());
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, over, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, over, Qt::NoButton);
    EXPECT_TRUE(result.IsDocked());
    EXPECT_TRUE(result.Dock_TB->isChecked());
    EXPECT_TRUE(form->FltResult_TB->isEnabled());
}

} // namespace
