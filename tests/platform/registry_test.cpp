#include "platform/registry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::RegistryKey;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Quarbeck\\Corvana64\\v1\\Inst2");

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    QString storeFile() const { return m_config.path() + "/Quarbeck/Corvana64/registry.ini"; }

    QTemporaryDir m_config;
};

TEST_F(RegistryTest, ValuesRoundTripThroughTheProgramsFile)
{
    {
        auto key = RegistryKey::open(kKey, true);
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->writeInt("PosTop_main_1", -200));
        EXPECT_TRUE(key->writeInt("DimWidth_main_1", 2147483647));
        EXPECT_TRUE(key->writeString("Last file", "a, b; \"c\" = %20 @x"));
    }
    EXPECT_TRUE(QFile::exists(storeFile()));
    auto key = RegistryKey::open(kKey, false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readInt("PosTop_main_1"), -200);
    EXPECT_EQ(key->readInt("DimWidth_main_1"), 2147483647);
    EXPECT_EQ(key->readString("Last file"), "a, b; \"c\" = %20 @x");
    EXPECT_TRUE(key->valueExists("PosTop_main_1"));
    EXPECT_FALSE(key->valueExists("PosLeft_main_1"));
    EXPECT_EQ(key->readInt("PosLeft_main_1"), std::nullopt);
    EXPECT_EQ(key->readString("PosLeft_main_1"), std::nullopt);
    EXPECT_EQ(key->readInt("Last file"), std::nullopt) << "text is no integer";
}

TEST_F(RegistryTest, NamesAreKeptExactly)
{
    const QStringList names = {"PosTop_main_1", "with blank", "a/b", "a%2Fb", "back\\slash", "Ümlaut", "x=y"};
    {
        auto key = RegistryKey::open(kKey, true);
        ASSERT_TRUE(key);
        for (int i = 0; i < names.size(); ++i)
            EXPECT_TRUE(key->writeInt(names[i], i)) << names[i].toStdString();
    }
    auto key = RegistryKey::open(kKey, false);
    ASSERT_TRUE(key);
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(key->readInt(names[i]), i) << names[i].toStdString();
    // "a/b" must not have made a subkey "a".
    EXPECT_FALSE(RegistryKey::open(kKey + "\\a", false));
}

TEST_F(RegistryTest, KeysAreSeparate)
{
    auto inst1 = RegistryKey::open("SOFTWARE\\Quarbeck\\Corvana64\\v1\\Inst1", true);
    auto inst2 = RegistryKey::open(kKey, true);
    auto viewer = RegistryKey::open("SOFTWARE\\Quarbeck\\Pagelyn\\v1\\Inst0", true);
    ASSERT_TRUE(inst1 && inst2 && viewer);
    ASSERT_TRUE(inst1->writeInt("x", 1));
    ASSERT_TRUE(inst2->writeInt("x", 2));
    ASSERT_TRUE(viewer->writeInt("x", 3));
    // A second object on the same file sees the other's write: each write is stored at once.
    EXPECT_EQ(RegistryKey::open("SOFTWARE\\Quarbeck\\Corvana64\\v1\\Inst1", false)->readInt("x"), 1);
    EXPECT_EQ(RegistryKey::open(kKey, false)->readInt("x"), 2);
    EXPECT_EQ(RegistryKey::open("SOFTWARE\\Quarbeck\\Pagelyn\\v1\\Inst0", false)->readInt("x"), 3);
    EXPECT_TRUE(QFile::exists(m_config.path() + "/Quarbeck/Pagelyn/registry.ini"));
}

TEST_F(RegistryTest, AKeyWithoutValuesOpensOnlyForCreating)
{
    EXPECT_FALSE(RegistryKey::open(kKey, false));
    auto created = RegistryKey::open(kKey, true);
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->valueExists("x"));
    EXPECT_FALSE(RegistryKey::open(kKey, false)) << "opening to create stores nothing";
    ASSERT_TRUE(created->writeInt("x", 5));
    EXPECT_TRUE(RegistryKey::open(kKey, false));
    // A key above one that holds values exists too.
    EXPECT_TRUE(RegistryKey::open("SOFTWARE\\Quarbeck\\Corvana64\\v1", false));
}

TEST_F(RegistryTest, PathsOutsideAProgramsKeyNeverOpen)
{
    const char *paths[] = {
        "", "SOFTWARE", "SOFTWARE\\Quarbeck", "HARDWARE\\Quarbeck\\Corvana64", "SOFTWARE\\..\\Corvana64",
        "SOFTWARE\\Quarbeck\\..", "SOFTWARE\\Quar/beck\\Corvana64", "SOFTWARE\\\\Corvana64\\v1",
        "SOFTWARE\\Quarbeck\\Corvana64\\v1\\\\Inst1", "SOFTWARE\\Quarbeck\\Corvana64\\v1/Inst1",
    };
    for (const char *path : paths)
        EXPECT_FALSE(RegistryKey::open(path, true)) << path;
    EXPECT_TRUE(RegistryKey::open("software\\Quarbeck\\Corvana64", true));
}

TEST_F(RegistryTest, AnUnwritableStoreReportsFailure)
{
    // A file where the program's folder should be: nothing can be stored below it.
    QFile blocker(m_config.path() + "/Quarbeck");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto key = RegistryKey::open(kKey, true);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->writeInt("x", 1));
    EXPECT_FALSE(key->writeString("y", "z"));
}

} // namespace
