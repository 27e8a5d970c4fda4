#include "rowcursor.h"

namespace xmlview {

RowCursor::RowCursor(const ResultTree &tree, const std::vector<bool> *hidden)
    : m_tree(tree), m_hidden(hidden), m_attributeRows(!tree.options().decoderResultMode)
{
    m_path.reserve(16);
}

bool RowCursor::isHidden(int message) const
{
    return m_hidden && std::size_t(message) < m_hidden->size() && (*m_hidden)[std::size_t(message)];
}

// The tree's own counts, without its look-up of the message: the cursor knows which row is one.
RowCursor::Level RowCursor::levelOf(const TreeRow &row, int index, int message) const
{
    const ResultDocument &doc = m_tree.document();
    if (row.isAttribute() || !doc.isElement(row.node))
        return {row, index, 0, 0};
    const int attributes = m_attributeRows ? int(doc.attributeCount(row.node)) : 0;
    if (message >= 0 && !m_tree.isBuilt(message))
        return {row, index, attributes, attributes};
    return {row, index, attributes + int(doc.elementRowCount(row.node)), attributes};
}

RowCursor::Level RowCursor::messageLevel(int message) const
{
    return levelOf(m_tree.message(message), message, message);
}

RowCursor::Level RowCursor::childLevel(const Level &parent, int index) const
{
    const NodeId node = parent.row.node;
    if (index < parent.attributes)
        return {{node, index}, index, 0, 0};
    return levelOf({m_tree.document().elementRow(node, std::uint32_t(index - parent.attributes)), -1}, index, -1);
}

bool RowCursor::moveTo(const TreeRow &row)
{
    m_path.clear();
    if (row.isNull() || !m_tree.isLoaded())
        return false;
    std::vector<TreeRow> up;
    for (TreeRow at = row; !at.isNull(); at = m_tree.parent(at))
        up.push_back(at);
    for (auto at = up.rbegin(); at != up.rend(); ++at) {
        const int index = m_tree.rowInParent(*at);
        m_path.push_back(levelOf(*at, index, m_path.empty() ? index : -1));
    }
    return true;
}

bool RowCursor::enterMessage(int message, bool forward)
{
    m_path.clear();
    const int count = m_tree.isLoaded() ? m_tree.messageCount() : 0;
    for (int at = message; at >= 0 && at < count; at += forward ? 1 : -1) {
        if (!isHidden(at)) {
            m_path.push_back(messageLevel(at));
            return true;
        }
    }
    return false;
}

void RowCursor::descendToLast()
{
    while (m_path.back().childCount > 0)
        m_path.push_back(childLevel(m_path.back(), m_path.back().childCount - 1));
}

void RowCursor::toFirst()
{
    enterMessage(0, true);
}

void RowCursor::toLast()
{
    if (enterMessage(m_tree.isLoaded() ? m_tree.messageCount() - 1 : -1, false))
        descendToLast();
}

bool RowCursor::next()
{
    if (m_path.empty())
        return false;
    const int message = m_path.front().index;
    if (isHidden(message))
        return enterMessage(message + 1, true);
    if (m_path.back().childCount > 0) {
        m_path.push_back(childLevel(m_path.back(), 0));
        return true;
    }
    while (m_path.size() > 1) {
        const Level done = m_path.back();
        m_path.pop_back();
        if (done.index + 1 < m_path.back().childCount) {
            m_path.push_back(childLevel(m_path.back(), done.index + 1));
            return true;
        }
    }
    return enterMessage(message + 1, true);
}

bool RowCursor::previous()
{
    if (m_path.empty())
        return false;
    const int message = m_path.front().index;
    if (isHidden(message) || m_path.size() == 1) {
        if (!enterMessage(message - 1, false))
            return false;
        descendToLast();
        return true;
    }
    const Level done = m_path.back();
    m_path.pop_back();
    if (done.index > 0) {
        m_path.push_back(childLevel(m_path.back(), done.index - 1));
        descendToLast();
    }
    return true;
}

} // namespace xmlview
