#include "corvana/instancepaths.h"

#include "sharedforms/datadefs.h"

#include <QDir>

QStringList TInstancePaths::FoldersToCreate() const
{
    return {ConfigFolder,     ResultFolder,      TempFolder,       PlayerProcFolder,
            DirectProcFolder, ProfileProcFolder, DecoderDllFolder, ProcessorDllFolder};
}

TInstancePaths BuildInstancePaths(const QString &ConfigFolder, const QString &ProgramFolder, std::int32_t InstanceNo)
{
    const QString n = QString::number(InstanceNo);
    TInstancePaths p;
    p.ConfigFolder = ConfigFolder;
    p.SettingsFileName = ConfigFolder + QStringLiteral("corvana.ini");
    p.ResultFolder = ConfigFolder + QStringLiteral("Result/");
    p.TempFolder = ConfigFolder + QStringLiteral("Temp_") + n + QLatin1Char('/');
    p.PlayerProcFolder = ConfigFolder + QStringLiteral("PlayerProc_") + n + QLatin1Char('/');
    p.DirectProcFolder = ConfigFolder + QStringLiteral("DirectProc_") + n + QLatin1Char('/');
    p.ProfileProcFolder = ConfigFolder + QStringLiteral("ProfileProc_") + n + QLatin1Char('/');
    p.DecoderDllFolder = ConfigFolder + QStringLiteral("DecoderDll/");
    p.ProcessorDllFolder = ConfigFolder + QStringLiteral("ProcessorDll/");
    p.DecoderXmlFile = ConfigFolder + QStringLiteral("decoder.xml");
    p.ProgDecoderDllFolder = ProgramFolder + QStringLiteral("DecoderDll/");
    p.DecoderBtnXmlFile = ConfigFolder + QStringLiteral("decoderbtn.xml");
    p.FltListXmlFile = ConfigFolder + QStringLiteral("fltlist.xml");
    p.PreprocXmlName = QStringLiteral("preproc.xml");
    p.PreprocXmlFile = ConfigFolder + p.PreprocXmlName;
    p.ProgPreProcessorDllFolder = ProgramFolder + QStringLiteral("PreProcessorDll/");
    p.ProfileXmlFile = ConfigFolder + QStringLiteral("decoder_profile.xml");
    p.ProgProfileFolder = ProgramFolder + QStringLiteral("Profile/");
    p.ViewerExePath = ProgramFolder + QStringLiteral("Pagelyn/Pagelyn");
    p.FileListFile = ConfigFolder + QStringLiteral("filelist.txt");
    p.ResultViewerXmlFile = ConfigFolder + QStringLiteral("resultviewer.xml");
    return p;
}

bool CreateInstanceFolders(const TInstancePaths &Paths, QString *FailedFolder)
{
    for (const QString &folder : Paths.FoldersToCreate()) {
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            if (FailedFolder)
                *FailedFolder = folder;
            return false;
        }
    }
    return true;
}

void ApplyInstancePaths(const TInstancePaths &p)
{
    ::ConfigFolder = p.ConfigFolder;
    ::SettingsFileName = p.SettingsFileName;
    ::ResultFolder = p.ResultFolder;
    ::TempFolder = p.TempFolder;
    ::PlayerProcFolder = p.PlayerProcFolder;
    ::DirectProcFolder = p.DirectProcFolder;
    ::ProfileProcFolder = p.ProfileProcFolder;
    ::DecoderDllFolder = p.DecoderDllFolder;
    ::ProcessorDllFolder = p.ProcessorDllFolder;
    ::DecoderXmlFile = p.DecoderXmlFile;
    ::ProgDecoderDllFolder = p.ProgDecoderDllFolder;
    ::DecoderBtnXmlFile = p.DecoderBtnXmlFile;
    ::FltListXmlFile = p.FltListXmlFile;
    ::PreprocXmlName = p.PreprocXmlName;
    ::PreprocXmlFile = p.PreprocXmlFile;
    ::ProgPreProcessorDllFolder = p.ProgPreProcessorDllFolder;
    ::ProfileXmlFile = p.ProfileXmlFile;
    ::ProgProfileFolder = p.ProgProfileFolder;
    ::ViewerExePath = p.ViewerExePath;
    ::FileListFile = p.FileListFile;
    ::ResultViewerXmlFile = p.ResultViewerXmlFile;
}

QString InstanceSettingsFileName(const QString &ConfigFolder, std::int32_t InstanceNo)
{
    return ConfigFolder + QStringLiteral("corvana_") + QString::number(InstanceNo) + QStringLiteral(".ini");
}
