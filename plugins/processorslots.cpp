#include "plugins/processorslots.h"

#include "engine/configlists.h"

#include <QFileInfo>

namespace {

QByteArray runProcessor(const QByteArray &Data, const QByteArray &Parameters, const TProcessorSlot &Slot)
{
    const StartDataProcessorMsg_t start = Slot.Start();
    if (!start)
        return {};
    char *buffer = nullptr;
    std::int32_t length = 0;
    // QByteArray keeps a NUL after its bytes, as the interface wants.
    start(Data.constData(), Parameters.constData(), std::int32_t(Data.size()), std::int32_t(Parameters.size()),
          &buffer, &length);
    return plugins::TakePluginBuffer(buffer, length);
}

std::unique_ptr<plugins::PluginModule> loadProcessor(const QString &Path)
{
    QString error;
    auto module = plugins::PluginModule::open(Path, &error);
    if (!module) {
        qCWarning(lcPlugins) << "processor library not loaded:" << error;
        return nullptr;
    }
    if (!module->symbol("StartDataProcessorMsg")) {
        qCWarning(lcPlugins) << "processor library without StartDataProcessorMsg:" << Path;
        return nullptr;
    }
    return module;
}

void loadSlot(TProcessorSlot &Slot, std::int32_t Idx, const QString &Folder, const QString &Prefix)
{
    UnloadProcessorDll(Slot);
    const TPreprocEntry *entry = FindPreprocById(Idx);
    if (!entry || entry->sDllFn.isEmpty())
        return;
    const QString target = Folder + Prefix + QFileInfo(entry->sDllFn).fileName();
    if (CopyProcessorDll(entry->sDllFn, target))
        Slot.Set(loadProcessor(target));
}

} // namespace

void UnloadProcessorDll(TProcessorSlot &Slot)
{
    Slot.Set(nullptr);
}

bool CopyProcessorDll(const QString &Source, const QString &Target)
{
    QString error;
    if (plugins::CopyPluginFile(Source, Target, &error))
        return true;
    qCWarning(lcPlugins) << "processor library not copied:" << error;
    return false;
}

std::unique_ptr<plugins::PluginModule> LoadPreProcessorDll(const QString &Path)
{
    return loadProcessor(Path);
}

std::unique_ptr<plugins::PluginModule> LoadPostProcessorDll(const QString &Path)
{
    return loadProcessor(Path);
}

QByteArray RunPreProcessor(const QByteArray &Data, const QByteArray &Parameters, const TProcessorSlot &Slot)
{
    return plugins::UpToFirstNul(runProcessor(Data, Parameters, Slot));
}

QByteArray RunPostProcessor(const QByteArray &Data, const QByteArray &Parameters, const TProcessorSlot &Slot)
{
    return runProcessor(Data, Parameters, Slot);
}

void LoadPreProcessor(TProcessorSlot &Slot, std::int32_t Idx, const QString &Folder)
{
    loadSlot(Slot, Idx, Folder, QString());
}

void LoadPostProcessor(TProcessorSlot &Slot, std::int32_t Idx, const QString &Folder)
{
    loadSlot(Slot, Idx, Folder, QStringLiteral("post_"));
}
