#pragma once
// The filters as applied to the result tree: which messages each applied filter leaves visible,
// alone or one within another's result. The visible flags are the model's hidden flags, which
// the search and the view read; the FilterHit flag of each message is kept here.
#include "filterentry.h"
#include "resulttreemodel.h"

#include <vector>

namespace xmlview {

class XmlViewFilters
{
public:
    explicit XmlViewFilters(ResultTreeModel &model) : m_model(model) {}

    TFilterEntries &Filters() { return m_filters; }
    const TFilterEntries &Filters() const { return m_filters; }
    TFilterEntry &Filter(int n) { return m_filters[std::size_t(n)]; }

    // The "R" button: each filter applied next looks only at what is visible.
    bool FilterWithinResult() const { return m_withinResult; }
    void SetFilterWithinResult(bool on) { m_withinResult = on && DefinedCount(m_filters) >= 2; }
    // Fewer than two definitions leave nothing to filter within.
    void UpdateFilterResultState();

    // False, with the filter not applied, when no message matched it (and nothing visible was
    // left); the caller then says so and removes it again.
    bool ApplyFilter(int n);
    // Takes filter n off and applies the others that stay applied to all messages again; false
    // when none is applied afterwards.
    bool RemoveFilter(int n);
    // Every filter off, every message visible.
    void RemoveAllFilters();
    void ResetFilterVisibility();

    bool FilterHit(int message) const { return std::size_t(message) < m_hit.size() && m_hit[std::size_t(message)]; }
    bool AnyVisible() const;
    // Called when the model has loaded another result: no message is filtered.
    void ResultLoaded();

private:
    bool applyOnce(int n);

    ResultTreeModel &m_model;
    TFilterEntries m_filters;
    bool m_withinResult = false;
    std::vector<bool> m_hit;
};

} // namespace xmlview
