#pragma once
// The scan of the search window: the next or previous row of a grid whose line holds a text,
// never wrapping, and the history of search texts.
#include "engine/datadefs.h"
#include "filters/scanworkers.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TTextList;

namespace filters {

struct TextSearchRequest
{
    QString Text;
    bool CaseSensitive = false;
    bool Forward = true;
    std::int64_t CurrentRow = -1;
    std::int64_t RowCount = 0; // rows of the searched grid
};

struct TextSearchOutcome
{
    bool Scanned = false;            // false: no text, or no row to start from
    std::optional<std::int64_t> Row; // the row found
};

// Rows are the records (List null: the main grid, row r shows line r) or the entries of List
// (the filter grid). The text is found as bytes in the line, a to z matching A to Z unless
// CaseSensitive; with Windows-1252 lines both modes search the converted text.
TextSearchOutcome SearchGridRows(const TTextList &Text, const TStringObjectArray &Records, const TCardinalArray *List,
                                 const TextSearchRequest &Request, const ScanControl &Control = {});

// Puts Text at the top of History unless it holds it already (without regard to case), keeping
// at most 10 entries; true when History changed.
bool AddToSearchHistory(QStringList &History, const QString &Text);

} // namespace filters
