#pragma once
// What the scan benchmarks share: a log opened as the program opens it, one record per line,
// and the slot scan that a button press runs.
#include "engine/clTextList.h"
#include "engine/datadefs.h"
#include "engine/logloader.h"
#include "filters/filterscans.h"
#include "filters/filterslots.h"

#include <QString>

#include <memory>
#include <utility>

namespace bench {

struct OpenedLog
{
    // Through the program's own loading road, every question answered yes; the store and the
    // records it leaves in the shared globals are then this log's.
    explicit OpenedLog(const QString &path)
    {
        TLogLoader::Hooks answerYes;
        answerYes.Ask = [](const MsgDialogQuestion &) { return 1; };
        TLogLoader(answerYes).LoadFileIntoTextList(path, TLoadOptions());
        store.reset(std::exchange(TextList, nullptr));
        if (!store) // not loaded: an empty store, so the scans find nothing
            store = std::make_unique<TTextList>(path, QString());
        records = std::move(LineRecords);
        LineRecords.clear();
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
