#include "downloader/handover.h"

#include "platform/xmldocument.h"

#include <QFileInfo>
#include <QStringList>

namespace downloader {

namespace {

std::optional<QString> textOf(const platform::XmlNode &root, const char *name)
{
    const platform::XmlNode element = root.firstChildElement(name);
    if (!element)
        return std::nullopt;
    const platform::XmlNode text = element.firstChild();
    if (!text || text.isElement())
        return std::nullopt;
    return text.value();
}

void readInt(const platform::XmlNode &root, const char *name, std::int32_t &value)
{
    if (const std::optional<QString> text = textOf(root, name)) {
        bool ok = false;
        const int number = text->trimmed().toInt(&ok);
        if (ok)
            value = number;
    }
}

} // namespace

bool ReadConfig(const QString &Path, TDownloaderConfig &Config)
{
    if (Path.isEmpty() || !QFileInfo(Path).isFile())
        return false;
    const std::optional<platform::XmlDocument> document = platform::XmlDocument::parseFile(Path);
    if (!document)
        return false;
    const platform::XmlNode root = document->documentElement();
    if (!root.hasName("downloader_config"))
        return false;
    for (auto [name, field] : {std::pair {"appName", &Config.appName}, std::pair {"updUrl", &Config.updUrl},
                               std::pair {"currVersion", &Config.currVersion}})
        if (const std::optional<QString> text = textOf(root, name))
            *field = *text;
    if (const std::optional<QString> text = textOf(root, "appHwnd")) {
        // Window ids are unsigned; a negative or overlong number is no window.
        bool ok = false;
        const uint id = text->trimmed().toUInt(&ok);
        if (ok)
            Config.appHwnd = id;
    }
    readInt(root, "autoStart", Config.autoStart);
    readInt(root, "appSetup", Config.appSetup);
    readInt(root, "appVerHint", Config.appVerHint);
    readInt(root, "appMonIdx", Config.appMonIdx);
    readInt(root, "flags", Config.flags);
    return true;
}

QString ReadConfigFileOption(const QStringList &Arguments)
{
    const qsizetype at = Arguments.indexOf(QStringLiteral("-f"));
    if (at < 0 || at + 1 >= Arguments.size())
        return {};
    return Arguments.at(at + 1);
}

QString MaskBuildNumber(const QString &Version)
{
    const qsizetype dot = Version.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return Version;
    return Version.left(dot + 1) + QStringLiteral("xxxx");
}

} // namespace downloader
