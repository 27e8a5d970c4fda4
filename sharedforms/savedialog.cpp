#include "sharedforms/savedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString AskSaveFileName(QWidget *Parent, const QString &ProposedPath, const QString &Filter)
{
    // Qt's own dialog: the same on every desktop, and one that tests can drive.
    return QFileDialog::getSaveFileName(Parent, QString(), ProposedPath, Filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString ProposedSavePath(const QString &Folder, const QString &Name, const QString &Fallback)
{
    if (!Folder.isEmpty() && QFileInfo(Folder).isDir())
        return QDir(Folder).filePath(Name);
    return QDir(Fallback).filePath(Name);
}

QString SaveFolderOf(const QString &FileName)
{
    QString folder = QFileInfo(FileName).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
