#pragma once
// The folders and files of one instance, built from the configuration folder, the program folder
// and the instance number. Every folder path ends with "/".
#include <QString>
#include <QStringList>

#include <cstdint>

struct TInstancePaths
{
    QString ConfigFolder, SettingsFileName, ResultFolder, TempFolder, PlayerProcFolder, DirectProcFolder,
        ProfileProcFolder, DecoderDllFolder, ProcessorDllFolder, DecoderXmlFile, ProgDecoderDllFolder,
        DecoderBtnXmlFile, FltListXmlFile, PreprocXmlName, PreprocXmlFile, ProgPreProcessorDllFolder,
        ProfileXmlFile, ProgProfileFolder, ViewerExePath, FileListFile, ResultViewerXmlFile;

    // The folders a start creates, in the order it creates them (ConfigFolder first).
    QStringList FoldersToCreate() const;
};

// ConfigFolder and ProgramFolder end with "/".
TInstancePaths BuildInstancePaths(const QString &ConfigFolder, const QString &ProgramFolder, std::int32_t InstanceNo);

// Creates every folder of FoldersToCreate with its parents; on failure returns false and names
// the folder in FailedFolder.
bool CreateInstanceFolders(const TInstancePaths &Paths, QString *FailedFolder);

// Copies the paths into the shared globals.
void ApplyInstancePaths(const TInstancePaths &Paths);

// "corvana_" + n + ".ini" in the configuration folder: the settings file an instance uses.
QString InstanceSettingsFileName(const QString &ConfigFolder, std::int32_t InstanceNo);
