#include "platform/folders.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase
{
    const char *home;
    const char *xdgConfig; // nullptr: unset
    const char *config;
    const char *profile;
};

TEST(Folders, FollowTheEnvironment)
{
    const FolderCase cases[] = {
        {"/home/ann", nullptr, "/home/ann/.config", "/home/ann"},
        {"/home/ann/", "", "/home/ann/.config", "/home/ann"},
        {"/home/ann", "/srv/conf/", "/srv/conf", "/home/ann"},
        // A relative XDG_CONFIG_HOME is ignored, as the base-directory rules say.
        {"/home/ann", "conf", "/home/ann/.config", "/home/ann"},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(std::string(c.home) + " | " + (c.xdgConfig ? c.xdgConfig : "(unset)"));
        qputenv("HOME", c.home);
        if (c.xdgConfig)
            qputenv("XDG_CONFIG_HOME", c.xdgConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(platform::userConfigFolder(), QString::fromUtf8(c.config));
        EXPECT_EQ(platform::userProfileFolder(), QString::fromUtf8(c.profile));
    }
}

TEST(Folders, WithoutUsableHomeTheAccountsFolderIsUsed)
{
    qputenv("HOME", "relative/home");
    qunsetenv("XDG_CONFIG_HOME");
    const QString profile = platform::userProfileFolder();
    EXPECT_TRUE(profile.startsWith('/')) << profile.toStdString();
    EXPECT_EQ(platform::userConfigFolder(), profile == "/" ? QString("/.config") : profile + "/.config");
}

} // namespace
