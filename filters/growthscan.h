#pragma once
// The applied slots over the lines a reload added: the new hits are appended to the filter
// result, so the cost follows the new lines and not the length of the result or the log.
#include "filters/filterscans.h"

namespace filters {

// Scans the slots of SlotMask over the lines from FirstNewLine to the end of the records. When
// the filter result lists only lines before FirstNewLine, the hits are appended and each slot's
// count grows by its new hits; otherwise the ordinary merge runs. False when the caller asked
// to stop, which changes nothing.
bool ScanGrownLines(const FilterData &Data, std::uint32_t SlotMask, std::int32_t FirstNewLine,
                    const ScanControl &Control = {});

// Before the rows from FirstLine on get new records (their line comes again, whole, with a
// reload: AppendLineRecords): takes those lines out of the filter and search results and out of
// the counts of the slots that held them, so the scan of the new lines finds each line once.
// SearchMode: the counts of slots applied in search-result mode are over the search result.
void ForgetReplacedLines(const FilterData &Data, std::int32_t FirstLine, bool SearchMode);

} // namespace filters
