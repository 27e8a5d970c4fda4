// The media library wrapper against the real library, without screen or sound device: the
// option list, refused options, a WAV played to its end, pause and rewind, an unplayable file.
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/vlcwrap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace pagelyn;

namespace {

QString writeFile(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Bytes)
{
    const QString path = Dir.filePath(Name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    return path;
}

const QStringList HeadlessOutputs{QStringLiteral("--aout=adummy"), QStringLiteral("--vout=dummy")};

bool waitFor(const std::function<bool()> &Done, std::chrono::seconds Limit)
{
    const auto end = std::chrono::steady_clock::now() + Limit;
    while (std::chrono::steady_clock::now() < end) {
        if (Done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Done();
}

} // namespace

TEST(VlcOptions, FixedOrderAndUdpCachingRule)
{
    VlcCaching caching;
    const QStringList file = BuildLibVlcOptions(QStringLiteral("/opt/v/LIB_VLC/"), QStringLiteral("file:///a.mp3"), caching);
    ASSERT_EQ(file.size(), 10);
    EXPECT_EQ(file.first(), QStringLiteral("--plugin-path=/opt/v/LIB_VLC/"));
    EXPECT_EQ(file.at(6), QStringLiteral("--file-caching=5000"));
    EXPECT_EQ(file.at(7), QStringLiteral("--network-caching=5000"));
    EXPECT_EQ(file.last(), QStringLiteral("--sout-x264-preset=ultrafast"));

    struct Case { const char *location; bool useFile; const char *expected; };
    for (const Case &c : {Case{"udp://@:1234", false, "--network-caching=500"},
                          Case{"UDP://@:1234", false, "--network-caching=500"},
                          Case{"UDP://@:1234", true, "--network-caching=5000"}}) {
        caching.networkUsesFileCaching = c.useFile;
        EXPECT_EQ(BuildLibVlcOptions({}, QString::fromLatin1(c.location), caching).at(7), QLatin1String(c.expected))
            << c.location;
    }
}

TEST(VlcOptions, FileLocationIsAnEscapedFileUrl)
{
    EXPECT_EQ(MediaLocationOfFile(QStringLiteral("/tmp/a b#1.wav")), QStringLiteral("file:///tmp/a%20b%231.wav"));
}

TEST(VlcWrapper, UnknownOptionIsDroppedInsteadOfRefusingToStart)
{
    TVLCLibPlugin wrapper;
    wrapper.SetExtraOptions(HeadlessOutputs + QStringList{QStringLiteral("--no-such-option-here")});
    ASSERT_TRUE(wrapper.StartLibVlc()) << wrapper.StartError().toStdString();
    EXPECT_TRUE(wrapper.DroppedOptions().contains(QStringLiteral("--no-such-option-here")));
    EXPECT_FALSE(wrapper.StartLibVlc()) << "a second start while an instance exists changes nothing";
    EXPECT_FALSE(wrapper.IsReady());
    EXPECT_EQ(wrapper.GetState(), StateError);
    EXPECT_EQ(wrapper.GetLength(), 0);
}

TEST(VlcWrapper, WavPlaysToItsEndThroughDummyOutputs)
{
    QTemporaryDir dir;
    const QString wav = writeFile(dir, QStringLiteral("tone.wav"), viewertest::SineWav(4.0));
    TVLCLibPlugin wrapper;
    wrapper.SetExtraOptions(HeadlessOutputs);
    wrapper.SetAudio(true);
    wrapper.SetLocation(MediaLocationOfFile(wav));
    wrapper.Play();
    ASSERT_TRUE(wrapper.IsReady());
    ASSERT_TRUE(waitFor([&] { return wrapper.GetState() == StatePlaying; }, std::chrono::seconds(10)));
    EXPECT_TRUE(waitFor([&] { return wrapper.GetLength() > 1000; }, std::chrono::seconds(5))) << wrapper.GetLength();

    wrapper.Pause();
    EXPECT_TRUE(waitFor([&] { return wrapper.GetState() == StatePaused; }, std::chrono::seconds(5)));
    wrapper.Pause();
    EXPECT_TRUE(waitFor([&] { return wrapper.GetState() == StatePlaying; }, std::chrono::seconds(5))) << wrapper.GetState();
    wrapper.Rewind();
    EXPECT_TRUE(waitFor([&] { return wrapper.GetState() == StateEnded; }, std::chrono::seconds(20)));

    wrapper.Stop();
    EXPECT_FALSE(wrapper.IsReady()) << "Stop releases the library objects";
    EXPECT_EQ(wrapper.GetState(), StateError);
}

TEST(VlcWrapper, UnplayableFileEndsOrFailsWithoutHanging)
{
    QTemporaryDir dir;
    const QString junk = writeFile(dir, QStringLiteral("junk.wav"), QByteArray(4096, '\x5A'));
    TVLCLibPlugin wrapper;
    wrapper.SetExtraOptions(HeadlessOutputs);
    wrapper.SetLocation(MediaLocationOfFile(junk));
    wrapper.Play();
    EXPECT_TRUE(waitFor([&] { const int s = wrapper.GetState(); return s == StateEnded || s == StateError; },
                        std::chrono::seconds(15)))
        << wrapper.GetState();
}
