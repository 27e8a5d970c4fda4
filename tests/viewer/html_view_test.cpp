// The HTML view in the real browser engine: a local page rendered, its properties, history and
// text size, and a page that asks for remote content getting none of it. The "remote" server is
// a listener on the loopback address that counts every connection.
#include "tests/support/modaldialogs.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/browsersetup.h"
#include "viewer/fr_qkhtml.h"
#include "viewer/frm_pageprops.h"

#include <QComboBox>
#include <QDir>
#include <QHostAddress>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace viewertest;

namespace {

// The engine reads its process settings when the application object is made, before any test.
const bool BrowserPrepared = [] {
    pagelyn::PrepareBrowserEngine();
    return true;
}();

const char *BluePage = R"(<html><head><title>Blue page</title></head>
<body style="margin:0;background:#ffffff">
<div style="position:absolute;left:0;top:0;width:300px;height:200px;background:#0000ff"></div>
<p style="position:absolute;left:0;top:260px">Some text below the box</p>
</body></html>)";

void SaveScreenshot(QWidget &Widget, const QString &Name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(Widget.grab().save(dir + QLatin1Char('/') + Name + QStringLiteral(".png")));
}

// Counts connections on the loopback address and answers none of them.
class LoopbackCounter
{
public:
    LoopbackCounter()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                socket->close();
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    int Connections() const { return m_connections; }

private:
    QTcpServer m_server;
    int m_connections = 0;
};

class HtmlView : public ::testing::Test
{
protected:
    QString Page(const QString &Name, const QByteArray &Html)
    {
        const QString path = m_dir.filePath(Name);
        WriteBytes(path, Html);
        return path;
    }
    // Shows the page and waits for the engine to finish loading it.
    bool Load(const QString &Path)
    {
        QSignalSpy finished(&m_frame, &THtmlFile_Frame::loadFinished);
        if (!m_frame.Navigate(Path))
            return false;
        return finished.wait(20000) && finished.constFirst().at(0).toBool();
    }

    QTemporaryDir m_dir;
    THtmlFile_Frame m_frame;
};

} // namespace

TEST(BrowserSetup, SandboxIsTurnedOffOnlyForRoot)
{
    EXPECT_TRUE(BrowserPrepared);
    EXPECT_TRUE(pagelyn::BrowserSandboxMustBeOff(0));
    EXPECT_FALSE(pagelyn::BrowserSandboxMustBeOff(1000));
}

TEST_F(HtmlView, RendersALocalPage)
{
    m_frame.resize(640, 480);
    m_frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    ASSERT_TRUE(Load(Page(QStringLiteral("blue.html"), BluePage)));
    EXPECT_EQ(m_frame.WebBrowser1->title(), QStringLiteral("Blue page"));
    // The box is drawn a moment after the load; the sampled point lies in it, far from the text.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QImage shot = m_frame.WebBrowser1->grab().toImage();
        return shot.pixelColor(150, 100) == QColor(0, 0, 255);
    }, 5000));
    EXPECT_EQ(m_frame.WebBrowser1->grab().toImage().pixelColor(500, 100), QColor(255, 255, 255));
    EXPECT_TRUE(m_frame.Info_TB->isEnabled());
    EXPECT_FALSE(m_frame.Stop_TB->isEnabled());
    SaveScreenshot(m_frame, QStringLiteral("html_view"));
}

TEST_F(HtmlView, APageAskingForRemoteContentGetsNothing)
{
    LoopbackCounter remote;
    const QByteArray html = QStringLiteral(
        "<html><body><p>local</p><img src=\"%1picture.png\"><script src=\"%1script.js\"></script>"
        "<link rel=\"stylesheet\" href=\"%1style.css\"><iframe src=\"%1frame.html\"></iframe></body></html>")
                                .arg(remote.Base())
                                .toUtf8();
    const QString path = Page(QStringLiteral("remote.html"), html);

    // The same page in an unguarded engine does reach the server: the check below can fail.
    {
        QWebEngineProfile open;
        QWebEnginePage page(&open);
        page.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        page.load(QUrl::fromLocalFile(path));
        EXPECT_TRUE(QTest::qWaitFor([&] { return remote.Connections() > 0; }, 20000));
    }
    const int before = remote.Connections();

    ASSERT_TRUE(Load(path));
    QTest::qWait(1000);
    EXPECT_EQ(remote.Connections(), before);

    // Nor can the page send the viewer itself to a remote address.
    const QString leaving = Page(QStringLiteral("leaving.html"),
                                 QStringLiteral("<html><head><meta http-equiv=\"refresh\" content=\"0;url=%1away.html\">"
                                                "</head><body>leaving</body></html>")
                                     .arg(remote.Base())
                                     .toUtf8());
    ASSERT_TRUE(Load(leaving));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_frame.BlockedRequests() > 0; }, 5000));
    QTest::qWait(500);
    EXPECT_EQ(remote.Connections(), before);
    EXPECT_EQ(m_frame.WebBrowser1->url(), QUrl::fromLocalFile(leaving)) << m_frame.WebBrowser1->url().toString().toStdString();
}

