// The engine drives a whole load without windows: no widget library in the process, questions
// answered by the loader's own hook.
#include "engine/clTextList.h"
#include "engine/datadefs.h"
#include "engine/logloader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <link.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> loadedLibraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            static_cast<std::vector<std::string> *>(data)->emplace_back(info->dlpi_name ? info->dlpi_name : "");
            return 0;
        },
        &names);
    return names;
}

TEST(EngineHeadless, NoWidgetLibraryIsLoaded)
{
    const std::vector<std::string> libraries = loadedLibraries();
    ASSERT_FALSE(libraries.empty());
    for (const std::string &name : libraries)
        EXPECT_EQ(name.find("Qt6Widgets"), std::string::npos) << name;
}

TEST(EngineHeadless, OpensALogAndAsksThroughItsHook)
{
    QTemporaryDir folder;
    TempFolder = folder.path() + QLatin1Char('/');
    const QString path = folder.filePath("app.log");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("first\r\nsecond\nthird");
    }

    std::vector<QString> asked;
    TLogLoader::Hooks hooks;
    hooks.Ask = [&](const MsgDialogQuestion &question) {
        asked.push_back(question.Text);
        return 1;
    };
    TLogLoader loader(hooks);
    TLoadOptions options;
    EXPECT_EQ(loader.OpenLogFile(path, true, options).Outcome, TLoadOutcome::Loaded);
    ASSERT_NE(TextList, nullptr);
    ASSERT_EQ(LineRecords.size(), 3u);
    EXPECT_EQ(TextList->GetLine(LineRecords[1].iLine, LineRecords[1].iChunk), "second");
    EXPECT_EQ(TextList->GetLine(LineRecords[2].iLine, LineRecords[2].iChunk), "third");
    EXPECT_TRUE(asked.empty());

    // Opening the file shown asks the reload question through the hook; yes loads it again.
    EXPECT_EQ(loader.OpenLogFile(path, false, options).Outcome, TLoadOutcome::Loaded);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "File already loaded - do you want to reload?");

    EXPECT_TRUE(loader.ConfirmReplaceContent(false, true));
    EXPECT_EQ(TextList, nullptr);
    EXPECT_TRUE(LineRecords.empty());
    RecentFiles.clear();
    TempFolder.clear();
}

} // namespace
