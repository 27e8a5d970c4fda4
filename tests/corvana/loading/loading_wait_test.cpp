// The wait window's levels over a visible main window: open while a file is mapped, closed again
// on every way out of a load.
#include "engine/logloader.h"
#include "sharedforms/datadefs.h"
#include "corvana/loaderprompts.h"

#include "loadingfixture.h"
#include "scriptedmsgdialog.h"

#include <QWidget>

namespace {

class LoadingWaitTest : public LoadingTest
{
protected:
    LoadingWaitTest()
    {
        anchor.show();
    }

    // Answers every question with `answer`, noting the open wait levels when it was asked.
    MsgDialogResponder recordLevels(std::int32_t answer)
    {
        return [this, answer](const MsgDialogQuestion &) {
            levelsWhenAsked.push_back(WaitCount);
            return answer;
        };
    }

    QWidget anchor;
    TLoadOptions options;
    std::vector<std::int32_t> levelsWhenAsked;
};

TEST_F(LoadingWaitTest, LevelsStayBalancedOnEveryWayOut)
{
    std::int32_t levelWhileLoading = -1;
    TLogLoader::Hooks hooks = WindowLoaderHooks(&anchor);
    hooks.LetEventsRun = [&] { levelWhileLoading = WaitCount; };
    TLogLoader loader(hooks);
    const QString lines = write("lines.log", "1\n2\n3\n");

    EXPECT_EQ(loader.OpenLogFile(lines, false, options).Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(levelWhileLoading, 1);
    EXPECT_EQ(WaitCount, 0);

    const MsgDialogResponder previous = SetMsgDialogResponder(recordLevels(2));
    options.Limits.MaxLines = 0;
    EXPECT_EQ(loader.LoadFileIntoTextList(lines, options).Outcome, TLoadOutcome::LinesRefused);
    EXPECT_EQ(WaitCount, 0);

    TempFolder = logs.filePath("no such folder") + QLatin1Char('/');
    EXPECT_EQ(loader.LoadMultiFileList({{lines, 0}, {lines, 0}}, options).Outcome, TLoadOutcome::Failed);
    EXPECT_EQ(WaitCount, 0);

    {
        // The command's own level around the dialogs, as the multi-file command holds it.
        TWaitFormLevel command(1, &anchor);
        EXPECT_EQ(loader.LoadMultiFileList({{lines, 0}}, options).Outcome, TLoadOutcome::Loaded);
        EXPECT_EQ(WaitCount, 1);
    }
    EXPECT_EQ(WaitCount, 0);
    SetMsgDialogResponder(previous);

    // The line question is asked while the wait window shows; the copy error after it closed.
    EXPECT_EQ(levelsWhenAsked, (std::vector<std::int32_t>{1, 0}));
}

} // namespace
