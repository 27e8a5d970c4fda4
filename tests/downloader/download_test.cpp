// The engine against a real HTTPS server on loopback: the update road and every way a transfer
// fails, each with its error code, and breaking off. Nothing a failed transfer fetched is left.
#include "downloader/cl_downloader.h"
#include "downloader/downloadfolder.h"
#include "httpsserver.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <vector>

using namespace downloader;

namespace {

// Stands in for the downloader window: records the progress messages it receives.
class ProgressWindow : public QObject
{
public:
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> messages;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != platform::WindowMessageEvent::eventType())
            return QObject::event(e);
        const auto *m = static_cast<platform::WindowMessageEvent *>(e);
        if (m->message() == WM_DOWNLOAD_PROGRESS)
            messages.emplace_back(m->wParam(), m->lParam());
        return true;
    }
};

struct Outcome
{
    int done = 0;
    std::vector<std::int32_t> errors;
    bool finished() const { return done + int(errors.size()) > 0; }
};

class DownloadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InitHttps());
        server = new LoopbackHttpsServer;
        ASSERT_TRUE(server->Start()) << server->Error().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(server);
        folder = TDownloadFolder::Create(parent.path());
        ASSERT_TRUE(folder);
        env.TempFolder = folder->Path();
        env.Http.CaFile = server->CaFile();
        env.Http.IdleTimeoutSeconds = 2;
    }

    std::unique_ptr<TDownloader> make(const QString &baseUrl, const QString &fileName, const QString &version = {})
    {
        auto d = std::make_unique<TDownloader>("Corvana64", baseUrl, fileName, version, &window, env);
        d->OnDone = [this](TDownloader *) { ++outcome.done; };
        d->OnError = [this](TDownloader *, std::int32_t code) { outcome.errors.push_back(code); };
        return d;
    }

    void waitForOutcome() { ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.finished(); }, 30000)); }

    QStringList filesLeft() const { return QDir(folder->Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden); }

    static LoopbackHttpsServer *server;
    QTemporaryDir parent;
    std::optional<TDownloadFolder> folder;
    TDownloaderEnv env;
    ProgressWindow window;
    Outcome outcome;
};

LoopbackHttpsServer *DownloadTest::server = nullptr;

const QByteArray kSetup = "#!/bin/sh\necho setup\n" + QByteArray(300000, '#');

} // namespace

TEST_F(DownloadTest, ListThenSizeThenSetupArriveWithProgress)
{
    server->Serve("Download/v2/setup.sh", kSetup);
    server->Serve("setup.sh", kSetup);
    const QByteArray hash = QCryptographicHash::hash(kSetup, QCryptographicHash::Sha256).toHex();
    server->Serve("list.xml", "<Quarbeck_download><download_entry><appname>corvana64</appname><fn>setup.sh</fn>"
                              "<ver>1.0.1.0</ver><path>Download/v2/</path><url>" +
                                  server->BaseUrl().toUtf8() + "</url><sha256>" + hash +
                                  "</sha256></download_entry></Quarbeck_download>");

    auto list = make(server->BaseUrl() + "list.xml", folder->Path() + "123_Skiffet.xml", "1.0.0.9");
    bool newer = false;
    list->OnDone = [&](TDownloader *d) {
        ++outcome.done;
        newer = d->IsNewVersion();
    };
    ASSERT_TRUE(list->CheckUpdate());
    waitForOutcome();
    ASSERT_EQ(outcome.done, 1) << (outcome.errors.empty() ? -1 : outcome.errors[0]);
    EXPECT_EQ(list->TargetPath(), folder->Path() + "123_Skiffet.xml");
    ASSERT_TRUE(newer);
    TUpdateInfo info;
    list->GetInfo(info);
    EXPECT_EQ(info.NewVersion, "1.0.1.0");
    EXPECT_EQ(info.CurrentVersion, "1.0.0.9");
    EXPECT_EQ(info.Size, kSetup.size()); // asked at base URL + path + file name
    EXPECT_EQ(list->RequestUrl(), server->BaseUrl() + "Download/v2/setup.sh");
    EXPECT_EQ(info.Sha256, QString::fromLatin1(hash));

    outcome = {};
    window.messages.clear();
    auto file = make(info.BaseUrl, info.FileName);
    ASSERT_TRUE(file->DownloadFile());
    waitForOutcome();
    ASSERT_EQ(outcome.done, 1);
    EXPECT_EQ(file->TargetPath(), folder->Path() + "setup.sh");
    QFile received(file->TargetPath());
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), kSetup);
    EXPECT_EQ(file->ReceivedSha256(), QString::fromLatin1(hash));
    // The total first, then growing counts that end at the total.
    ASSERT_GE(window.messages.size(), 2u);
    EXPECT_EQ(window.messages.front(), std::make_pair(std::uintptr_t(2), std::intptr_t(kSetup.size())));
    EXPECT_EQ(window.messages.back(), std::make_pair(std::uintptr_t(1), std::intptr_t(kSetup.size())));
    for (std::size_t i = 2; i < window.messages.size(); ++i)
        EXPECT_GE(window.messages[i].second, window.messages[i - 1].second);
}

