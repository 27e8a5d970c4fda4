// Replacing saves: what a save killed half-way leaves is removed by the next save into the
// folder, and nothing else is.
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList savingFiles(const QDir &folder)
{
    return folder.entryList({QStringLiteral("*.saving-*")}, QDir::Files | QDir::Hidden);
}

class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A second process that starts replacing target and is killed with SIGKILL before it commits.
    void killedSave(const QString &target)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReplacingFile file(target);
            if (file.open())
                file.write("half of the new conten");
            ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    QTemporaryDir m_dir;
};

TEST_F(SaveFileTest, AKilledSaveLeavesTheTargetAndItsLeftoverGoesAtTheNextSave)
{
    writeFile(path("data.bin"), "old");
    killedSave(path("data.bin"));
    EXPECT_EQ(contents(path("data.bin")), "old");
    ASSERT_EQ(savingFiles(QDir(m_dir.path())).size(), 1); // what the fault left

    // Any later save into the folder removes it.
    QString error;
    ASSERT_TRUE(replaceFileContents(path("other.ini"), "new", &error)) << error.toStdString();
    EXPECT_EQ(savingFiles(QDir(m_dir.path())), QStringList());
    EXPECT_EQ(contents(path("other.ini")), "new");
    EXPECT_EQ(contents(path("data.bin")), "old");
}

TEST_F(SaveFileTest, ARunningSaveAndFilesThatAreNotOursStay)
{
    // Names like ours that no save of ours made, or made by a process that still runs.
    const QString running = QStringLiteral("a.ini.saving-%1-Ab12Cd").arg(::getppid());
    const QStringList others = {"data.bin.ABCDEF", "data.bin.saving-notes", "data.bin.saving-12-short",
                                "data.bin.saving-x-Ab12Cd", running};
    for (const QString &name : others)
        writeFile(path(name), "keep");

    ReplacingFile inProgress(path("b.ini"));
    ASSERT_TRUE(inProgress.open());
    ASSERT_TRUE(inProgress.write("b"));
    ASSERT_TRUE(replaceFileContents(path("c.ini"), "c"));
    for (const QString &name : others)
        EXPECT_EQ(contents(path(name)), "keep") << name.toStdString();
    EXPECT_TRUE(inProgress.commit());
    EXPECT_EQ(contents(path("b.ini")), "b");
}

TEST_F(SaveFileTest, AnUncommittedSaveRemovesItsTemporaryFile)
{
    writeFile(path("data.bin"), "old");
    {
        ReplacingFile file(path("data.bin"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new"));
    }
    EXPECT_EQ(contents(path("data.bin")), "old");
    EXPECT_EQ(savingFiles(QDir(m_dir.path())), QStringList());
}

TEST_F(SaveFileTest, NewFilesAreCreatedOnlyUnderFreeNames)
{
    writeFile(path("taken"), "mine");
    ASSERT_TRUE(QFile::link("nowhere", path("link")));
    const struct
    {
        const char *name;
        bool created;
        bool exists;
    } cases[] = {{"free", true, false}, {"taken", false, true}, {"link", false, true}, {"no/folder/x", false, false}};
    for (const auto &c : cases) {
        bool exists = true;
        QString error;
        EXPECT_EQ(createNewFile(path(c.name), &exists, &error), c.created) << c.name;
        EXPECT_EQ(exists, c.exists) << c.name;
        EXPECT_EQ(error.isEmpty(), c.created || c.exists) << c.name;
    }
    EXPECT_EQ(contents(path("taken")), "mine");
    EXPECT_EQ(contents(path("free")), "");
}

} // namespace
