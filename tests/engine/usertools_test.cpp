// What a user tool run builds before it starts the program: the file's name, its text and the
// argument list.
#include "engine/usertools.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UserTools, FileSuffixFromTheExtensionAndRefusedExtensions)
{
    const struct
    {
        const char *ext;
        std::optional<QString> suffix;
    } cases[] = {
        {"txt", QStringLiteral(".txt")},
        {".txt", QStringLiteral(".txt")},
        {"", QStringLiteral(".tmp")},
        {"../x", std::nullopt},
        {"..", std::nullopt},
        {"a/b", std::nullopt},
        {"a\\b", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(engine::ToolFileSuffix(QString::fromLatin1(c.ext)), c.suffix) << c.ext;
}

TEST(UserTools, ArgumentsInOrderEachOneArgument)
{
    TToolSettings tool;
    EXPECT_EQ(engine::ToolArguments(tool, QStringLiteral("/t/1.tmp")), QStringList{QStringLiteral("/t/1.tmp")});
    tool.ToolFileParam = QStringLiteral("-f");
    EXPECT_EQ(engine::ToolArguments(tool, QStringLiteral("/t/1.tmp")),
              (QStringList{QStringLiteral("-f"), QStringLiteral("/t/1.tmp")}));
    tool.ToolParams = QStringLiteral("--mode a b; rm x");
    EXPECT_EQ(engine::ToolArguments(tool, QStringLiteral("/t/1.tmp")),
              (QStringList{QStringLiteral("-f"), QStringLiteral("/t/1.tmp"), QStringLiteral("--mode a b; rm x")}));
}

// The prefix goes straight before the text, the bytes are written exactly, and a taken name
// gets a suffix rather than replacing the other run's file.
TEST(UserTools, FileHoldsPrefixAndTextAndNeverReplacesAnotherRunsFile)
{
    QTemporaryDir folder;
    TToolSettings tool;
    tool.ToolAddToFile = QStringLiteral("HEAD:");
    const engine::ToolFileResult first =
        engine::WriteToolFile(folder.path(), QStringLiteral("77"), QStringLiteral(".txt"), engine::ToolFileText(tool, "line\r\n"));
    const engine::ToolFileResult second =
        engine::WriteToolFile(folder.path(), QStringLiteral("77"), QStringLiteral(".txt"), "other");
    ASSERT_FALSE(first.FileName.isEmpty());
    ASSERT_FALSE(second.FileName.isEmpty());
    EXPECT_TRUE(first.FileName.endsWith(QStringLiteral("/77.txt")));
    EXPECT_TRUE(second.FileName.endsWith(QStringLiteral("/77_1.txt")));
    QFile file(first.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("HEAD:line\r\n"));

    const engine::ToolFileResult failed =
        engine::WriteToolFile(folder.filePath(QStringLiteral("missing")), QStringLiteral("1"), QStringLiteral(".tmp"), "x");
    EXPECT_TRUE(failed.FileName.isEmpty());
    EXPECT_FALSE(failed.Error.isEmpty());
}
