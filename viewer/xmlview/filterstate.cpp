#include "filterstate.h"

#include "filtermatch.h"

#include <algorithm>

namespace xmlview {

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
    for (int m = 0; m < count; ++m) {
        if (m_withinResult && m_model.isMessageHidden(m))
            continue;
        if (matcher.Matches(m)) {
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
