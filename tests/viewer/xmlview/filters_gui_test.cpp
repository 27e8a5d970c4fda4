// The filter bar, the definition dialog and the long-name picker of the XML view, driven by
// mouse and keys; and the viewer's colour button they are built of.
#include "viewer/CButton.h"
#include "viewer/xmlview/filter.h"
#include "viewer/xmlview/filterbar.h"
#include "viewer/xmlview/filtercontrol.h"
#include "viewer/xmlview/filtername.h"
#include "viewer/xmlview/fr_xmlview.h"

#include "components/OwnMsgDlg.h"

#include "screenshot.h"
#include "xmlfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace xmlview {
namespace {

using testing::XmlFiles;

TColor pixel(QWidget *w, int x, int y)
{
    return platform::fromQColor(w->grab().toImage().pixelColor(x, y));
}

// Runs Act once on the next visible top-level window of type T (other than Except).
template <class T>
void whenShown(std::function<void(T *)> act, QWidget *except = nullptr)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act, except] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<T *>(top);
            if (window && window != except && window->isVisible() && window == QApplication::activeModalWidget()) {
                poll->stop();
                poll->deleteLater();
                act(window);
                return;
            }
        }
    });
    poll->start();
}

// Notes the next message box's caption and text and closes it.
void closeNextBox(std::shared_ptr<QString> seen)
{
    whenShown<QMessageBox>([seen](QMessageBox *box) {
        *seen = box->windowTitle() + QLatin1Char('|') + box->text();
        box->accept();
    });
}

void answerNextQuestion(const QString &caption, std::shared_ptr<QString> seen)
{
    whenShown<TMsgDlgForm>([caption, seen](TMsgDlgForm *form) {
        for (QPushButton *button : form->findChildren<QPushButton *>())
            if (button->text() == caption) {
                *seen = form->windowTitle();
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        form->reject();
    });
}

void clickButton(QWidget *dialog, const QString &caption)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

void triggerTool(QWidget *dialog, const char *name)
{
    QAction *item = dialog->findChild<QAction *>(QLatin1String(name));
    ASSERT_TRUE(item);
    auto *toolBar = dialog->findChild<QToolBar *>();
    QTest::mouseClick(toolBar->widgetForAction(item), Qt::LeftButton);
}

// ---------------------------------------------------------------------------------------------
// The colour button

struct ButtonWindow
{
    ButtonWindow()
    {
        window.resize(200, 80);
        button = new pagelyn::TColorButton(&window);
        button->move(10, 10);
        button->SetCaption(QStringLiteral("01"));
        button->ButtonSub()->SetbpColor1(0x808080);
        button->ButtonSub()->SetbpColor2(0x404040);
        button->ButtonAction()->SetacColor1(0x0000FF);
        button->ButtonAction()->SetacColor2(0x00FF00);
        button->CaptionSub()->SetcaColor(0x400000);
        button->CaptionSub()->SetcaActionColor(0xFF00FF);
        window.move(0, 0);
        QCursor::setPos(QPoint(window.width() + 300, window.height() + 300));
        QCoreApplication::processEvents();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void enter() { QTest::mouseMove(button, QPoint(20, 12)); }
    void leave() { QTest::mouseMove(&window, QPoint(150, 60)); }
    // The bevel's first colour stands at the right edge, its second at the left, clear of the caption.
    TColor first() { return pixel(button, 74, 12); }
    TColor second() { return pixel(button, 0, 12); }

    QWidget window;
    pagelyn::TColorButton *button;
};

TEST(ViewerColorButton, AdditionsStartSwitchedOff)
{
    pagelyn::TColorButton button;
    EXPECT_FALSE(button.ButtonBlinking()->blOn());
    EXPECT_EQ(button.ButtonBlinking()->blInterval(), 500);
    for (TLightEffectCtrl *effect : {static_cast<TLightEffectCtrl *>(button.ButtonLightEffect()),
                                     static_cast<TLightEffectCtrl *>(button.CaptionLightEffect())}) {
        EXPECT_FALSE(effect->leOn());
        EXPECT_EQ(effect->leTimer(), 50);
        EXPECT_EQ(effect->leLuminance(), 60);
        EXPECT_EQ(effect->leLumStepWidth(), 5);
    }
    EXPECT_EQ(button.ButtonLightEffect()->TargetCode(), 1);
    EXPECT_EQ(button.CaptionLightEffect()->TargetCode(), 2);
}

TEST(ViewerColorButton, HoverColoursAndBevelLightSwitchedOnLastWins)
{
    pagelyn::TColorButton button;
    button.ButtonAction()->SetacOn(true);
    button.ButtonLightEffect()->SetleOn(true);
    EXPECT_FALSE(button.ButtonAction()->acOn());
    button.ButtonAction()->SetacOn(true);
    EXPECT_FALSE(button.ButtonLightEffect()->leOn());
    button.CaptionLightEffect()->SetleOn(true);
    EXPECT_TRUE(button.ButtonAction()->acOn());
}

TEST(ViewerColorButton, BlinkPhasesDrawTheActionLookAndKeepTheCaptionAfterwards)
{
    ButtonWindow w;
    ASSERT_EQ(w.first(), 0x808080u);
    w.button->WMBlinkPhase(1);
    EXPECT_EQ(w.first(), 0x0000FFu);
    EXPECT_EQ(w.second(), 0x00FF00u);
    EXPECT_EQ(w.button->CaptionColor(), 0xFF00FFu);
    w.button->WMBlinkPhase(0);
    EXPECT_EQ(w.first(), 0x808080u);
    EXPECT_EQ(w.second(), 0x404040u);
    EXPECT_EQ(w.button->CaptionColor(), 0xFF00FFu);

    // The timer alternates the two looks.
    w.button->ButtonBlinking()->SetblInterval(20);
    w.button->ButtonBlinking()->SetblOn(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.first() == 0x0000FFu; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.first() == 0x808080u; }, 2000));
}

