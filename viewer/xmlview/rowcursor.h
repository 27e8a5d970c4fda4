#pragma once
// A position in the XML result view's tree that steps through its rows in the tree's full order
// (depth first, over the rows that exist: the fields of built messages, collapsed or not), in
// either direction. Given the hidden messages, it passes over them: it never stops in one, and a
// step from a row inside one goes on to the nearest row outside.
//
// It keeps the path from the message down to its row, so a step costs a few array reads; the
// tree's own stepping looks the message up again at every level, which a search over a million
// messages cannot afford.
#include "resulttree.h"

#include <vector>

namespace xmlview {

class RowCursor
{
public:
    // Hidden (one flag per message, may be shorter than the messages) must outlive the cursor;
    // without it every message counts as shown.
    explicit RowCursor(const ResultTree &tree, const std::vector<bool> *hidden = nullptr);

    // Places the cursor on Row, even one inside a hidden message; false (and at the end) for a
    // null row.
    bool moveTo(const TreeRow &row);
    // The first or last row outside the hidden messages; at the end when there is none.
    void toFirst();
    void toLast();
    // The row of message Message, or of the first one shown from it on; false (and at the end)
    // when there is none.
    bool toMessage(int message) { return enterMessage(message, true); }

    // One row further in the full order; false, and at the end, when there is none.
    bool next();
    bool previous();
    bool step(bool forward) { return forward ? next() : previous(); }

    bool atEnd() const { return m_path.empty(); }
    TreeRow row() const { return m_path.empty() ? TreeRow{} : m_path.back().row; }
    // The 0-based index of the row's message; -1 at the end.
    int message() const { return m_path.empty() ? -1 : m_path.front().index; }
    bool isMessageRow() const { return m_path.size() == 1; }

private:
    struct Level
    {
        TreeRow row;
        int index;      // among its parent's rows (among the messages for a message)
        int childCount; // rows below it
        int attributes; // of those, the attribute rows, which come first
    };

    bool isHidden(int message) const;
    // Message: the row's index among the messages, -1 for a row below one.
    Level levelOf(const TreeRow &row, int index, int message) const;
    Level messageLevel(int message) const;
    Level childLevel(const Level &parent, int index) const;
    // From message Message on, in the direction, to the first one shown; false when none.
    bool enterMessage(int message, bool forward);
    void descendToLast();

    const ResultTree &m_tree;
    const std::vector<bool> *m_hidden;
    bool m_attributeRows;
    std::vector<Level> m_path;
};

} // namespace xmlview
