#pragma once
// The XML result view's settings: those kept in "xmlview.ini" and those that last for the run.
#include <QString>

namespace xmlview {

struct XmlViewSettings
{
    // [DR_General]
    bool No = true;
    bool Description = true;
    bool Value = true;
    bool Len = true;
    bool Pos = true;
    bool IniTree = true;
    int IniThreshold = 500;
    bool SmallFont = false;
    bool Root = true;
    bool Images = true;
    // [DR_Filter]
    bool IniFilter = false;
    QString FilterFile;
    // [DR_Docking]
    bool IniInput = true;
    bool IniInfo = true;
    bool IniValue = true;
    bool IniDisp = true;
    // For the run only, never in the file.
    bool SaveInput = false;
    bool InputFront = false;
    bool HexMode = false;
    bool ShowAscii = false;
    bool OnlyFileMode = false;
};

QString xmlViewIniPath(const QString &dataFolder);
// Missing file or key: the default; a boolean is true for any number but 0.
void LoadXmlViewIni(const QString &fileName, XmlViewSettings &settings);
// False with Error when the file cannot be written; it is then left as it was.
bool SaveXmlViewIni(const QString &fileName, const XmlViewSettings &settings, QString *error = nullptr);

} // namespace xmlview