TEST(ViewerColorButton, TheMousePausesBlinkingUnlessTheBevelLightIsOn)
{
    ButtonWindow w;
    pagelyn::TButtonBlinking *blink = w.button->ButtonBlinking();
    blink->SetblInterval(20);
    blink->SetblOn(true);
    w.enter();
    EXPECT_TRUE(w.button->BlinkSuspended());
    EXPECT_FALSE(blink->blOn());
    QTest::qWait(80);
    EXPECT_EQ(w.first(), 0x808080u);
    EXPECT_EQ(w.second(), 0x404040u);
    w.leave();
    EXPECT_TRUE(blink->blOn());
    EXPECT_FALSE(w.button->BlinkSuspended());

    w.button->ButtonLightEffect()->SetleOn(true);
    w.enter();
    EXPECT_TRUE(blink->blOn());
    EXPECT_TRUE(w.button->ButtonLightEffect()->IsRunning());
    w.leave();
}

TEST(ViewerColorButton, BevelLightBrightensOnEnterAndDarkensBackOnLeave)
{
    ButtonWindow w;
    pagelyn::TButtonLightEffect *light = w.button->ButtonLightEffect();
    light->SetleOn(true);
    const TColor lit = pagelyn::TColorButton::Brightened(0x404040, *light);
    ASSERT_NE(lit, 0x404040u);
    w.enter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !light->IsRunning(); }, 3000));
    EXPECT_EQ(w.second(), lit);
    EXPECT_EQ(w.first(), 0x808080u);
    w.leave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !light->IsRunning(); }, 3000));
    // Back at the base colour's luminance, as the colour model gives it.
    const THLSColor base = RGBToHLS(0x404040);
    EXPECT_EQ(w.second(), HLSToRGB(base.H, base.L, base.S));
}

