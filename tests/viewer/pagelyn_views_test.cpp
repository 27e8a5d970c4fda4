// The main window with its HTML and audio/video views: a file is shown in the view its kind
// asks for, and a sound file plays there to its end.
#include "components/OwnMsgDlg.h"
#include "routines/routinessetup.h"
#include "tests/support/modaldialogs.h"
#include "tests/support/screenshot.h"
#include "tests/viewer/pagelynfixture.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/browsersetup.h"
#include "viewer/engine/pagememory.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/vlcwrap.h"
#include "viewer/engine/workfolder.h"
#include "viewer/fr_qkhtml.h"
#include "viewer/fr_qkvideo.h"
#include "viewer/frm_pagelyn.h"
#include "viewer/pageguard.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace pagelyn;
using namespace viewertest;

namespace {

const bool BrowserPrepared = [] {
    PrepareBrowserEngine();
    return true;
}();

class PagelynViews : public PagelynFixture
{
protected:
    void SetUp() override
    {
        PagelynFixture::SetUp();
        ShowPlainWindow(QStringLiteral("--vout=dummy"));
    }
};

} // namespace

TEST_F(PagelynViews, HtmlFileOpensInTheHtmlView)
{
    ASSERT_TRUE(BrowserPrepared);
    m_form->OpenViewedFile(Input(QStringLiteral("page.htm"), "<HTML><head><title>Report</title></head><body>x<br>y</body></HTML>"));
    EXPECT_EQ(m_form->ViewKind(), vkHtml);
    EXPECT_TRUE(m_form->Web_TB->isChecked());
    THtmlFile_Frame *html = m_form->HtmlFile_Frame();
    EXPECT_EQ(m_form->ActiveFrame(), html);
    EXPECT_TRUE(QTest::qWaitFor([&] { return html->WebBrowser1->title() == QStringLiteral("Report"); }, 20000));
    EXPECT_EQ(html->Size_ComboBox->currentIndex(), 2);

    // Another file leaves the HTML view for its own.
    m_form->OpenViewedFile(Input(QStringLiteral("plain.bin"), QByteArray(64, '\x01')));
    EXPECT_EQ(m_form->ViewKind(), vkHex);
    EXPECT_FALSE(html->isVisible());
}

// The machine's memory as the guard sees it: 400 MB is less than twice what the engine takes for
// any page, so each page asks; 100 MB is not enough for the engine at all.
TEST_F(PagelynViews, APageThatMayNotFitInMemoryIsShownOnlyWhenTheUserSaysSo)
{
    std::int64_t available = std::int64_t(400) << 20;
    m_form->setPageGuard(PageMemoryGuard([&available] { return available; }));
    const auto clickOnNextQuestion = [](const char *button, std::shared_ptr<QString> text) {
        WhenModalShows<TMsgDlgForm>([button, text](TMsgDlgForm &dialog) {
            *text = dialog.windowTitle() + QLatin1Char('|') + dialog.findChild<QLabel *>(QStringLiteral("Message"))->text();
            QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        });
    };

    // "No" on opening: the file is shown as bytes, and no engine is started.
    auto question = std::make_shared<QString>();
    clickOnNextQuestion("Button2", question);
    m_form->OpenViewedFile(Input(QStringLiteral("page.htm"), "<HTML><head><title>Report</title></head><body>x<br>y</body></HTML>"));
    EXPECT_TRUE(question->startsWith(QStringLiteral("Confirmation|The HTML page is 1 MB large"))) << question->toStdString();
    EXPECT_TRUE(question->endsWith(QStringLiteral("400 MB are available.\n\nShow it anyway?"))) << question->toStdString();
    EXPECT_EQ(m_form->ViewKind(), vkHex);
    EXPECT_TRUE(m_form->Hex_TB->isChecked());
    EXPECT_EQ(m_form->findChild<THtmlFile_Frame *>(), nullptr);

    // Refused from the HTML button: the byte view stays as it was.
    available = std::int64_t(100) << 20;
    auto refusal = std::make_shared<QString>();
    clickOnNextQuestion("Button1", refusal);
    QTest::mouseClick(m_form->Web_TB, Qt::LeftButton);
    EXPECT_TRUE(refusal->startsWith(QStringLiteral("Error|The HTML page is 1 MB large"))) << refusal->toStdString();
    EXPECT_TRUE(refusal->endsWith(QStringLiteral("but only 100 MB are available!"))) << refusal->toStdString();
    EXPECT_EQ(m_form->ViewKind(), vkHex);
    EXPECT_TRUE(m_form->Hex_TB->isChecked());
    EXPECT_FALSE(m_form->Web_TB->isChecked());
    EXPECT_EQ(m_form->findChild<THtmlFile_Frame *>(), nullptr);

    // "Yes": the page is shown.
    available = std::int64_t(400) << 20;
    clickOnNextQuestion("Button1", question);
    QTest::mouseClick(m_form->Web_TB, Qt::LeftButton);
    ASSERT_EQ(m_form->ViewKind(), vkHtml);
    THtmlFile_Frame *html = m_form->HtmlFile_Frame();
    EXPECT_TRUE(QTest::qWaitFor([&] { return html->WebBrowser1->title() == QStringLiteral("Report"); }, 20000));
}

