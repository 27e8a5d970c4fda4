#include "corvana/cl_appdownloader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls for a file the downloader process writes; the wait ends as soon as it is there.
bool waitForFile(const QString &fileName)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(fileName)) {
        if (clock.elapsed() > 20000)
            return false;
        QThread::msleep(10);
    }
    return true;
}

TEST(AppDownloader, HandOverFileHoldsTheNineValuesInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TAppDownloader launcher("Corvana64");
    launcher.SetUpdUrl("https://host.example/Download/download_corvana64.xml");
    launcher.SetCurrVersion("1.0.0.0");
    launcher.SetAppHwnd(4194311);
    launcher.SetRunSetup(true);
    launcher.SetAutoStart(true);
    launcher.SetVerHint(false);
    ASSERT_TRUE(launcher.WriteConfig(dir.filePath("h.xml")));
    EXPECT_EQ(readAll(dir.filePath("h.xml")).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<downloader_config>\n"
              "    <appName>Corvana64</appName>\n"
              "    <updUrl>https://host.example/Download/download_corvana64.xml</updUrl>\n"
              "    <currVersion>1.0.0.0</currVersion>\n"
              "    <appHwnd>4194311</appHwnd>\n"
              "    <appSetup>1</appSetup>\n"
              "    <autoStart>1</autoStart>\n"
              "    <appVerHint>0</appVerHint>\n"
              "    <appMonIdx>0</appMonIdx>\n"
              "    <flags>0</flags>\n"
              "</downloader_config>\n");
    EXPECT_FALSE(launcher.WriteConfig(dir.filePath("missing/h.xml")));
}

TEST(AppDownloader, WithoutTheDownloaderNothingHappens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TAppDownloader launcher("Corvana64");
    launcher.SetDownloaderExe(dir.filePath("Skiffet"));
    launcher.SetProfileFolder(dir.path());
    EXPECT_FALSE(launcher.Available());
    launcher.Run(1);
    EXPECT_TRUE(launcher.ConfigFile().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// The downloader here is a script that keeps a copy of the file it was handed and its arguments.
TEST(AppDownloader, EachRunHandsANewFileAndOnlyTheLastIsDeletedAtTheEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("profile");
    const QString script = dir.filePath("Skiffet");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/seen_$(basename \"$2\")\"\n"
                   "cp \"$2\" \"$out.tmp\" && echo \"$1\" >> \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString first, second;
    {
        TAppDownloader launcher("Corvana64");
        launcher.SetDownloaderExe(script);
        launcher.SetProfileFolder(dir.filePath("profile"));
        ASSERT_TRUE(launcher.Available());
        launcher.Run(2);
        first = launcher.ConfigFile();
        ASSERT_TRUE(waitForFile(dir.filePath("seen_" + QFileInfo(first).fileName())));
        QThread::msleep(2); // the next file is named by a later tick
        launcher.SetVerHint(true);
        launcher.Run(3);
        second = launcher.ConfigFile();
        ASSERT_NE(first, second);
        ASSERT_TRUE(waitForFile(dir.filePath("seen_" + QFileInfo(second).fileName())));
        EXPECT_TRUE(QFileInfo(first).fileName().endsWith(".xml"));
        EXPECT_EQ(QFileInfo(first).absolutePath(), dir.filePath("profile"));
    }
    const QByteArray seen = readAll(dir.filePath("seen_" + QFileInfo(second).fileName()));
    EXPECT_TRUE(seen.contains("<appVerHint>1</appVerHint>"));
    EXPECT_TRUE(seen.contains("<appMonIdx>3</appMonIdx>"));
    EXPECT_TRUE(seen.endsWith("-f\n"));
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}

} // namespace
