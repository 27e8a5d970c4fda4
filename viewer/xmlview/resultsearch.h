#pragma once
// Search, marks and go-to over the XML result view's tree, without the windows: the search step
// from the focused row, marking every match, the walk to the next mark, the message of a number,
// and the view's counters.
//
// A search step only ever moves on, over the rows of the messages that are shown: it never
// tests a row twice in one step, and it ends at the last row (forward) or the first (backward).
// The step after such an end, from the same row and in the same direction, starts over at the
// other end of the tree.
#include "resulttreemodel.h"
#include "searchmatcher.h"

namespace xmlview {

class ResultSearch
{
public:
    explicit ResultSearch(ResultTreeModel &model);

    // Forgets where the search stands: the rows of a new load are other rows.
    void reset();

    // The row where the next step goes on from; the search window sets it when it shows.
    TreeRow searchNode() const { return m_searchNode; }
    void setSearchNode(const TreeRow &row) { m_searchNode = row; }
    // The first row of the tree, shown or not; null without rows.
    TreeRow firstRow() const;

    bool nodeMatchesSearch(const TreeRow &row, const SearchSettings &settings) const;
    // Marks every matching row in the tree, in hidden messages too; with "Clear before" the
    // earlier marks go first. The number of rows newly marked.
    int markAllMatches(const SearchSettings &settings);
    // One step from Focused (from the first or last shown row when nothing is focused) to the
    // next matching row; null when the end was reached.
    TreeRow findNext(const TreeRow &focused, const SearchSettings &settings);
    void clearMarks();
    // The next marked row after Focused, wrapping once round the tree, in messages shown only;
    // Focused itself comes last. Null when there is none.
    TreeRow nextMark(const TreeRow &focused) const;

    // The row of message N (1-based), null when there is none.
    TreeRow messageNode(int n) const;
    TreeRow messageOf(const TreeRow &row) const;
    bool isMessageVisible(const TreeRow &row) const;

    int markCount() const { return m_model.marks().count(); }
    int messageCount() const { return m_messageCount; }
    int currentMessage() const { return m_currentMessage; }
    void setCurrentMessage(int messageNo) { m_currentMessage = messageNo; }
    void updateViewCounts();

private:
    const ResultTree &tree() const { return m_model.tree(); }
    // The matching rows of one message (the last one only with LastOnly) added to Hits; none
    // when the message is hidden.
    void collectMatches(const SearchMatcher &matcher, int message, const std::vector<bool> *hidden, bool lastOnly,
                        std::vector<TreeRow> &hits) const;
    TreeRow nearestInMessages(const SearchMatcher &matcher, int from, bool forward) const;
    bool messageHasMarks(int message) const;

    ResultTreeModel &m_model;
    TreeRow m_searchNode;
    int m_messageCount = 0;
    int m_currentMessage = 0;
    // Where the last step found the end: the next step from there starts over.
    struct EndReached
    {
        TreeRow from;
        bool forward;
    };
    std::optional<EndReached> m_endReached;
};

} // namespace xmlview
