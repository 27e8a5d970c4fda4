#include "corvana/cl_appdownloader.h"

#include "engine/tickcount.h"
#include "platform/folders.h"
#include "platform/process.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TAppDownloader::TAppDownloader(const QString &Name) : AppName(Name) {}

TAppDownloader::~TAppDownloader()
{
    if (!m_configFile.isEmpty() && QFileInfo::exists(m_configFile))
        QFile::remove(m_configFile);
}

bool TAppDownloader::Available() const
{
    return !DownloaderExe.isEmpty() && QFileInfo(DownloaderExe).isFile();
}

void TAppDownloader::Run(std::int32_t MonIdx)
{
    try {
        if (!Available())
            return;
        m_processId = 0;
        this->MonIdx = MonIdx;
        QString folder = ProfileFolder.isEmpty() ? platform::userProfileFolder() : ProfileFolder;
        if (folder.isEmpty())
            return;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        m_configFile = folder + QString::number(GetTickCount64()) + QStringLiteral(".xml");
        if (!WriteConfig(m_configFile) || !QFileInfo::exists(m_configFile))
            return;
        platform::startProgram(DownloaderExe, {QStringLiteral("-f"), m_configFile}, {}, &m_processId);
    } catch (...) {
        // An update check that cannot start is simply not made.
    }
}

bool TAppDownloader::WriteConfig(const QString &FileName) const
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("downloader_config"));
    xml.writeTextElement(QStringLiteral("appName"), AppName);
    xml.writeTextElement(QStringLiteral("updUrl"), UpdUrl);
    xml.writeTextElement(QStringLiteral("currVersion"), CurrVersion);
    xml.writeTextElement(QStringLiteral("appHwnd"), QString::number(AppHwnd));
    xml.writeTextElement(QStringLiteral("appSetup"), flag(RunSetup));
    xml.writeTextElement(QStringLiteral("autoStart"), flag(AutoStart));
    xml.writeTextElement(QStringLiteral("appVerHint"), flag(VerHint));
    xml.writeTextElement(QStringLiteral("appMonIdx"), QString::number(MonIdx));
    xml.writeTextElement(QStringLiteral("flags"), QString::number(Flags));
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError() && file.commit();
}
