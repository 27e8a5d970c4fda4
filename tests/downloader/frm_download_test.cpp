// Skiffet's window on the offscreen platform, from the hand-over file that Corvana64's launcher
// writes to a setup started or kept, against the loopback HTTPS server. Questions are answered
// by script; each state of the window is saved as a screenshot.
#include "corvana/cl_appdownloader.h"
#include "downloader/downloaderdialog.h"
#include "downloader/flashprogressbar.h"
#include "downloader/frm_download.h"
#include "components/BevelLabel.h"
#include "components/CanvasPanelEx.h"
#include "httpsserver.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <deque>

#include <sys/stat.h>

using namespace downloader;

namespace {

unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
}

const QString kFirstQuestion = "A new version is available - do you want to install it?";

class SkiffetWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new LoopbackHttpsServer;
        ASSERT_TRUE(server->Start()) << server->Error().toStdString();
        QDir().mkpath(SCREENSHOT_FOLDER);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(server);
        ASSERT_TRUE(QDir(dir.path()).mkpath("tmp"));
        SetDialogResponder([this](const TDialogQuestion &q) {
            questions.push_back(q.Text);
            EXPECT_EQ(q.Caption, "Corvana64");
            if (onQuestion)
                onQuestion();
            if (answers.empty())
                return 1;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override { SetDialogResponder({}); }

    // The hand-over file as Corvana64 writes it.
    QString handOver(bool autoStart, bool verHint = false, const QString &list = "list.xml",
                     const QString &version = "1.0.0.0")
    {
        TAppDownloader launcher("Corvana64");
        launcher.SetUpdUrl(server->BaseUrl() + list);
        launcher.SetCurrVersion(version);
        launcher.SetRunSetup(true);
        launcher.SetAutoStart(autoStart);
        launcher.SetVerHint(verHint);
        const QString path = dir.filePath("handover.xml");
        EXPECT_TRUE(launcher.WriteConfig(path));
        return path;
    }

    // A list offering version 1.0.1.0 of a harmless setup that records that it ran.
    void offer(const QString &fileName, const QByteArray &sha256Element)
    {
        server->Serve("list.xml", "<Quarbeck_download><download_entry><appname>Corvana64</appname><fn>" +
                                      fileName.toUtf8() + "</fn><ver>1.0.1.0</ver><url>" + server->BaseUrl().toUtf8() +
                                      "</url>" + sha256Element + "</download_entry></Quarbeck_download>");
    }
    QByteArray setupScript() const { return "#!/bin/sh\necho ran > '" + marker().toUtf8() + "'\n"; }
    QByteArray shaOf(const QByteArray &bytes) const
    {
        return "<sha256>" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "</sha256>";
    }
    QString marker() const { return dir.filePath("setup_ran"); }

    std::unique_ptr<TDownloader_Form> open(const QString &handOverFile)
    {
        TSkiffetStart start;
        start.ConfigFile = handOverFile;
        start.TempParent = dir.filePath("tmp");
        start.Http.CaFile = server->CaFile();
        start.Http.IdleTimeoutSeconds = 5;
        return std::make_unique<TDownloader_Form>(start);
    }

    static void screenshot(QWidget *w, const char *name)
    {
        EXPECT_TRUE(w->grab().save(QString(SCREENSHOT_FOLDER) + "/" + name + ".png"));
    }

    static LoopbackHttpsServer *server;
    QTemporaryDir dir;
    QStringList questions;
    std::deque<int> answers;
    std::function<void()> onQuestion;
};

LoopbackHttpsServer *SkiffetWindowTest::server = nullptr;

} // namespace