TEST(ViewerColorButton, ReleasingUnderTheMouseShowsTheLitLook)
{
    ButtonWindow w;
    w.button->ButtonLightEffect()->SetleOn(true);
    w.button->CaptionLightEffect()->SetleOn(true);
    w.enter();
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_FALSE(w.button->ButtonLightEffect()->IsRunning());
    EXPECT_FALSE(w.button->CaptionLightEffect()->IsRunning());
    EXPECT_EQ(w.button->CaptionColor(), pagelyn::TColorButton::Brightened(0x400000, *w.button->CaptionLightEffect()));
    EXPECT_EQ(w.second(), pagelyn::TColorButton::Brightened(0x404040, *w.button->ButtonLightEffect()));
}

// ---------------------------------------------------------------------------------------------
// The filter bar, the dialog and the picker in the view

// Five messages with the values the filters below look for.
QByteArray fiveMessages()
{
    QByteArray xml = "<R>";
    for (const char *v : {"a1", "b2", "ab", "x", "a9"})
        xml += QByteArray("<Msg pos=\"0.0\"><Hdr.Len pos=\"0.0\">") + v + "</Hdr.Len></Msg>";
    return xml + "</R>";
}

class FilterGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(700, 400);
        view.show();
        view.SetupXmlView(1);
        ASSERT_TRUE(view.LoadResultFile(files.write(QStringLiteral("five.xml"), fiveMessages())));
        control = view.filterControl();
        ASSERT_TRUE(control);
        bar = control->FilterBar();
    }
    void define(int n, const char *value)
    {
        TFilterEntry &filter = control->Filters().Filter(n);
        filter.Rows[TFilterEntry::ValueRow].Text = QLatin1String(value);
        filter.UpdateDefined();
    }
    TColor border(pagelyn::TColorButton *button) { return button->ButtonMain()->bmBorderLineColor(); }
    std::string visibility()
    {
        std::string text;
        for (int m = 0; m < view.model()->rowCount(); ++m)
            text += view.tree()->isRowHidden(m, {}) ? 'h' : 'v';
        return text;
    }
    void click(QWidget *button, Qt::MouseButton which = Qt::LeftButton)
    {
        QTest::mouseClick(button, which, {}, QPoint(8, 8));
    }

    XmlFiles files;
    TXmlView_Frame view{files.folder()};
    XmlViewFilterControl *control = nullptr;
    TFilterBar *bar = nullptr;
};

TEST_F(FilterGui, AnUndefinedButtonOpensTheDialogOnItsFilterAndTheBarShowsTheNewState)
{
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->height(), 24);
    EXPECT_EQ(border(bar->All_CoBu()), TFilterBar::Lime);
    EXPECT_EQ(border(bar->Filter_CoBu()), TFilterBar::Gray);
    EXPECT_EQ(bar->Filter_CoBu()->ButtonMain()->bmBkgndColor(), TFilterBar::ResultOffBackground);
    EXPECT_EQ(border(bar->FilterCoBu(2)), TFilterBar::Gray);
    EXPECT_EQ(bar->FilterCoBu(2)->Caption(), QStringLiteral("03"));
    EXPECT_EQ(bar->All_CoBu()->Hint(), QStringLiteral("Filter All"));
    click(bar->Filter_CoBu()); // fewer than two filters: nothing to filter within
    EXPECT_EQ(border(bar->Filter_CoBu()), TFilterBar::Gray);
    EXPECT_FALSE(control->Filters().FilterWithinResult());

    auto tab = std::make_shared<int>(-1);
    whenShown<TFilter_Form>([tab](TFilter_Form *dialog) {
        *tab = dialog->filterTabs()->currentIndex();
        QTest::mouseClick(dialog->rowTabs(), Qt::LeftButton, {}, dialog->rowTabs()->tabRect(1).center());
        QTest::keyClicks(dialog->filterEdit(), QStringLiteral("ab"));
        QTest::mouseClick(dialog->notFilter(), Qt::LeftButton, {}, QPoint(5, dialog->notFilter()->height() / 2));
        clickButton(dialog, QStringLiteral("OK"));
    });
    click(bar->FilterCoBu(2));
    EXPECT_EQ(*tab, 2);
    EXPECT_TRUE(control->Filters().Filter(2).Defined);
    EXPECT_EQ(border(bar->FilterCoBu(2)), TFilterBar::Red);
    EXPECT_EQ(bar->FilterCoBu(2)->Hint(), QStringLiteral("Value : NOT ab"));
    EXPECT_EQ(border(bar->FilterCoBu(3)), TFilterBar::Gray);
    EXPECT_TRUE(bar->FilterCoBu(3)->isEnabled());

    click(bar->FilterCoBu(2));
    EXPECT_EQ(visibility(), "vvhvv");
    EXPECT_EQ(border(bar->FilterCoBu(2)), TFilterBar::Lime);
    EXPECT_EQ(border(bar->All_CoBu()), TFilterBar::Red);
    SaveScreenshot(view, QStringLiteral("xmlview_filter_bar"));
}

