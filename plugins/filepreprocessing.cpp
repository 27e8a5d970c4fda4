#include "plugins/filepreprocessing.h"

#include "plugins/pluginlibrary.h"

#define CORVANA_PLUGIN_HOST
#include "plugins/sdk/corvana_plugin.h"

#include <QFileInfo>

#include <limits>

bool IsChosenFileProcessor(const TPreprocEntry *Entry)
{
    return Entry && IsUsableProcessorIdx(Entry->idx) && !Entry->sDllFn.isEmpty();
}

TFilePreProcResult RunFilePreProcessor(const TPreprocEntry *Entry, const QString &LogFile, const QString &TempFolder)
{
    TFilePreProcResult result;
    if (!QFileInfo(LogFile).isFile())
        return result;
    if (!IsChosenFileProcessor(Entry)) {
        result.Status = TFilePreProcStatus::NoProcessor;
        return result;
    }
    QString error;
    const std::unique_ptr<plugins::PluginModule> module = plugins::PluginModule::open(Entry->sDllFn, &error);
    if (!module) {
        qCWarning(lcPlugins) << "file pre-processor" << Entry->sDllFn << error;
        result.Status = TFilePreProcStatus::LibraryNotLoaded;
        return result;
    }
    const auto start = module->resolve<StartDataProcessorFile_t>("StartDataProcessorFile");
    if (!start) {
        result.Status = TFilePreProcStatus::FunctionMissing;
        return result;
    }
    const QByteArray path = QFile::encodeName(LogFile), folder = QFile::encodeName(TempFolder);
    if (path.size() > std::numeric_limits<std::int32_t>::max() || folder.size() > std::numeric_limits<std::int32_t>::max())
        return result;
    char *buffer = nullptr;
    std::int32_t length = 0;
    start(path.constData(), folder.constData(), std::int32_t(path.size()), std::int32_t(folder.size()), &buffer, &length);
    const bool gaveBuffer = buffer != nullptr;
    // Released before the module goes; read only up to the reported length and the allocation.
    const QByteArray output = plugins::TakePluginText(buffer, length);
    if (!gaveBuffer || output.isEmpty()) {
        result.Status = TFilePreProcStatus::OutputEmpty;
        return result;
    }
    result.OutputPath = QFile::decodeName(output);
    result.Status = QFileInfo(result.OutputPath).isFile() ? TFilePreProcStatus::Done
                                                          : TFilePreProcStatus::OutputFileMissing;
    return result;
}

QString FilePreProcStatusText(TFilePreProcStatus Status)
{
    switch (Status) {
    case TFilePreProcStatus::Done:
        return {};
    case TFilePreProcStatus::NoLogFile:
        return QStringLiteral("No Log-File selected !");
    case TFilePreProcStatus::NoProcessor:
        return QStringLiteral("No Pre-Processor selected !");
    case TFilePreProcStatus::LibraryNotLoaded:
        return QStringLiteral("Data-Processor library could not be loaded!");
    case TFilePreProcStatus::FunctionMissing:
        return QStringLiteral("Data-Processor function could not be loaded!");
    case TFilePreProcStatus::OutputEmpty:
        return QStringLiteral("Data-Processor output empty!");
    case TFilePreProcStatus::OutputFileMissing:
        return QStringLiteral("Data-Processor output-file does not exist!");
    }
    return {};
}
