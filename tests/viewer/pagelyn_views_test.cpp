// The main window with its HTML and audio/video views: a file is shown in the view its kind
// asks for, and a sound file plays there to its end.
#include "routines/routinessetup.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/browsersetup.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/vlcwrap.h"
#include "viewer/engine/workfolder.h"
#include "viewer/fr_qkhtml.h"
#include "viewer/fr_qkvideo.h"
#include "viewer/frm_pagelyn.h"

#include <QComboBox>
#include <QFileInfo>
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

class PagelynViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        SetupRoutines(ViewerRoutinesSetup(QStringLiteral("Pagelyn")));
        m_work = std::make_unique<WorkFolder>(m_config.filePath(QStringLiteral("Temp/")));
        m_form = std::make_unique<TPagelyn_Form>(m_work->Path(), ViewerArguments{});
        m_form->VideoFile_Frame1->ExtraOptions = {QStringLiteral("--aout=adummy"), QStringLiteral("--vout=dummy")};
        m_form->show();
    }
    void TearDown() override
    {
        m_form.reset();
        m_work.reset();
        SetupRoutines(TRoutinesSetup{});
    }
    QString Input(const QString &Name, const QByteArray &Bytes)
    {
        const QString path = m_inputs.filePath(Name);
        WriteBytes(path, Bytes);
        return path;
    }

    QTemporaryDir m_config;
    QTemporaryDir m_inputs;
    std::unique_ptr<WorkFolder> m_work;
    std::unique_ptr<TPagelyn_Form> m_form;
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
