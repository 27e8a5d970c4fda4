// The main window on a real X server, holding the media player's native panel beside a web view:
// whatever view was shown before, the X server's picture of the tool bar, the status panel and
// the view equals what the widgets paint.
#include "routines/routinessetup.h"
#include "tests/viewer/pagelynfixture.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/browsersetup.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/vlcwrap.h"
#include "viewer/engine/workfolder.h"
#include "viewer/fr_qkhtml.h"
#include "viewer/fr_qkvideo.h"
#include "viewer/frm_pagelyn.h"
#include "viewer/xmlview/fr_qkxml.h"
#include "viewer/xmlview/fr_xmlview.h"
#include "viewer/xmlview/xmlviewoutput.h"

#include <QAction>
#include <QToolButton>
#include <QWebEngineView>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace pagelyn;
using namespace viewertest;

namespace {

const bool BrowserPrepared = [] {
    PrepareBrowserEngine();
    return true;
}();

QImage ScreenPicture(QWidget *Widget)
{
    const QPoint at = Widget->mapTo(Widget->window(), QPoint(0, 0));
    return Widget->screen()
        ->grabWindow(Widget->window()->winId(), at.x(), at.y(), Widget->width(), Widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Share of the widget's pixels that the X server shows as the widget paints them.
double ShareShownAsPainted(QWidget *Widget)
{
    const QImage painted = Widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = ScreenPicture(Widget);
    if (shown.size() != painted.size() || painted.isNull())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb a = painted.pixel(x, y), b = shown.pixel(x, y);
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            same += diff <= 24 ? 1 : 0;
        }
    }
    return double(same) / (qint64(painted.width()) * painted.height());
}

class PagelynOnX11 : public PagelynFixture
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the xcb platform";
        PagelynFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ShowPlainWindow(QStringLiteral("--no-xlib"))));
    }
    // Each part on the screen as the widget paints it, after a step; a picture of the window.
    void ExpectPainted(const std::string &Step, std::initializer_list<QWidget *> Parts)
    {
        for (QWidget *part : Parts) {
            double share = 0;
            QTest::qWaitFor([&] { return (share = ShareShownAsPainted(part)) > 0.97; }, 5000);
            EXPECT_GT(share, 0.97) << Step << ": " << part->objectName().toStdString();
        }
        SaveScreen(Step);
    }
    void SaveScreen(const std::string &Name)
    {
        const QString shots = QStringLiteral(CORVANA_SCREENSHOT_DIR);
        QDir().mkpath(shots);
        ScreenPicture(m_form.get()).save(shots + QStringLiteral("/pagelyn-x11-%1.png").arg(QString::fromStdString(Name)));
    }
    void ExpectBarsPainted(const std::string &Step) { ExpectPainted(Step, {m_form->Top_Panel, m_form->Status_Panel}); }
};

} // namespace

TEST_F(PagelynOnX11, TheWindowPaintsAfterAPageThenHexThenVideo)
{
    ASSERT_TRUE(BrowserPrepared);
    m_form->OpenViewedFile(Input(QStringLiteral("page.html"),
                                 "<html><body style='background:#2040c0;color:white'>page<br></body></html>"));
    ASSERT_EQ(m_form->ViewKind(), vkHtml);
    THtmlFile_Frame *html = m_form->HtmlFile_Frame();
    QSignalSpy loaded(html, &THtmlFile_Frame::loadFinished);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
    QTest::qWait(300);
    ExpectBarsPainted("html");
    // The page itself is on the screen in its own colour.
    const QImage page = ScreenPicture(html->WebBrowser1);
    const QColor middle = page.pixelColor(page.width() / 2, page.height() / 2);
    EXPECT_EQ(middle.name().toStdString(), "#2040c0");

    QTest::mouseClick(m_form->Hex_TB, Qt::LeftButton);
    ASSERT_EQ(m_form->ViewKind(), vkHex);
    ExpectPainted("hex", {m_form->Top_Panel, m_form->Status_Panel, m_form->View_Panel});

    m_form->OpenViewedFile(Input(QStringLiteral("red.mp4"), FlatColourVideo(100, 76, 85, 255)));
    ASSERT_EQ(m_form->ViewKind(), vkMedia) << m_form->VideoFile_Frame1->UnavailableReason().toStdString();
    ExpectBarsPainted("video");
    // The player still draws into its panel.
    QScreen *screen = m_form->screen();
    const WId panel = m_form->VideoFile_Frame1->VLC1_Panel->winId();
    QImage shot;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shot = screen->grabWindow(panel).toImage();
        const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        return centre.red() > 180 && centre.green() < 90 && centre.blue() < 90;
    }, 15000));
    SaveScreen("video-playing");
    m_form->VideoFile_Frame1->StopPlayback();
}

TEST_F(PagelynOnX11, TheWindowPaintsAfterTheWebDisplayOfTheXmlView)
{
    ASSERT_TRUE(BrowserPrepared);
    m_form->OpenViewedFile(Input(QStringLiteral("result.xml"),
                                 "<?xml version=\"1.0\"?><root><item name=\"a\">one</item><item>two</item></root>"));
    ASSERT_EQ(m_form->ViewKind(), vkXml);
    xmlview::TXmlView_Frame *view = m_form->XmlFile_Frame1->xmlView();
    ASSERT_NE(view, nullptr);
    view->action(QStringLiteral("Web_TB"))->trigger();
    THtmlFile_Frame *web = view->outputs()->webDisplay();
    ASSERT_NE(web, nullptr);
    QSignalSpy loaded(web, &THtmlFile_Frame::loadFinished);
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
    QTest::qWait(300);
    ExpectBarsPainted("web-display");

    QTest::mouseClick(m_form->Text_TB, Qt::LeftButton);
    ASSERT_EQ(m_form->ViewKind(), vkText);
    ExpectPainted("text-after-web-display", {m_form->Top_Panel, m_form->Status_Panel, m_form->View_Panel});
}
