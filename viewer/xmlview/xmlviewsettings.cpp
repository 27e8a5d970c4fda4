#include "xmlviewsettings.h"

#include "platform/inifile.h"

#include <QDir>

namespace xmlview {
namespace {

const QString general = QStringLiteral("DR_General");
const QString filter = QStringLiteral("DR_Filter");
const QString docking = QStringLiteral("DR_Docking");

// Booleans are numbers in this file: anything but 0 is true.
void readFlag(const platform::IniFile &ini, const QString &section, const char *key, bool &flag)
{
    flag = ini.readInteger(section, QLatin1String(key), flag ? 1 : 0) != 0;
}

} // namespace

QString xmlViewIniPath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("xmlview.ini"));
}

void LoadXmlViewIni(const QString &fileName, XmlViewSettings &s)
{
    const platform::IniFile ini(fileName);
    const XmlViewSettings defaults;
    const auto flag = [&ini](const QString &section, const char *key, bool defaultValue) {
        bool value = defaultValue;
        readFlag(ini, section, key, value);
        return value;
    };
    s.No = flag(general, "No", defaults.No);
    s.Description = flag(general, "Description", defaults.Description);
    s.Value = flag(general, "Value", defaults.Value);
    s.Len = flag(general, "Len", defaults.Len);
    s.Pos = flag(general, "Pos", defaults.Pos);
    s.IniTree = flag(general, "IniTree", defaults.IniTree);
    s.IniThreshold = ini.readInteger(general, QStringLiteral("IniThreshold"), defaults.IniThreshold);
    s.SmallFont = flag(general, "SmallFont", defaults.SmallFont);
    s.Root = flag(general, "Root", defaults.Root);
    s.Images = flag(general, "Images", defaults.Images);
    s.IniFilter = flag(filter, "IniFilter", defaults.IniFilter);
    s.FilterFile = ini.readString(filter, QStringLiteral("FilterFile"), defaults.FilterFile);
    s.IniInput = flag(docking, "IniInput", defaults.IniInput);
    s.IniInfo = flag(docking, "IniInfo", defaults.IniInfo);
    s.IniValue = flag(docking, "IniValue", defaults.IniValue);
    s.IniDisp = flag(docking, "IniDisp", defaults.IniDisp);
}

bool SaveXmlViewIni(const QString &fileName, const XmlViewSettings &s, QString *error)
{
    platform::IniFile ini(fileName);
    if (!ini.loadError().isEmpty()) {
        if (error)
            *error = ini.loadError();
        return false;
    }
    ini.writeInteger(general, QStringLiteral("No"), s.No);
    ini.writeInteger(general, QStringLiteral("Description"), s.Description);
    ini.writeInteger(general, QStringLiteral("Value"), s.Value);
    ini.writeInteger(general, QStringLiteral("Len"), s.Len);
    ini.writeInteger(general, QStringLiteral("Pos"), s.Pos);
    ini.writeInteger(general, QStringLiteral("SmallFont"), s.SmallFont);
    ini.writeInteger(general, QStringLiteral("Root"), s.Root);
    ini.writeInteger(general, QStringLiteral("Images"), s.Images);
    ini.writeInteger(general, QStringLiteral("IniTree"), s.IniTree);
    ini.writeInteger(general, QStringLiteral("IniThreshold"), s.IniThreshold);
    ini.writeInteger(filter, QStringLiteral("IniFilter"), s.IniFilter);
    // A path the format cannot hold (a line break in it) must not leave the file half written.
    if (!ini.writeString(filter, QStringLiteral("FilterFile"), s.FilterFile)) {
        if (error)
            *error = QStringLiteral("the filter file name cannot be stored");
        return false;
    }
    ini.writeInteger(docking, QStringLiteral("IniInput"), s.IniInput);
    ini.writeInteger(docking, QStringLiteral("IniInfo"), s.IniInfo);
    ini.writeInteger(docking, QStringLiteral("IniValue"), s.IniValue);
    ini.writeInteger(docking, QStringLiteral("IniDisp"), s.IniDisp);
    return ini.save(error);
}

} // namespace xmlview