TEST_F(HtmlView, HistoryButtonsTextSizeAndProperties)
{
    const QByteArray secondHtml = "<html><head><title>Second</title></head><body>2</body></html>";
    const QString second = Page(QStringLiteral("second.html"), secondHtml);
    ASSERT_TRUE(Load(Page(QStringLiteral("first.html"), "<html><body>1</body></html>")));
    EXPECT_FALSE(m_frame.Back_TB->isEnabled());
    ASSERT_TRUE(Load(second));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_frame.Back_TB->isEnabled(); }, 2000));
    EXPECT_FALSE(m_frame.Fwd_TB->isEnabled());
    QSignalSpy finished(&m_frame, &THtmlFile_Frame::loadFinished);
    QTest::mouseClick(m_frame.Back_TB, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_frame.Fwd_TB->isEnabled(); }, 5000));
    EXPECT_FALSE(m_frame.Back_TB->isEnabled());

    m_frame.Size_ComboBox->setCurrentIndex(4);
    m_frame.Size_ComboBoxChange(4);
    EXPECT_DOUBLE_EQ(m_frame.WebBrowser1->zoomFactor(), THtmlFile_Frame::ZoomOfSize(4));
    m_frame.ResetFontChoice();
    EXPECT_EQ(m_frame.Size_ComboBox->currentText(), QStringLiteral("medium"));
    EXPECT_DOUBLE_EQ(m_frame.WebBrowser1->zoomFactor(), 1.0);

    ASSERT_TRUE(Load(second));
    QString title, size;
    WhenModalShows<TPageProperties_Form>([&](TPageProperties_Form &form) {
        title = form.Title_Label->text();
        size = form.Size_Label->text();
        form.accept();
    });
    QTest::mouseClick(m_frame.Info_TB, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Second"));
    EXPECT_EQ(size, QStringLiteral("%1 bytes").arg(secondHtml.size()));
}

TEST_F(HtmlView, HtmlContentIsAPageWhateverTheFileIsNamed)
{
    m_frame.resize(640, 480);
    m_frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    // A gunzipped page, a page in a text file, a name in capitals.
    for (const char *name : {"gzip_81234.tmp", "page.txt", "PAGE.HTM"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(Page(QString::fromLatin1(name), BluePage)));
        EXPECT_EQ(m_frame.WebBrowser1->title(), QStringLiteral("Blue page"));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return m_frame.WebBrowser1->grab().toImage().pixelColor(150, 100) == QColor(0, 0, 255);
        }, 5000));
        QString size;
        WhenModalShows<TPageProperties_Form>([&](TPageProperties_Form &form) {
            size = form.Size_Label->text();
            form.accept();
        });
        QTest::mouseClick(m_frame.Info_TB, Qt::LeftButton);
        EXPECT_EQ(size, QStringLiteral("%1 bytes").arg(qstrlen(BluePage)));
    }
    // Without HTML in it the name decides: a text file stays text, its "title" only words.
    ASSERT_TRUE(Load(Page(QStringLiteral("notes.txt"), "<title>Words</title> and no page")));
    EXPECT_NE(m_frame.WebBrowser1->title(), QStringLiteral("Words"));
}

TEST_F(HtmlView, TheBarReadsOnTheViewersBlackWindow)
{
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette black = host.palette();
    black.setColor(QPalette::Window, Qt::black);
    host.setPalette(black);
    m_frame.setParent(&host);
    host.resize(640, 400);
    m_frame.resize(640, 400);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(Load(Page(QStringLiteral("bar.html"), BluePage)));
    ASSERT_TRUE(m_frame.Info_TB->isEnabled());
    // The text of an enabled button and of the caption stands out from what is behind it.
    auto lightnessRange = [](QWidget *widget) {
        const QImage shot = widget->grab().toImage();
        int low = 255, high = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const int l = QColor(shot.pixel(x, y)).lightness();
                low = std::min(low, l);
                high = std::max(high, l);
            }
        }
        return high - low;
    };
    EXPECT_GT(lightnessRange(m_frame.Info_TB), 120);
    EXPECT_GT(lightnessRange(m_frame.Top_Panel->findChild<QLabel *>(QStringLiteral("Font_Label"))), 120);
    SaveScreenshot(host, QStringLiteral("html_view_bar_on_black"));
    m_frame.setParent(nullptr);
}

TEST_F(HtmlView, ANameThatIsNoFileIsNotShown)
{
    EXPECT_FALSE(m_frame.Navigate(m_dir.filePath(QStringLiteral("missing.html"))));
}
