#pragma once
// The save dialogs of the log analyzer's windows: the proposed path in, the confirmed path out
// (empty for Cancel). A window holds a picker so that tests can answer its dialog.
#include <QString>

#include <functional>

class QWidget;

using TSaveFilePicker = std::function<QString(const QString &ProposedPath)>;

// The dialog itself, with the overwrite prompt on; Filter as QFileDialog takes it.
QString AskSaveFileName(QWidget *Parent, const QString &ProposedPath, const QString &Filter = {});

// The proposed path of a save: Name in Folder when that folder exists, else in Fallback.
QString ProposedSavePath(const QString &Folder, const QString &Name, const QString &Fallback);

// The folder of a chosen file, ending with "/", as the remembered save folder holds it.
QString SaveFolderOf(const QString &FileName);