TEST_F(SkiffetWindowTest, WholeRoadStartsTheCheckedSetupAndEnds)
{
    const QByteArray setup = setupScript();
    server->Serve("setup.sh", setup);
    offer("setup.sh", shaOf(setup));
    auto form = open(handOver(true));
    const QString listFile = form->ListFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker()); }, 30000));
    EXPECT_TRUE(form->Ended());
    // Without an X11 window of the caller there is nobody to ask to close.
    EXPECT_EQ(questions, QStringList {kFirstQuestion});
    EXPECT_FALSE(QFileInfo::exists(listFile));
    const QFileInfo kept(form->DownloadedFile());
    EXPECT_TRUE(kept.isFile());
    EXPECT_EQ(modeOf(kept.absoluteFilePath()), 0700u) << "executable for the user only";
    EXPECT_EQ(modeOf(kept.absolutePath()), 0700u) << "a private folder";
}

TEST_F(SkiffetWindowTest, SetupWithoutMatchingChecksumIsKeptShownAndNotRun)
{
    const QByteArray setup = setupScript();
    server->Serve("setup.sh", setup);
    for (const QByteArray &element : {QByteArray(), QByteArray("<sha256>00ff</sha256>"), shaOf("other bytes")}) {
        offer("setup.sh", element);
        auto form = open(handOver(true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->State() == 3 || form->Ended(); }, 30000)) << element.constData();
        ASSERT_EQ(form->State(), 3) << element.constData();
        EXPECT_FALSE(form->Ended());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Status_Label->text(), "Success");
        EXPECT_EQ(form->Path_Label->toolTip(), form->DownloadedFile());
        EXPECT_FALSE(form->Path_Label->text().isEmpty());
        EXPECT_EQ(modeOf(form->DownloadedFile()), 0600u) << "not made executable";
        if (element.isEmpty())
            screenshot(form.get(), "skiffet_success_kept");
        QTest::qWait(300);
        EXPECT_FALSE(QFileInfo::exists(marker())) << element.constData();
        form->close();
        EXPECT_TRUE(form->Ended());
        EXPECT_TRUE(QFileInfo::exists(form->DownloadedFile())) << "the setup stays";
    }
}

TEST_F(SkiffetWindowTest, WithoutAutoStartTheButtonDownloadsAndNothingRuns)
{
    const QByteArray setup = setupScript() + QByteArray(1234567, '#');
    server->Serve("setup.sh", setup);
    offer("setup.sh", shaOf(setup));
    auto form = open(handOver(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 30000));
    EXPECT_EQ(form->size(), QSize(355, 169));
    EXPECT_EQ(form->State(), 0);
    EXPECT_EQ(form->Status_Label->text(), "Ready");
    EXPECT_EQ(form->Start_TB->Caption(), "Start Download");
    EXPECT_EQ(form->NewVer_Label->Caption(), "1.0.1.xxxx");
    EXPECT_EQ(form->OldVer_Label->Caption(), "1.0.0.xxxx");
    EXPECT_EQ(form->Size_Label->Caption(), QString("1.234.%1").arg(setup.size() - 1234000));
    EXPECT_EQ(form->Top_Panel->Caption(), "Corvana64 Download");
    screenshot(form.get(), "skiffet_ready");

    QTest::mouseClick(form->Start_TB, Qt::RightButton);
    EXPECT_EQ(form->State(), 0) << "the left button only";
    QTest::mouseClick(form->Start_TB, Qt::LeftButton);
    EXPECT_EQ(form->State(), 1);
    EXPECT_EQ(form->Status_Label->text(), "Downloading");
    EXPECT_EQ(form->Start_TB->Caption(), "Break");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->State() == 3; }, 30000));
    EXPECT_EQ(form->ProgressBar->Value(), setup.size());
    EXPECT_EQ(form->ProgressBar->MaxValue(), setup.size());
    screenshot(form.get(), "skiffet_success");
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(marker()));
    EXPECT_FALSE(form->Ended());
    EXPECT_EQ(questions, QStringList {kFirstQuestion});
}

