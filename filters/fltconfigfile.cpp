#include "fltconfigfile.h"

#include "engine/listfields.h"
#include "filters/filterslots.h"

using namespace listfields;
using platform::XmlDocument;
using platform::XmlNode;

namespace {

constexpr const char *kRoot = "filter_config";

void readColor(const XmlNode &Entry, const char *Name, platform::ColorRef &Color)
{
    std::int32_t value = std::int32_t(Color);
    readInt(Entry, Name, value);
    Color = platform::ColorRef(value);
}

void readAddFilters(const XmlNode &List, TFilterConfig &Slot)
{
    // Positional, whatever the children are named.
    int n = 1;
    for (XmlNode child = List.firstChild(); child && n <= AddFilterCount; child = child.nextSibling(), ++n) {
        TAddFilter &pattern = Slot.aAddFilter[n];
        readString(child, "sFilter", pattern.sFilter);
        readBool(child, "bCase", pattern.bCase);
        readBool(child, "bNot", pattern.bNot);
        readBool(child, "bAct", pattern.bAct);
    }
}

void readEntry(const XmlNode &Entry, TFilterConfig &Slot)
{
    InitFilterConfig(Slot);
    readString(Entry, "sFilter", Slot.sFilter);
    readColor(Entry, "FontColor", Slot.FontColor);
    readColor(Entry, "BkgndColor", Slot.BkgndColor);
    readBool(Entry, "bCase", Slot.bCase);
    readBool(Entry, "bNot", Slot.bNot);
    readBool(Entry, "bAddFilter", Slot.bAddFilter);
    readBool(Entry, "bAddFilterAnd", Slot.bAddFilterAnd);
    readBool(Entry, "bEnabled", Slot.bEnabled);
    readBool(Entry, "bAddAnd", Slot.bAddAnd);
    if (const XmlNode additions = Entry.firstChildElement("aAddFilter"))
        readAddFilters(additions, Slot);
}

} // namespace

bool LoadFilterConfigXml(const QString &FileName, TFilterSlots &Slots)
{
    if (!fileExists(FileName))
        return true;
    const auto parsed = parseListFile(FileName, kRoot);
    if (!parsed)
        return false;
    int k = 1;
    for (XmlNode child = parsed->root.firstChild(); child && k <= FilterSlotCount; child = child.nextSibling(), ++k)
        if (child.hasName("filter_config_entry"))
            readEntry(child, Slots[k]);
    return true;
}

bool SaveFilterConfigXml(const QString &FileName, const TFilterSlots &Slots, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot(kRoot);
    for (const TFilterConfig &slot : Slots) {
        XmlNode entry = root.appendElement("filter_config_entry");
        writeString(entry, "sFilter", slot.sFilter);
        writeInt(entry, "FontColor", std::int32_t(slot.FontColor));
        writeInt(entry, "BkgndColor", std::int32_t(slot.BkgndColor));
        writeBool(entry, "bCase", slot.bCase);
        writeBool(entry, "bNot", slot.bNot);
        writeBool(entry, "bAddFilter", slot.bAddFilter);
        writeBool(entry, "bAddFilterAnd", slot.bAddFilterAnd);
        writeBool(entry, "bEnabled", slot.bEnabled);
        writeBool(entry, "bAddAnd", slot.bAddAnd);
        XmlNode additions = entry.appendElement("aAddFilter");
        for (const TAddFilter &pattern : slot.aAddFilter) {
            XmlNode element = additions.appendElement("aAddFilterEntry");
            writeString(element, "sFilter", pattern.sFilter);
            writeBool(element, "bCase", pattern.bCase);
            writeBool(element, "bNot", pattern.bNot);
            writeBool(element, "bAct", pattern.bAct);
        }
    }
    return saveGuarded(document, FileName, kRoot, Error);
}
