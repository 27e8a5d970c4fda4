#pragma once
// The marks a search leaves on the rows of the XML result view: one flag per row, kept beside the
// document so that a new load starts without marks.
#include "resulttree.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace xmlview {

class RowMarks
{
public:
    // Forgets every mark and makes room for the rows of a document of NodeCount nodes.
    void reset(std::size_t nodeCount);
    // True when the row was not marked before.
    bool mark(const TreeRow &row);
    bool isMarked(const TreeRow &row) const;
    // Whether a row of a node in [Begin, End) is marked: a message's rows lie in the range from
    // its node to the next message's, as nodes are numbered in document order.
    bool anyMarkedIn(NodeId begin, NodeId end) const;
    void clear();
    int count() const { return m_count; }

private:
    static std::uint64_t attributeKey(const TreeRow &row);

    // Per node: bit 0 the node's row is marked, bit 1 one of its attribute rows is.
    enum : std::uint8_t { NodeMarked = 1, AttributeMarked = 2 };
    std::vector<std::uint8_t> m_nodes;
    std::unordered_set<std::uint64_t> m_attributes;
    int m_count = 0;
};

} // namespace xmlview