TEST_F(FilterGui, ButtonsGiveTheUnionOrWithResultTheIntersection)
{
    define(0, "a");
    define(1, "b");
    control->UpdateFilterButtons();
    EXPECT_EQ(border(bar->Filter_CoBu()), TFilterBar::Red);
    EXPECT_NE(bar->Filter_CoBu()->ButtonMain()->bmBkgndColor(), TFilterBar::ResultOffBackground);

    click(bar->FilterCoBu(0));
    EXPECT_EQ(visibility(), "vhvhv");
    click(bar->FilterCoBu(1));
    EXPECT_EQ(visibility(), "vvvhv");
    click(bar->FilterCoBu(0)); // off again: the other is applied to all messages anew
    EXPECT_EQ(visibility(), "hvvhh");
    EXPECT_EQ(border(bar->FilterCoBu(0)), TFilterBar::Red);
    EXPECT_EQ(border(bar->FilterCoBu(1)), TFilterBar::Lime);

    click(bar->All_CoBu());
    EXPECT_EQ(visibility(), "vvvvv");
    EXPECT_EQ(border(bar->All_CoBu()), TFilterBar::Lime);
    EXPECT_EQ(border(bar->FilterCoBu(1)), TFilterBar::Red);

    click(bar->Filter_CoBu());
    EXPECT_EQ(border(bar->Filter_CoBu()), TFilterBar::Lime);
    click(bar->FilterCoBu(0));
    click(bar->FilterCoBu(1));
    EXPECT_EQ(visibility(), "hhvhh");
    EXPECT_TRUE(view.model()->isMessageHidden(0)); // what the search steps over
    click(bar->Filter_CoBu());
    EXPECT_EQ(border(bar->Filter_CoBu()), TFilterBar::Red);
}

TEST_F(FilterGui, AFilterWithoutMatchSaysSoAndStaysDefined)
{
    define(4, "zzz");
    control->UpdateFilterButtons();
    auto seen = std::make_shared<QString>();
    closeNextBox(seen);
    click(bar->FilterCoBu(4));
    EXPECT_EQ(*seen, QStringLiteral("Error|No match found !"));
    EXPECT_EQ(border(bar->FilterCoBu(4)), TFilterBar::Red);
    EXPECT_EQ(border(bar->All_CoBu()), TFilterBar::Lime);
    EXPECT_EQ(visibility(), "vvvvv");
}

