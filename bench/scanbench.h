#pragma once
// What the scan benchmarks share: a log opened as the program opens it, one record per line,
// and the slot scan that a button press runs.
#include "core/engine/clTextList.h"
#include "core/datadefs.h"
#include "filters/filterscans.h"
#include "filters/filterslots.h"

#include <QString>

#include <memory>

namespace bench {

struct OpenedLog
{
    explicit OpenedLog(const QString &path)
        : store(std::make_unique<TTextList>(path, QString()))
    {
        store->Load();
        records.resize(std::size_t(store->Count()));
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i] = {std::int32_t(i), 0, 0, 0, 1};
        for (TFilterConfig &slot : slotTable)
            InitFilterConfig(slot);
    }
    filters::FilterData data() { return {*store, records, filterResult, searchResult, slotTable, area}; }
    // Forgets the previous scan, as a release of the button would.
    void reset()
    {
        filters::FilterScans(data()).ResetMatchBits();
    }

    std::unique_ptr<TTextList> store;
    TStringObjectArray records;
    TCardinalArray filterResult, searchResult;
    TFilterSlots slotTable;
    bool area = false;
};

inline TFilterConfig benchSlot(const QString &pattern, bool caseSensitive)
{
    TFilterConfig slot;
    InitFilterConfig(slot);
    slot.sFilter = pattern;
    slot.bCase = caseSensitive;
    slot.bEnabled = true;
    return slot;
}

} // namespace bench
