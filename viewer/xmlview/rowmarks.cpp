#include "rowmarks.h"

#include <algorithm>

namespace xmlview {

std::uint64_t RowMarks::attributeKey(const TreeRow &row)
{
    return std::uint64_t(row.node) << 32 | std::uint32_t(row.attribute);
}

void RowMarks::reset(std::size_t nodeCount)
{
    m_nodes.assign(nodeCount, 0);
    m_attributes.clear();
    m_count = 0;
}

bool RowMarks::mark(const TreeRow &row)
{
    if (row.isNull() || row.node >= m_nodes.size())
        return false;
    std::uint8_t &flags = m_nodes[row.node];
    if (row.isAttribute()) {
        if (!m_attributes.insert(attributeKey(row)).second)
            return false;
        flags |= AttributeMarked;
    } else {
        if (flags & NodeMarked)
            return false;
        flags |= NodeMarked;
    }
    ++m_count;
    return true;
}

bool RowMarks::isMarked(const TreeRow &row) const
{
    if (m_count == 0 || row.isNull() || row.node >= m_nodes.size())
        return false;
    const std::uint8_t flags = m_nodes[row.node];
    if (!row.isAttribute())
        return flags & NodeMarked;
    return (flags & AttributeMarked) && m_attributes.count(attributeKey(row));
}

bool RowMarks::anyMarkedIn(NodeId begin, NodeId end) const
{
    if (m_count == 0 || begin >= m_nodes.size())
        return false;
    const auto first = m_nodes.begin() + begin;
    const auto last = m_nodes.begin() + std::min<std::size_t>(end, m_nodes.size());
    return std::find_if(first, last, [](std::uint8_t flags) { return flags != 0; }) != last;
}

void RowMarks::clear()
{
    if (m_count == 0)
        return;
    std::fill(m_nodes.begin(), m_nodes.end(), 0);
    m_attributes.clear();
    m_count = 0;
}

} // namespace xmlview