TEST_F(FilterGui, RightClickOpensTheDialogOnADefinedFilterAndClosingItTakesFiltersOff)
{
    define(0, "a");
    define(6, "9");
    control->UpdateFilterButtons();
    click(bar->FilterCoBu(0));
    ASSERT_EQ(visibility(), "vhvhv");
    auto tab = std::make_shared<int>(-1);
    whenShown<TFilter_Form>([tab](TFilter_Form *dialog) {
        *tab = dialog->filterTabs()->currentIndex();
        clickButton(dialog, QStringLiteral("Cancel"));
    });
    click(bar->FilterCoBu(6), Qt::RightButton);
    EXPECT_EQ(*tab, 6);
    EXPECT_EQ(visibility(), "vvvvv");
    EXPECT_EQ(border(bar->FilterCoBu(0)), TFilterBar::Red);

    // The menu's "Filter" item, and the XML text display, hide the bar; the tree display shows it.
    QAction *item = view.action(QStringLiteral("mi_FilterBar"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_EQ(bar->height(), 1);
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_EQ(bar->height(), 24);
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_EQ(bar->height(), 1);
    view.Tree_TBClick();
    EXPECT_EQ(bar->height(), 24);
    view.XML_TBClick();
    EXPECT_EQ(bar->height(), 1);
}

TEST_F(FilterGui, TheDialogEditsRowsAndShowsTheirConditions)
{
    TFilter_Form *dialog = control->FilterDialog();
    auto checks = std::make_shared<std::vector<bool>>();
    auto texts = std::make_shared<QStringList>();
    whenShown<TFilter_Form>([=](TFilter_Form *d) {
        QTabBar *rows = d->rowTabs();
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->tabRect(1).center());
        QTest::keyClicks(d->filterEdit(), QStringLiteral("abc"));
        QTest::mouseClick(d->notFilter(), Qt::LeftButton, {}, QPoint(5, d->notFilter()->height() / 2));
        checks->push_back(d->checkCombo()->isEnabled()); // the name row is empty
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->tabRect(0).center());
        checks->push_back(d->action("LongName_TB")->isEnabled());
        QTest::keyClicks(d->filterEdit(), QStringLiteral("Len"));
        checks->push_back(d->checkCombo()->isEnabled());
        QTreeWidgetItem *value = d->definitionList()->topLevelItem(1);
        checks->push_back(value->checkState(0) == Qt::Checked);
        *texts << value->text(1) << d->definitionList()->topLevelItem(0)->text(1)
               << d->definitionList()->topLevelItem(2)->text(1);
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->tabRect(2).center());
        checks->push_back(d->action("LongName_TB")->isEnabled());
        SaveScreenshot(*d, QStringLiteral("xmlview_filter_definition"));
        // "Reset All", confirmed, then "Cancel": the filters stay empty.
        auto asked = std::make_shared<QString>();
        answerNextQuestion(QStringLiteral("OK"), asked);
        triggerTool(d, "Clear_TB");
        clickButton(d, QStringLiteral("Cancel"));
    });
    control->pmiFilterClick();
    ASSERT_EQ(checks->size(), 5u);
    EXPECT_FALSE((*checks)[0]);
    EXPECT_TRUE((*checks)[1]);
    EXPECT_TRUE((*checks)[2]);
    EXPECT_TRUE((*checks)[3]);
    EXPECT_FALSE((*checks)[4]);
    EXPECT_EQ(*texts, (QStringList{"[NOT] abc", "Len", ""}));
    EXPECT_FALSE(control->AnyDefined());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filter Definition"));
}

TEST_F(FilterGui, LoadAndSaveGoThroughTheChosenFileAndABadFileLosesNothing)
{
    TFilter_Form *dialog = control->FilterDialog();
    auto chosen = std::make_shared<QString>(QDir(files.folder()).filePath(QStringLiteral("Filter_mine")));
    dialog->ChooseFile = [chosen](bool, const QString &) { return *chosen; };
    define(3, "b2");
    dialog->Save_TBClick();
    EXPECT_EQ(dialog->FilterFileName(), *chosen + QStringLiteral(".ini"));
    ASSERT_TRUE(QFileInfo::exists(*chosen + QStringLiteral(".ini")));

    control->Filters().Filter(3).Rows[1].Text = QStringLiteral("changed");
    *chosen += QStringLiteral(".ini");
    auto asked = std::make_shared<QString>();
    answerNextQuestion(QStringLiteral("No"), asked);
    dialog->Open_TBClick();
    EXPECT_EQ(*asked, QStringLiteral("Confirmation"));
    EXPECT_EQ(control->Filters().Filter(3).Rows[1].Text, QStringLiteral("b2"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filter Settings  (Filter_mine.ini)"));

    *chosen = files.write(QStringLiteral("Filter_bad.ini"), "not a filter file");
    answerNextQuestion(QStringLiteral("No"), asked);
    auto error = std::make_shared<QString>();
    QTimer::singleShot(50, [error] { closeNextBox(error); });
    dialog->Open_TBClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !error->isEmpty(); }, 2000));
    EXPECT_TRUE(error->startsWith(QStringLiteral("Error|Filter file could not be loaded !")));
    EXPECT_EQ(control->Filters().Filter(3).Rows[1].Text, QStringLiteral("b2"));
    EXPECT_EQ(dialog->FilterFileName(), QDir(files.folder()).filePath(QStringLiteral("Filter_mine.ini")));

    // A save that cannot be written is told, never taken as done.
    *chosen = QDir(files.folder()).filePath(QStringLiteral("gone/Filter_x.ini"));
    auto saveError = std::make_shared<QString>();
    closeNextBox(saveError);
    dialog->Save_TBClick();
    EXPECT_TRUE(saveError->startsWith(QStringLiteral("Error|Filter file could not be saved !")));
}

