#include "platform/versioninfo.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

#ifdef EXPECTED_FILE_VERSION
#define VERSION_SUITE VersionInfo
#else
#define VERSION_SUITE NoVersionInfo
#endif

TEST(VERSION_SUITE, ProgramFilePathIsThisTestProgram)
{
    const QFileInfo file(platform::programFilePath());
    EXPECT_TRUE(file.isAbsolute());
    EXPECT_TRUE(file.isExecutable());
    EXPECT_FALSE(file.isSymLink());
#ifdef EXPECTED_FILE_VERSION
    EXPECT_EQ(file.fileName(), "platform_versioninfo_test");
#else
    EXPECT_EQ(file.fileName(), "platform_no_versioninfo_test");
#endif
}

#ifdef EXPECTED_FILE_VERSION
TEST(VersionInfo, BuiltInStringsOfTheProgram)
{
    const platform::BuiltInVersionInfo *info = platform::programVersionInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->companyName, "Quarbeck");
    EXPECT_EQ(info->fileDescription, "platform_versioninfo_test");
    EXPECT_EQ(info->fileVersion, EXPECTED_FILE_VERSION);
    EXPECT_EQ(info->internalName, "");
    EXPECT_EQ(info->legalCopyright, "Copyright (C) Quarbeck");
    EXPECT_EQ(info->legalTrademarks, "");
    EXPECT_EQ(info->originalFilename, "platform_versioninfo_test");
    EXPECT_EQ(info->productName, "Corvana64");
    EXPECT_EQ(info->productVersion, EXPECTED_FILE_VERSION);
    EXPECT_EQ(info->comments, "");
}
#else
TEST(NoVersionInfo, NoneInAProgramBuiltWithout)
{
    EXPECT_EQ(platform::programVersionInfo(), nullptr);
}
#endif

} // namespace
