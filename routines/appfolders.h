#pragma once
// The program's per-user configuration folder and the removal of folder trees below it.
#include <QString>

class QObject;

// The configuration folder (TRoutinesSetup::appDataSubFolder below the per-user settings folder,
// else below the home folder when the settings folder cannot be made), created with its
// parents, with a trailing "/"; empty when it cannot be created.
QString GetAppDataDir();

// Deletes everything in Folder and then Folder itself; links inside are removed, never followed.
// False when Folder does not exist or anything could not be deleted. Owner is the window the
// request comes from; nothing is shown on its behalf.
bool DeleteDirectory(QObject *Owner, const QString &Folder);
