#include "filterstate.h"

#include "filtermatch.h"

#include "platform/usablecpus.h"

#include <algorithm>
#include <thread>

namespace xmlview {
namespace {

// Below this many messages one thread is quicker than starting more.
constexpr int parallelFrom = 20000;

// Whether each message matches, the ones Skip names left out; the messages are shared out
// among threads, each writing only its own part.
std::vector<std::uint8_t> matchMessages(const FilterMatcher &matcher, int count, const std::vector<bool> *skip)
{
    std::vector<std::uint8_t> matched(std::size_t(count), 0);
    const auto run = [&](int begin, int end) {
        for (int m = begin; m < end; ++m)
            if (!skip || !(*skip)[std::size_t(m)])
                matched[std::size_t(m)] = matcher.Matches(m) ? 1 : 0;
    };
    const int threads = count < parallelFrom ? 1 : int(std::min(platform::usableCpus(), 8u));
    if (threads == 1) {
        run(0, count);
        return matched;
    }
    std::vector<std::thread> workers;
    // Parts end on multiples of 64, so no two threads write into one cache line.
    const int part = ((count / threads) + 63) / 64 * 64;
    for (int begin = 0; begin < count; begin += part)
        workers.emplace_back(run, begin, std::min(count, begin + part));
    for (std::thread &worker : workers)
        worker.join();
    return matched;
}

} // namespace

void XmlViewFilters::UpdateFilterResultState()
{
    if (DefinedCount(m_filters) < 2)
        m_withinResult = false;
}

void XmlViewFilters::ResultLoaded()
{
    m_hit.assign(std::size_t(m_model.tree().messageCount()), false);
    for (TFilterEntry &filter : m_filters)
        filter.Applied = false;
}

void XmlViewFilters::ResetFilterVisibility()
{
    const int count = m_model.tree().isLoaded() ? m_model.tree().messageCount() : 0;
    m_hit.assign(std::size_t(count), false);
    for (int m = 0; m < count; ++m)
        m_model.setMessageHidden(m, false);
}

bool XmlViewFilters::AnyVisible() const
{
    const std::vector<bool> &hidden = m_model.hiddenMessages();
    return std::find(hidden.begin(), hidden.end(), false) != hidden.end();
}

bool XmlViewFilters::applyOnce(int n)
{
    TFilterEntry &filter = Filter(n);
    filter.Applied = false;
    const ResultTree &tree = m_model.tree();
    if (!tree.isLoaded())
        return false;
    const int count = tree.messageCount();
    m_hit.resize(std::size_t(count), false);
    const FilterMatcher matcher(tree, filter);
    const std::vector<bool> hidden = m_model.hiddenMessages();
    const std::vector<std::uint8_t> matched = matchMessages(matcher, count, m_withinResult ? &hidden : nullptr);
    for (int m = 0; m < count; ++m) {
        if (m_withinResult && hidden[std::size_t(m)])
            continue;
        if (matched[std::size_t(m)]) {
            m_model.setMessageHidden(m, false);
            m_hit[std::size_t(m)] = true;
            filter.Applied = true;
        } else if (!m_hit[std::size_t(m)] || m_withinResult) {
            m_model.setMessageHidden(m, true);
        }
    }
    return filter.Applied && AnyVisible();
}

bool XmlViewFilters::ApplyFilter(int n)
{
    if (applyOnce(n))
        return true;
    RemoveFilter(n);
    return false;
}

bool XmlViewFilters::RemoveFilter(int n)
{
    Filter(n).Applied = false;
    // Applying the others again from all messages; one that then matches nothing is taken off
    // as well, and the rest start over without it.
    for (;;) {
        ResetFilterVisibility();
        bool failed = false;
        for (int k = 0; k < FilterCount && !failed; ++k) {
            if (!Filter(k).Defined || !Filter(k).Applied)
                continue;
            if (!applyOnce(k)) {
                Filter(k).Applied = false;
                failed = true;
            }
        }
        if (!failed)
            return AnyApplied(m_filters);
    }
}

void XmlViewFilters::RemoveAllFilters()
{
    for (TFilterEntry &filter : m_filters)
        filter.Applied = false;
    ResetFilterVisibility();
}

} // namespace xmlview
