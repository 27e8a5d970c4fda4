#include "configlists.h"

#include "core/engine/idcounters.h"
#include "core/engine/listfields.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using listfields::fileExists;
using platform::XmlDocument;
using platform::XmlNode;

TFltFileList FltFileList;

namespace {

// Ids read from a file raise the list's counter; entries that had none are numbered after the
// walk, above every id the file holds.
template<typename Entry>
struct PendingIds
{
    std::vector<Entry *> withoutId;

    void read(const XmlNode &Element, Entry &Record, std::int32_t &Counter)
    {
        std::optional<std::int32_t> id;
        if (const auto text = listfields::fieldText(Element, "idx"))
            id = listfields::parseInt(*text);
        if (id) {
            Record.idx = *id;
            RaiseIdCounter(Counter, *id);
        } else {
            withoutId.push_back(&Record);
        }
    }
    void assign(std::int32_t &Counter)
    {
        for (Entry *record : withoutId)
            record->idx = Counter++;
    }
};

} // namespace

// ---- Filter file list ----

bool LoadFilterFileList(const QString &FileName)
{
    if (!fileExists(FileName))
        return true;
    auto parsed = listfields::parseListFile(FileName, "filter_file");
    if (!parsed)
        return false;
    PendingIds<TFltFileListEntry> ids;
    for (XmlNode element = parsed->root.firstChildElement(); element; element = element.nextSiblingElement()) {
        if (!element.hasName("filter_file_entry"))
            continue;
        auto entry = std::make_unique<TFltFileListEntry>();
        listfields::readString(element, "sName", entry->sName);
        listfields::readString(element, "sFn", entry->sFn);
        listfields::readString(element, "sInfo", entry->sInfo);
        // An entry that names no file holds nothing of the user's.
        if (entry->sFn.isEmpty())
            continue;
        ids.read(element, *entry, FltFileIdCounter);
        FltFileList.push_back(std::move(entry));
    }
    ids.assign(FltFileIdCounter);
    return true;
}

bool SaveFilterFileList(const QString &FileName, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot("filter_file");
    for (const auto &entry : FltFileList) {
        XmlNode element = root.appendElement("filter_file_entry");
        listfields::writeString(element, "sName", entry->sName);
        listfields::writeString(element, "sFn", entry->sFn);
        listfields::writeString(element, "sInfo", entry->sInfo);
        listfields::writeInt(element, "idx", entry->idx);
    }
    return listfields::saveGuarded(document, FileName, "filter_file", Error);
}

void FreeFilterFileList()
{
    FltFileList.clear();
}

bool IsFilterFileAvailable(const TFltFileListEntry &Entry)
{
    return fileExists(Entry.sFn);
}

TFltFileListEntry *FindFilterFileEntry(const QString &FileName)
{
    for (const auto &entry : FltFileList)
        if (entry->sFn == FileName)
            return entry.get();
    return nullptr;
}

TFltFileListEntry &AddFilterFileEntry(const QString &ConfigFolder)
{
    auto entry = std::make_unique<TFltFileListEntry>();
    entry->idx = NextFilterFileId();
    entry->sName = QStringLiteral("Flt_Conf_") + QString::number(entry->idx);
    entry->sFn = ConfigFolder + QStringLiteral("fltconfig_") + QString::number(entry->idx) + QStringLiteral(".xml");
    FltFileList.push_back(std::move(entry));
    return *FltFileList.back();
}

bool IsOwnFilterConfigFile(const QString &Path, const QString &ConfigFolder)
{
    static const QRegularExpression ownName(QStringLiteral("^fltconfig_[0-9]+\\.xml$"));
    if (Path.isEmpty() || ConfigFolder.isEmpty())
        return false;
    const QFileInfo file(Path);
    if (!ownName.match(file.fileName()).hasMatch())
        return false;
    // Compared as written and resolved, so neither "..", nor a link to a folder elsewhere, nor a
    // link standing in the file's place leads out of the configuration folder.
    const QString folder = QDir::cleanPath(QFileInfo(ConfigFolder).absoluteFilePath());
    if (QDir::cleanPath(file.absolutePath()) != folder)
        return false;
    if (file.isSymLink())
        return false;
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realParent = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !realFolder.isEmpty() && realFolder == realParent;
}
