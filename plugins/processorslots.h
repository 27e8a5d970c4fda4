#pragma once
// Processor slots: each user of a data processor holds its own copy of the library, loaded from a
// folder of its own, so each use has its own module state. The entry point is looked up once when
// a module is set, not at every call of a run over many lines.
#include "plugins/pluginlibrary.h"
#define CORVANA_PLUGIN_HOST
#include "plugins/sdk/corvana_plugin.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

// One loaded data-processor library, or none.
class TProcessorSlot
{
public:
    bool HoldsModule() const { return m_module != nullptr; }
    const plugins::PluginModule *Module() const { return m_module.get(); }
    // The module's StartDataProcessorMsg; null without a module or without that export.
    StartDataProcessorMsg_t Start() const { return m_start; }
    void Set(std::unique_ptr<plugins::PluginModule> Module)
    {
        m_start = Module ? Module->resolve<StartDataProcessorMsg_t>("StartDataProcessorMsg") : nullptr;
        m_module = std::move(Module);
    }

private:
    std::unique_ptr<plugins::PluginModule> m_module;
    StartDataProcessorMsg_t m_start = nullptr;
};

void UnloadProcessorDll(TProcessorSlot &Slot);
// False when Source is missing; otherwise Source replaces Target (a new file with a new time).
// A Target that this process has loaded is never replaced.
bool CopyProcessorDll(const QString &Source, const QString &Target);
// The library at Path when it exports StartDataProcessorMsg; else nothing (the reason is logged).
std::unique_ptr<plugins::PluginModule> LoadPreProcessorDll(const QString &Path);
std::unique_ptr<plugins::PluginModule> LoadPostProcessorDll(const QString &Path);

// One processor call on Data with Parameters (lengths without the NUL). RunPreProcessor gives the
// output up to its first NUL byte, RunPostProcessor all of it; an empty slot gives nothing.
QByteArray RunPreProcessor(const QByteArray &Data, const QByteArray &Parameters, const TProcessorSlot &Slot);
QByteArray RunPostProcessor(const QByteArray &Data, const QByteArray &Parameters, const TProcessorSlot &Slot);

// Fills Slot with a copy of the processor Idx of the processor list, made in Folder (ending with
// "/"). The post-processor's copy has a name of its own ("post_" + file name), so a profile whose
// pre- and post-processor are one library gets two module instances instead of losing one.
void LoadPreProcessor(TProcessorSlot &Slot, std::int32_t Idx, const QString &Folder);
void LoadPostProcessor(TProcessorSlot &Slot, std::int32_t Idx, const QString &Folder);
