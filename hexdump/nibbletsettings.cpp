#include "hexdump/nibbletsettings.h"

#include "platform/inifile.h"

#include <algorithm>

namespace nibblet {

namespace {

const QString kMain = QStringLiteral("Main");
const QString kGeneral = QStringLiteral("General");

QString searchKey(size_t I)
{
    return QStringLiteral("SearchStr%1").arg(I);
}

// Offsets and sizes are 64-bit: a file past 4 GiB can keep its blocks.
std::int64_t readInt64(const platform::IniFile &Ini, const QString &Key, std::int64_t Default, std::int64_t Min)
{
    bool ok = false;
    const qlonglong value = Ini.readString(kGeneral, Key, QString()).trimmed().toLongLong(&ok);
    return ok ? std::max<std::int64_t>(Min, value) : Default;
}

} // namespace

TNibbletSettings LoadSettings(const QString &FileName)
{
    TNibbletSettings s;
    if (FileName.isEmpty())
        return s;
    const platform::IniFile ini(FileName);
    for (size_t i = 0; i < s.searchStr.size(); ++i)
        s.searchStr[i] = ini.readString(kMain, searchKey(i), QString());
    s.sendData = ini.readBool(kGeneral, QStringLiteral("SendData"), s.sendData);
    s.mouseDblClk = ini.readBool(kGeneral, QStringLiteral("MouseDblClk"), s.mouseDblClk);
    s.ctrlA = ini.readBool(kGeneral, QStringLiteral("CtrlA"), s.ctrlA);
    s.remoteSel = ini.readBool(kGeneral, QStringLiteral("RemoteSel"), s.remoteSel);
    s.blockColor = std::uint32_t(ini.readInteger(kGeneral, QStringLiteral("BlockColor"), int(s.blockColor))) & 0xFFFFFF;
    s.blockSize = readInt64(ini, QStringLiteral("BlockSize"), s.blockSize, 0);
    s.blockOff = readInt64(ini, QStringLiteral("BlockOff"), s.blockOff, 0);
    s.blockAct = ini.readBool(kGeneral, QStringLiteral("BlockAct"), s.blockAct);
    s.searchBegin = ini.readBool(kGeneral, QStringLiteral("SearchBegin"), s.searchBegin);
    s.pasteMode = std::clamp(ini.readInteger(kGeneral, QStringLiteral("PasteMode"), s.pasteMode), 0, 2);
    return s;
}

bool SaveSettings(const QString &FileName, const TNibbletSettings &s, QString *ErrorText)
{
    platform::IniFile ini(FileName);
    if (!ini.loadError().isEmpty()) {
        if (ErrorText)
            *ErrorText = ini.loadError();
        return false;
    }
    for (size_t i = 0; i < s.searchStr.size(); ++i)
        ini.writeString(kMain, searchKey(i), s.searchStr[i]);
    ini.writeBool(kGeneral, QStringLiteral("SendData"), s.sendData);
    ini.writeBool(kGeneral, QStringLiteral("MouseDblClk"), s.mouseDblClk);
    ini.writeBool(kGeneral, QStringLiteral("CtrlA"), s.ctrlA);
    ini.writeBool(kGeneral, QStringLiteral("RemoteSel"), s.remoteSel);
    ini.writeInteger(kGeneral, QStringLiteral("BlockColor"), int(s.blockColor));
    ini.writeString(kGeneral, QStringLiteral("BlockSize"), QString::number(s.blockSize));
    ini.writeString(kGeneral, QStringLiteral("BlockOff"), QString::number(s.blockOff));
    ini.writeBool(kGeneral, QStringLiteral("BlockAct"), s.blockAct);
    ini.writeInteger(kGeneral, QStringLiteral("PasteMode"), s.pasteMode);
    return ini.save(ErrorText);
}

} // namespace nibblet