TEST_F(DownloadTest, FailuresGiveTheirCodeAndLeaveNoFile)
{
    server->Serve("setup.sh", kSetup);
    const struct
    {
        const char *what;
        QString baseUrl;
        const char *fileName;
        QString caFile;
        std::int32_t code;
    } cases[] = {
        {"404", server->BaseUrl(), "missing.sh", server->CaFile(), ErrSizeRequest},
        {"no length", server->BaseUrl(), "misbehave/nolength", server->CaFile(), ErrNoSize},
        {"zero length", server->BaseUrl(), "misbehave/zerolength", server->CaFile(), ErrNoSize},
        {"empty body", server->BaseUrl(), "misbehave/empty", server->CaFile(), ErrEmpty},
        {"cut off", server->BaseUrl(), "misbehave/cutoff", server->CaFile(), ErrTransfer},
        {"longer", server->BaseUrl(), "misbehave/longer", server->CaFile(), ErrTransfer},
        {"stalls", server->BaseUrl(), "misbehave/stall", server->CaFile(), ErrTransfer},
        {"redirect to http", server->BaseUrl(), "misbehave/redirect-http", server->CaFile(), ErrSizeRequest},
        {"untrusted CA", server->BaseUrl(), "setup.sh", server->OtherCaFile(), ErrSizeRequest},
        {"wrong host name", server->BaseUrlByAddress(), "setup.sh", server->CaFile(), ErrSizeRequest},
        {"plain http", QString(server->BaseUrl()).replace("https:", "http:"), "setup.sh", server->CaFile(),
         ErrSizeRequest},
        {"no plain name", server->BaseUrl(), "Download/", server->CaFile(), ErrSizeRequest},
    };
    for (const auto &c : cases) {
        outcome = {};
        env.Http.CaFile = c.caFile;
        auto d = make(c.baseUrl, c.fileName);
        d->DownloadFile();
        waitForOutcome();
        EXPECT_EQ(outcome.done, 0) << c.what;
        EXPECT_EQ(outcome.errors, std::vector<std::int32_t> {c.code}) << c.what;
        EXPECT_EQ(d->ErrorCode(), c.code) << c.what;
        EXPECT_TRUE(d->TargetPath().isEmpty()) << c.what;
        EXPECT_EQ(filesLeft(), QStringList()) << c.what;
    }
}

TEST_F(DownloadTest, ListVersionsThatAreNoNumbersFailTheTransfer)
{
    server->Serve("badlist.xml", "<Quarbeck_download><download_entry><appname>Corvana64</appname><fn>s.sh</fn>"
                                 "<ver>1.x.0.0</ver></download_entry></Quarbeck_download>");
    server->Serve("oldlist.xml", "<Quarbeck_download><download_entry><appname>Corvana64</appname><fn>s.sh</fn>"
                                 "<ver>1.0.0.7</ver></download_entry></Quarbeck_download>");
    // A list that cannot be compared fails as a transfer; an older version is simply no update.
    const struct
    {
        const char *list;
        std::vector<std::int32_t> errors;
        std::optional<bool> newer;
    } cases[] = {{"badlist.xml", {ErrTransfer}, std::nullopt}, {"oldlist.xml", {}, false}};
    for (const auto &[list, errors, expectNewer] : cases) {
        outcome = {};
        std::optional<bool> newer;
        auto d = make(server->BaseUrl() + list, folder->Path() + list, "1.0.0.0");
        d->OnDone = [&](TDownloader *self) {
            ++outcome.done;
            newer = self->IsNewVersion();
        };
        d->CheckUpdate();
        waitForOutcome();
        EXPECT_EQ(outcome.errors, errors) << list;
        EXPECT_EQ(newer, expectNewer) << list;
    }
}

TEST_F(DownloadTest, BreakingOffDeliversNothingMoreAndLeavesNoFile)
{
    auto d = make(server->BaseUrl(), "misbehave/slow");
    d->DownloadFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.messages.size() >= 3; }, 30000));
    d.reset();
    const std::size_t seen = window.messages.size();
    QTest::qWait(1500);
    EXPECT_EQ(window.messages.size(), seen);
    EXPECT_FALSE(outcome.finished());
    EXPECT_EQ(filesLeft(), QStringList());
}

TEST_F(DownloadTest, StoppedDownloaderDeliversNothingWhileItStillExists)
{
    server->Serve("setup.sh", kSetup);
    auto d = make(server->BaseUrl(), "setup.sh");
    d->DownloadFile();
    d->Stop();
    QTest::qWait(1500);
    EXPECT_FALSE(outcome.finished());
    EXPECT_TRUE(window.messages.empty());
}
