#include "filterfile.h"

#include "platform/inifile.h"

#include <QFileInfo>

namespace xmlview {
namespace {

const QString mainSection = QStringLiteral("Main");
const QString rowCountKey = QStringLiteral("FilterDefs");
const QString linkKey = QStringLiteral("Link");

QString filterSection(int n)
{
    return QStringLiteral("Filter_%1").arg(n);
}

QString rowKey(const char *prefix, int k)
{
    return QLatin1String(prefix) + QString::number(k);
}

} // namespace

bool LoadFilterFile(const QString &fileName, TFilterEntries &filters, QString *error)
{
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        if (error)
            *error = info.exists() ? QStringLiteral("\"%1\" is not a file").arg(fileName)
                                   : QStringLiteral("\"%1\" does not exist").arg(fileName);
        return false;
    }
    const platform::IniFile ini(fileName);
    if (!ini.loadError().isEmpty()) {
        if (error)
            *error = ini.loadError();
        return false;
    }
    // Any other file, read as a filter file, would empty every filter.
    if (!ini.valueExists(mainSection, rowCountKey)) {
        if (error)
            *error = QStringLiteral("\"%1\" holds no filter definitions").arg(fileName);
        return false;
    }
    const int rowCount = ini.readInteger(mainSection, rowCountKey, 0);
    if (rowCount < 1) {
        ResetFilters(filters);
        return true;
    }
    for (int n = 0; n < FilterCount; ++n) {
        TFilterEntry &filter = filters[std::size_t(n)];
        const QString section = filterSection(n);
        filter.Link = ini.readInteger(section, linkKey, 0);
        for (int k = 0; k < rowCount && k < int(filter.Rows.size()); ++k) {
            TFilterRow &row = filter.Rows[std::size_t(k)];
            // A row of another column set, or of none, is not this row.
            const QString caption = ini.readString(section, rowKey("Caption_", k), QString());
            if (caption.isEmpty() || caption != row.Caption)
                continue;
            row.SetText(ini.readString(section, rowKey("Filter_", k), QString()));
            row.NotFlag = ini.readInteger(section, rowKey("Not_", k), 0) != 0;
        }
        filter.UpdateDefined();
    }
    return true;
}

bool SaveFilterFile(const QString &fileName, const TFilterEntries &filters, QString *error)
{
    platform::IniFile ini(fileName);
    if (!ini.loadError().isEmpty()) {
        if (error)
            *error = ini.loadError();
        return false;
    }
    bool written = ini.writeInteger(mainSection, rowCountKey, int(filters[0].Rows.size()));
    for (int n = 0; n < FilterCount && written; ++n) {
        const TFilterEntry &filter = filters[std::size_t(n)];
        const QString section = filterSection(n);
        for (int k = 0; k < int(filter.Rows.size()) && written; ++k) {
            const TFilterRow &row = filter.Rows[std::size_t(k)];
            written = ini.writeString(section, rowKey("Caption_", k), row.Caption)
                      && ini.writeString(section, rowKey("Filter_", k), row.Text)
                      && ini.writeInteger(section, rowKey("Not_", k), row.NotFlag ? 1 : 0);
        }
        written = written && ini.writeInteger(section, linkKey, filter.Link);
    }
    if (!written) {
        if (error)
            *error = QStringLiteral("a filter text holds a line break");
        return false;
    }
    return ini.save(error);
}

QString WithIniExtension(const QString &fileName)
{
    return QFileInfo(fileName).fileName().contains(QLatin1Char('.')) ? fileName : fileName + QStringLiteral(".ini");
}

QString FilterFileCaption(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    return QStringLiteral("Filter Settings  (") + QFileInfo(fileName).fileName() + QLatin1Char(')');
}

} // namespace xmlview
