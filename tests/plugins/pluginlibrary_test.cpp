#include "plugins/pluginlibrary.h"
#define CORVANA_PLUGIN_HOST
#include "plugins/sdk/corvana_plugin.h"

#include "pluginfixture.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

using plugins::PluginModule;

namespace {

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The processor's call counter of one module instance.
QByteArray countedCall(const PluginModule &module)
{
    const auto start = module.resolve<StartDataProcessorMsg_t>("StartDataProcessorMsg");
    char *buffer = nullptr;
    std::int32_t length = 0;
    start("", "mode=counter", 0, 12, &buffer, &length);
    return plugins::TakePluginBuffer(buffer, length);
}

} // namespace

using PluginLibrary = PluginTest;

TEST_F(PluginLibrary, RefusesNamesThatWouldReachTheProgramOrTheSearchPath)
{
    for (const QString &name : {QString(), QStringLiteral("corv_sample_decoder.so"), QStringLiteral("libc.so.6"),
                                QStringLiteral("./corv_sample_decoder.so"), folder() + "missing.so"}) {
        QString error;
        EXPECT_EQ(PluginModule::open(name, &error), nullptr) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(PluginLibrary, ResolvesExportsByExactNameOnly)
{
    const auto module = PluginModule::open(sampleDecoder());
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module->symbol("StartDataProcessorMsg"), nullptr);
    EXPECT_NE(module->symbol("GetDecoderMessages"), nullptr);
    EXPECT_EQ(module->symbol("startdataprocessormsg"), nullptr);
    // The helpers of the plug-in are not exported.
    EXPECT_EQ(module->symbol("hex_decode"), nullptr);
    EXPECT_EQ(module->symbol("StartDataProcessorFile"), nullptr);
}

TEST_F(PluginLibrary, AFileThatIsNoLibraryIsNotLoaded)
{
    const QString fake = folder() + "fake.so";
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    QString error;
    EXPECT_EQ(PluginModule::open(fake, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PluginLibrary, CopiesAreSeparateModuleInstances)
{
    const QString first = subFolder("a") + "proc.so";
    const QString second = subFolder("b") + "proc.so";
    ASSERT_TRUE(plugins::CopyPluginFile(sampleProcessor(), first));
    ASSERT_TRUE(plugins::CopyPluginFile(sampleProcessor(), second));
    const auto a = PluginModule::open(first);
    const auto b = PluginModule::open(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(countedCall(*a), "1");
    EXPECT_EQ(countedCall(*a), "2");
    EXPECT_EQ(countedCall(*b), "1");
}

TEST_F(PluginLibrary, ReloadingAfterCloseStartsWithFreshState)
{
    const QString copy = copyOf(sampleProcessor(), "proc.so");
    auto module = PluginModule::open(copy);
    ASSERT_NE(module, nullptr);
    countedCall(*module);
    EXPECT_EQ(countedCall(*module), "2");
    module.reset();
    module = PluginModule::open(copy);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(countedCall(*module), "1");
}

TEST_F(PluginLibrary, CopyReplacesByRenameAndNeverALoadedFile)
{
    const QString target = folder() + "proc.so";
    QString error;
    EXPECT_FALSE(plugins::CopyPluginFile(folder() + "absent.so", target, &error));
    EXPECT_FALSE(QFileInfo::exists(target));

    ASSERT_TRUE(plugins::CopyPluginFile(sampleProcessor(), target));
    const ino_t before = inodeOf(target);
    ASSERT_TRUE(plugins::CopyPluginFile(sampleDecoder(), target));
    EXPECT_NE(inodeOf(target), before);
    EXPECT_EQ(QFileInfo(target).size(), QFileInfo(sampleDecoder()).size());
    EXPECT_TRUE(QFileInfo(target).isExecutable());

    {
        const auto module = PluginModule::open(target);
        ASSERT_NE(module, nullptr);
        EXPECT_TRUE(plugins::IsPluginFileLoaded(target));
        const ino_t loaded = inodeOf(target);
        EXPECT_FALSE(plugins::CopyPluginFile(sampleProcessor(), target, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(inodeOf(target), loaded);
        // The module still works: its file was never touched.
        EXPECT_NE(module->symbol("GetDecoderMessages"), nullptr);
    }
    EXPECT_FALSE(plugins::IsPluginFileLoaded(target));
    EXPECT_TRUE(plugins::CopyPluginFile(sampleProcessor(), target));
}

TEST(PluginBuffer, CopiesNoMoreThanReportedNorAllocated)
{
    struct Case
    {
        const char *bytes;
        std::size_t allocated;
        std::int32_t reported;
        QByteArray expected;
    };
    const Case cases[] = {
        {"abcdef", 6, 3, "abc"},
        {"abcdef", 6, 0, ""},
        {"abcdef", 6, -4, ""},
        // A length beyond the allocation reads only what malloc gave (it may round up).
        {"abcdef", 6, 0x7FFFFFFF, "abcdef"},
    };
    for (const Case &c : cases) {
        char *buffer = static_cast<char *>(std::malloc(c.allocated));
        std::memcpy(buffer, c.bytes, c.allocated);
        const QByteArray taken = plugins::TakePluginBuffer(buffer, c.reported);
        EXPECT_TRUE(taken.startsWith(c.expected)) << c.reported;
        EXPECT_LT(taken.size(), 64) << c.reported;
        if (c.reported < 6) {
            EXPECT_EQ(taken, c.expected);
        }
    }
    EXPECT_TRUE(plugins::TakePluginBuffer(nullptr, 10).isEmpty());
}

TEST(PluginBuffer, TextEndsAtTheFirstNul)
{
    EXPECT_EQ(plugins::UpToFirstNul(QByteArray("abc\0def", 7)), "abc");
    EXPECT_EQ(plugins::UpToFirstNul("abc"), "abc");
}

TEST(PluginBuffer, TextWithoutANulStopsAtTheReportedLengthOrTheAllocation)
{
    const auto malloced = [](const char *bytes, std::size_t size) {
        char *buffer = static_cast<char *>(std::malloc(size));
        std::memcpy(buffer, bytes, size);
        return buffer;
    };
    EXPECT_EQ(plugins::TakePluginText(malloced("/tmp/a.out\0junk", 15), 0), "/tmp/a.out");
    EXPECT_EQ(plugins::TakePluginText(malloced("/tmp/a.outjunk", 14), 10), "/tmp/a.out");
    // No NUL and no length: as far as the allocation holds (malloc may round up with zeros or
    // leftovers, so only the start is certain).
    EXPECT_TRUE(plugins::TakePluginText(malloced("/tmp/b.out", 10), -1).startsWith("/tmp/b.out"));
    EXPECT_TRUE(plugins::TakePluginText(nullptr, 5).isEmpty());
}
