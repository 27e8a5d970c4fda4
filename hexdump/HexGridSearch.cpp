#include "hexdump/GenRout.h"
#include "hexdump/HexGrid.h"
#include "hexdump/search.h"

#include <vector>

namespace nibblet {

bool THexGrid::SearchInMemory(const QString &HexText)
{
    const QString digits = FilterHexDigits(HexText);
    QByteArray pattern;
    if (digits.isEmpty() || !HexTextToBytes(digits, pattern) || m_fromFile || !m_buffer)
        return false;
    std::vector<unsigned char> data(size_t(m_buffer->Size()));
    std::int64_t got = 0;
    while (got < std::int64_t(data.size())) {
        const std::int64_t n = m_buffer->Stream()->ReadAt(got, data.data() + got, std::int64_t(data.size()) - got);
        if (n <= 0)
            break;
        got += n;
    }
    m_lastHit = QuickSearch(reinterpret_cast<const unsigned char *>(pattern.constData()), pattern.size(), data.data(),
                            got);
    if (m_lastHit != -1)
        GoToOffset(m_lastHit);
    return true;
}

void THexGrid::StartFileSearch(const QString &FileName, const QString &HexText, std::int64_t Start)
{
    m_searchPattern = FilterHexDigits(HexText);
    QByteArray pattern;
    if (m_searchPattern.isEmpty() || !m_fromFile || !HexTextToBytes(m_searchPattern, pattern))
        return;
    if (!m_searches)
        m_searches = std::make_unique<SearchRuns>();
    m_searches->Start(
        FileName, pattern, Start,
        [this](std::int64_t chunks, std::int64_t done) {
            if (OnSearchProgress)
                OnSearchProgress(chunks, done);
        },
        [this](const SearchOutcome &outcome) { SearchFinished(outcome); });
}

void THexGrid::StopFileSearch()
{
    if (m_searches)
        m_searches->StopAll();
}

void THexGrid::SearchFinished(const SearchOutcome &Outcome)
{
    m_lastHit = Outcome.result;
    m_found = false;
    if (Outcome.result != -1 && m_buffer && Outcome.result < m_buffer->Size()) {
        GoToOffset(Outcome.result);
        m_found = true;
        if (SelSearchRes()) {
            SetSelStart(Outcome.result);
            SetSelLength(m_searchPattern.size() / 2);
        }
    }
    if (OnSearchDone)
        OnSearchDone(m_found, Outcome.error);
}

} // namespace nibblet