TEST_F(FilterGui, ThePickerOffersTheResultsNamesAndFillsTheNameRow)
{
    auto picked = std::make_shared<QString>();
    auto top = std::make_shared<QStringList>();
    whenShown<TFilter_Form>([=](TFilter_Form *d) {
        whenShown<TFilterName_Form>(
            [=](TFilterName_Form *picker) {
                QTreeWidget *tree = picker->tree();
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    *top << tree->topLevelItem(i)->text(0);
                triggerTool(picker, "Expand_TB");
                // Only names of the result are nodes: "Hdr.Len" stands alone as its last segment.
                QTreeWidgetItem *len = tree->topLevelItem(0);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(len).center());
                *picked = picker->longnameEdit()->text();
                SaveScreenshot(*picker, QStringLiteral("xmlview_longname_picker"));
                clickButton(picker, QStringLiteral("OK"));
            },
            d);
        triggerTool(d, "LongName_TB");
        *picked += QLatin1Char('|') + d->filterEdit()->text();
        clickButton(d, QStringLiteral("OK"));
    });
    control->pmiFilterClick();
    EXPECT_EQ(*top, (QStringList{"Len", "Msg"}));
    EXPECT_EQ(*picked, QStringLiteral("Hdr.Len|Hdr.Len"));
    EXPECT_EQ(control->Filters().Filter(0).Rows[0].Text, QStringLiteral("Hdr.Len"));
}

TEST_F(FilterGui, ExtraColumnsBringTheirRowsWithTheirResultOnly)
{
    const QString extra = files.write(
        QStringLiteral("extra.xml"),
        R"(<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><Time/><Port/></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
        R"(<JQT_INFORMATION><JQT_PREPROCESSORADDINFO><t>10:00</t><p>7</p></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
        R"(<M1 pos="0.0"/><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><t>11:00</t><p>8</p></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
        R"(<M2 pos="0.0"/></R>)");
    ASSERT_TRUE(view.LoadResultFile(extra));
    ASSERT_EQ(control->Filters().Filter(9).Rows.size(), 5u);
    EXPECT_EQ(control->Filters().Filter(9).Rows[4].Caption, QStringLiteral("Port"));
    EXPECT_EQ(control->FilterDialog()->rowTabs()->count(), 5);
    EXPECT_EQ(control->FilterDialog()->definitionList()->topLevelItemCount(), 5);
    control->Filters().Filter(0).Rows[3].Text = QStringLiteral("11");
    control->UpdateFilterButtons();
    click(bar->FilterCoBu(0));
    EXPECT_EQ(visibility(), "hv");

    ASSERT_TRUE(view.LoadResultFile(files.write(QStringLiteral("five.xml"), fiveMessages())));
    EXPECT_EQ(control->Filters().Filter(9).Rows.size(), 3u);
    EXPECT_EQ(control->FilterDialog()->rowTabs()->count(), 3);
    EXPECT_FALSE(control->AnyDefined());
    EXPECT_EQ(border(bar->FilterCoBu(0)), TFilterBar::Gray);
    EXPECT_EQ(visibility(), "vvvvv");
}

} // namespace
} // namespace xmlview
