#pragma once
// A real line store over files in a temporary folder, with one record per line, and the
// line-by-line reference that every scan must agree with.
#include "engine/clTextList.h"
#include "engine/datadefs.h"
#include "filters/compiledslot.h"
#include "filters/filterslots.h"
#include "filters/filterscans.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ScanFixture
{
public:
    // Each text becomes one chunk: the first is opened, the others are added as files.
    explicit ScanFixture(const std::vector<QByteArray> &texts, bool utf8Dec = false)
    {
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const QString path = folder.filePath(QStringLiteral("log%1.txt").arg(k));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(texts[k]);
            file.close();
            if (k == 0) {
                store = std::make_unique<TTextList>(path, folder.path());
                store->Load();
            } else {
                EXPECT_EQ(store->AddFile(path).Status, TChunkAddResult::Added);
            }
        }
        store->SetUtf8Dec(utf8Dec);
        for (std::int32_t k = 1; k <= store->NoOfFiles(); ++k)
            for (std::int32_t i = 0; i < store->ChunkLineCount(k); ++i) {
                TStringObject record;
                record.iLine = std::int32_t(store->ChunkFirstLine(k)) + i;
                record.iChunk = k;
                records.push_back(record);
            }
        for (TFilterConfig &slot : slotTable)
            InitFilterConfig(slot);
    }

    filters::FilterData data() { return {*store, records, filterResult, searchResult, slotTable, areaInFilterResult}; }

    // The literal test: the line as the store delivers it, against the slot as typed.
    bool referenceMatch(const TFilterConfig &slot, std::int64_t line) const
    {
        const TStringObject &record = records[std::size_t(line)];
        return filters::CompiledSlot(slot).matches(store->GetLine(record.iLine, record.iChunk));
    }

    QTemporaryDir folder;
    std::unique_ptr<TTextList> store;
    TStringObjectArray records;
    TCardinalArray filterResult, searchResult;
    TFilterSlots slotTable;
    bool areaInFilterResult = false;
};

inline TFilterConfig slotWith(const char *pattern, bool caseSensitive = false, bool negated = false)
{
    TFilterConfig slot;
    InitFilterConfig(slot);
    slot.sFilter = QString::fromUtf8(pattern);
    slot.bCase = caseSensitive;
    slot.bNot = negated;
    slot.bEnabled = true;
    return slot;
}
