#include "plugins/processorslots.h"

#include "pluginfixture.h"

#include <QFileInfo>

using ProcessorSlots = PluginTest;

TEST_F(ProcessorSlots, PreProcessorStopsAtNulPostProcessorKeepsAllBytes)
{
    TProcessorSlot slot;
    slot.Set(LoadPreProcessorDll(copyOf(sampleProcessor(), "p.so")));
    ASSERT_TRUE(slot.HoldsModule());
    EXPECT_EQ(RunPreProcessor("x", "mode=embednul", slot), "ab");
    EXPECT_EQ(RunPostProcessor("x", "mode=embednul", slot), QByteArray("ab\0cd", 5));
    EXPECT_EQ(RunPreProcessor("abc", QByteArray(), slot), "ABC");
}

TEST_F(ProcessorSlots, EmptyOutputsAndAnEmptySlotGiveNothing)
{
    TProcessorSlot slot;
    EXPECT_TRUE(RunPreProcessor("abc", "", slot).isEmpty());
    slot.Set(LoadPostProcessorDll(copyOf(sampleProcessor(), "p.so")));
    for (const char *mode : {"mode=null", "mode=zerolen"})
        EXPECT_TRUE(RunPostProcessor("abc", mode, slot).isEmpty()) << mode;
    // A length beyond the buffer is read only as far as the buffer goes.
    const QByteArray overlong = RunPostProcessor("abc", "mode=overlong", slot);
    EXPECT_TRUE(overlong.startsWith("long"));
    EXPECT_LT(overlong.size(), 64);
}

TEST_F(ProcessorSlots, CallsPassTextLengthsWithoutTheNul)
{
    TProcessorSlot slot;
    slot.Set(LoadPreProcessorDll(copyOf(sampleProcessor(), "p.so")));
    // "params" echoes exactly the parameter bytes the call announced.
    EXPECT_EQ(RunPostProcessor("ab", "mode=params", slot), "mode=params");
    EXPECT_EQ(RunPostProcessor("ab", "", slot), "AB");
}

TEST_F(ProcessorSlots, LibrariesWithoutTheMessageExportAreNotLoaded)
{
    EXPECT_EQ(LoadPreProcessorDll(variantPlugin("corv_dec_no_start_export")), nullptr);
    EXPECT_EQ(LoadPostProcessorDll(folder() + "none.so"), nullptr);
}

TEST_F(ProcessorSlots, LoadingByIdxCopiesIntoTheFolderAndUnknownIdxLeavesTheSlotEmpty)
{
    addProcessor(4, sampleProcessor());
    const QString folderA = subFolder("ProfileProc_1");
    TProcessorSlot slot;
    LoadPreProcessor(slot, 4, folderA);
    ASSERT_TRUE(slot.HoldsModule());
    EXPECT_EQ(slot.Module()->path(), folderA + QFileInfo(sampleProcessor()).fileName());

    for (std::int32_t idx : {9, -1}) {
        LoadPreProcessor(slot, idx, folderA);
        EXPECT_FALSE(slot.HoldsModule()) << idx;
    }
}

TEST_F(ProcessorSlots, EachSlotHasItsOwnModuleStateEvenForOneLibrary)
{
    addProcessor(4, sampleProcessor());
    const QString profile = subFolder("ProfileProc_1");
    const QString direct = subFolder("DirectProc_1");
    TProcessorSlot pre, post, other;
    LoadPreProcessor(pre, 4, profile);
    LoadPostProcessor(post, 4, profile);
    LoadPreProcessor(other, 4, direct);
    ASSERT_TRUE(pre.HoldsModule() && post.HoldsModule() && other.HoldsModule());
    EXPECT_EQ(RunPreProcessor("", "mode=counter", pre), "1");
    EXPECT_EQ(RunPreProcessor("", "mode=counter", pre), "2");
    EXPECT_EQ(RunPreProcessor("", "mode=counter", post), "1");
    EXPECT_EQ(RunPreProcessor("", "mode=counter", other), "1");

    // Reloading the slot starts its module anew.
    LoadPreProcessor(pre, 4, profile);
    EXPECT_EQ(RunPreProcessor("", "mode=counter", pre), "1");
}

TEST_F(ProcessorSlots, CopyFailsForAMissingSource)
{
    EXPECT_FALSE(CopyProcessorDll(folder() + "absent.so", folder() + "target.so"));
    EXPECT_TRUE(CopyProcessorDll(sampleProcessor(), folder() + "target.so"));
}
