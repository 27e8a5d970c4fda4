#include "xmlviewhelp.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace xmlview {

QString xmlViewHelpFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/xmlview"));
}

QString xmlViewHelpPage(const QString &folder, int context)
{
    return QDir(folder).filePath(QString::number(context) + QStringLiteral(".html"));
}

bool ShowXmlViewHelp(int context, QWidget *parent, const QString &folder)
{
    const QString page = xmlViewHelpPage(folder, context);
    if (QFileInfo(page).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return true;
    QMessageBox(QMessageBox::Information, QString(), QStringLiteral("Help not available"), QMessageBox::Ok, parent).exec();
    return false;
}

} // namespace xmlview
