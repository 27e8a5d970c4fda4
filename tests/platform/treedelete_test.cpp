#include "platform/treedelete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

class DeleteTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_tree = m_root.path() + "/tree";
        m_outside = m_root.path() + "/outside";
        ASSERT_TRUE(QDir().mkpath(m_tree + "/a/b/c"));
        ASSERT_TRUE(QDir().mkpath(m_outside + "/inner"));
        writeFile(m_tree + "/top.txt");
        writeFile(m_tree + "/.hidden");
        writeFile(m_tree + "/a/b/c/deep.txt");
        writeFile(m_outside + "/keep.txt");
        writeFile(m_outside + "/inner/keep.txt");
    }

    void expectOutsideIntact() const
    {
        EXPECT_TRUE(QFile::exists(m_outside + "/keep.txt"));
        EXPECT_TRUE(QFile::exists(m_outside + "/inner/keep.txt"));
    }

    QTemporaryDir m_root;
    QString m_tree;
    QString m_outside;
};

TEST_F(DeleteTreeTest, RemovesTheWholeTreeWithOrWithoutTrailingSlash)
{
    EXPECT_TRUE(platform::deleteTree(m_tree + "/"));
    EXPECT_FALSE(QFileInfo::exists(m_tree));
    EXPECT_TRUE(platform::deleteTree(m_outside));
    EXPECT_FALSE(QFileInfo::exists(m_outside));
}

TEST_F(DeleteTreeTest, LinksInsideAreRemovedNotFollowed)
{
    ASSERT_TRUE(QFile::link(m_outside, m_tree + "/a/to_folder"));
    ASSERT_TRUE(QFile::link(m_outside + "/keep.txt", m_tree + "/to_file"));
    ASSERT_TRUE(QFile::link(m_root.path() + "/missing", m_tree + "/dangling"));
    EXPECT_TRUE(platform::deleteTree(m_tree));
    EXPECT_FALSE(QFileInfo::exists(m_tree));
    expectOutsideIntact();
}

TEST_F(DeleteTreeTest, AFolderThatIsALinkIsRefused)
{
    const QString link = m_root.path() + "/link";
    ASSERT_TRUE(QFile::link(m_outside, link));
    EXPECT_FALSE(platform::deleteTree(link));
    EXPECT_FALSE(platform::deleteTree(link + "/"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    expectOutsideIntact();
}

TEST_F(DeleteTreeTest, RefusedPathsDeleteNothing)
{
    QDir::setCurrent(m_root.path());
    writeFile(m_root.path() + "/plain.txt");
    const QString refused[] = {
        "", "/", "//", "/.", "tree", "./tree", "tree/", m_tree + "/..", m_tree + "/.",
        m_root.path() + "/missing", m_root.path() + "/plain.txt",
    };
    for (const QString &path : refused)
        EXPECT_FALSE(platform::deleteTree(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(m_tree + "/a/b/c/deep.txt"));
    EXPECT_TRUE(QFile::exists(m_root.path() + "/plain.txt"));
    expectOutsideIntact();
}

TEST_F(DeleteTreeTest, SomethingThatCannotBeRemovedGivesFalse)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // a/b cannot lose its entries; what lies deeper, in c, can still go.
    ASSERT_EQ(chmod(QFile::encodeName(m_tree + "/a/b").constData(), 0500), 0);
    EXPECT_FALSE(platform::deleteTree(m_tree));
    EXPECT_TRUE(QFileInfo(m_tree + "/a/b/c").isDir());
    EXPECT_FALSE(QFile::exists(m_tree + "/a/b/c/deep.txt"));
    chmod(QFile::encodeName(m_tree + "/a/b").constData(), 0700);
}

} // namespace