TEST_F(SkiffetWindowTest, BreakReturnsToReadyAndStartingAgainDownloadsAnew)
{
    offer("misbehave/slow", {});
    auto form = open(handOver(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 30000));
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(form->Start_TB, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->ProgressBar->Value() > 100000; }, 30000)) << round;
        if (round == 0)
            screenshot(form.get(), "skiffet_downloading");
        QTest::mouseClick(form->Start_TB, Qt::LeftButton);
        EXPECT_EQ(form->State(), 0);
        EXPECT_EQ(form->Start_TB->Caption(), "Start Download");
        EXPECT_EQ(form->ProgressBar->Value(), 0);
        QTest::qWait(700);
        EXPECT_EQ(form->ProgressBar->Value(), 0) << "nothing arrives after the break";
        EXPECT_EQ(form->State(), 0);
    }
    EXPECT_EQ(QDir(QFileInfo(form->ListFile()).absolutePath()).entryList(QDir::Files),
              QStringList {QFileInfo(form->ListFile()).fileName()})
        << "no half file";
}

TEST_F(SkiffetWindowTest, FailedDownloadShowsItsCodeAndEnds)
{
    offer("misbehave/cutoff", {});
    auto *form = open(handOver(true)).release();
    std::unique_ptr<TDownloader_Form> owner(form);
    QString status;
    onQuestion = [&] {
        if (form->isVisible()) {
            status = form->Status_Label->text();
            screenshot(form, "skiffet_failure");
        }
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Ended(); }, 30000));
    EXPECT_EQ(questions, (QStringList {kFirstQuestion, "Error - Download failure! (3)"}));
    EXPECT_EQ(status, "Failure (3)");
    EXPECT_EQ(form->State(), 2);
}

TEST_F(SkiffetWindowTest, ListFailuresAndNoNewerVersionEndWithoutTheWindow)
{
    server->Serve("old.xml", "<Quarbeck_download><download_entry><appname>Corvana64</appname><fn>s.sh</fn>"
                             "<ver>1.0.0.9</ver></download_entry></Quarbeck_download>");
    server->Serve("page.xml", "<html><body>Service moved<br></body>");
    server->Serve("foreign.xml", "<download><entry>Corvana64</entry></download>");
    const QString unreadable = "The update list could not be read!";
    const struct
    {
        const char *what;
        QString list;
        bool verHint;
        QStringList questions;
    } cases[] = {
        {"same version but the build", "old.xml", false, {}},
        {"hint asked for", "old.xml", true, {"There is no new version available!"}},
        {"list missing", "missing.xml", false, {"Error - Download failure! (1)"}},
        {"list cut off", "misbehave/cutoff", false, {"Error - Download failure! (3)"}},
        {"list that is no XML, hint asked for", "page.xml", true, {unreadable}},
        {"list that is no XML", "page.xml", false, {}},
        {"list of another kind, hint asked for", "foreign.xml", true, {unreadable}},
    };
    for (const auto &c : cases) {
        questions.clear();
        auto form = open(handOver(true, c.verHint, c.list, "1.0.0.0"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Ended(); }, 30000)) << c.what;
        EXPECT_EQ(questions, c.questions) << c.what;
        EXPECT_FALSE(form->isVisible()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(form->ListFile())) << c.what;
    }
    EXPECT_EQ(QDir(dir.filePath("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "empty private folders go";
}

TEST_F(SkiffetWindowTest, NoToTheQuestionEndsAndFetchesNothing)
{
    server->Serve("setup.sh", setupScript());
    offer("setup.sh", {});
    answers = {2};
    auto form = open(handOver(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Ended(); }, 30000));
    EXPECT_EQ(questions, QStringList {kFirstQuestion});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QDir(dir.filePath("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(SkiffetWindowTest, UnusableHandOverFileEndsAtOnceWithoutAWord)
{
    QFile wrongRoot(dir.filePath("wrong.xml"));
    ASSERT_TRUE(wrongRoot.open(QIODevice::WriteOnly));
    wrongRoot.write("<config><appName>Corvana64</appName></config>");
    wrongRoot.close();
    for (const QString &file : {dir.filePath("missing.xml"), wrongRoot.fileName()}) {
        auto form = open(file);
        EXPECT_TRUE(form->Ended());
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(questions.isEmpty());
}