// A page beyond what the renderer shows is refused with the machine's own memory figure, whatever
// it is, before any engine starts; the file is shown as bytes.
TEST_F(PagelynViews, APageBeyondTheRenderersLimitIsRefusedBeforeTheEngineStarts)
{
    QByteArray page = "<HTML><head><title>Large</title></head><body>";
    page.append(QByteArray(LargestShownPage() + (6 << 20), 'x'));
    page.append("<br></body></HTML>");
    const QString path = Input(QStringLiteral("large.htm"), page);
    page.clear();
    auto refusal = std::make_shared<QString>();
    WhenModalShows<TMsgDlgForm>([refusal](TMsgDlgForm &dialog) {
        *refusal = dialog.windowTitle() + QLatin1Char('|') + dialog.findChild<QLabel *>(QStringLiteral("Message"))->text();
        SaveScreenshot(dialog, QStringLiteral("html_page_beyond_the_renderer"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    m_form->OpenViewedFile(path);
    EXPECT_EQ(*refusal, QStringLiteral("Error|The HTML page is 70 MB large: the browser engine cannot show pages above 64 MB!"))
        << refusal->toStdString();
    EXPECT_EQ(m_form->ViewKind(), vkHex);
    EXPECT_EQ(m_form->findChild<THtmlFile_Frame *>(), nullptr);
}

TEST_F(PagelynViews, AGunzippedPageIsShownAsAPage)
{
    ASSERT_TRUE(BrowserPrepared);
    // Unpacked, the page is gzip_<tick>.tmp in the work folder: its content makes it a page.
    const QString packed = m_inputs.filePath(QStringLiteral("report.html.gz"));
    MakeGzip(packed, "<HTML><head><title>Packed report</title></head><body>x<br>y</body></HTML>");
    m_form->OpenViewedFile(packed);
    ASSERT_EQ(m_form->ViewKind(), vkHtml);
    EXPECT_TRUE(m_form->Unpacked());
    EXPECT_TRUE(QFileInfo(m_form->ProcFile()).fileName().startsWith(QStringLiteral("gzip_")));
    THtmlFile_Frame *html = m_form->HtmlFile_Frame();
    EXPECT_TRUE(QTest::qWaitFor([&] { return html->WebBrowser1->title() == QStringLiteral("Packed report"); }, 20000))
        << html->WebBrowser1->title().toStdString();
}

TEST_F(PagelynViews, SoundFileOpensInTheMediaViewAndPlaysToItsEnd)
{
    ASSERT_TRUE(m_form->Video_TB->isEnabled());
    // A WAV under a name the viewer plays; the library goes by the content.
    m_form->OpenViewedFile(Input(QStringLiteral("tone.mp3"), SineWav(2.0)));
    ASSERT_EQ(m_form->ViewKind(), vkMedia);
    EXPECT_TRUE(m_form->Video_TB->isChecked());
    TVideoFile_Frame *media = m_form->VideoFile_Frame1;
    ASSERT_NE(media->Wrapper(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return media->Wrapper()->GetState() == StateEnded; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !media->Play_SB->isChecked(); }, 1000));

    // Leaving the view stops the player.
    QTest::mouseClick(m_form->Hex_TB, Qt::LeftButton);
    EXPECT_EQ(m_form->ViewKind(), vkHex);
    EXPECT_FALSE(media->Wrapper()->IsReady());
}
