#pragma once
// The tree of dotted parameter names that the long-name picker shows: one node per name
// segment, built from the result's name list in its sorted order.
#include "resulttree.h"

#include <QStringList>

#include <vector>

namespace xmlview {

struct LongNameNode
{
    QString segment;
    int level = 1;  // 1 + the number of "." in the name
    int index = 0;  // the entry of the sorted name list the node stands for
    int parent = -1;
    std::vector<int> children;
};

struct LongNameTree
{
    // The sorted copy of the names; entries ending in "_###" lose that ending while building.
    QStringList names;
    std::vector<LongNameNode> nodes;
    std::vector<int> topLevel;

    // The full name a node stands for; empty for no node.
    QString fullName(int node) const { return node >= 0 && node < int(nodes.size()) ? names.value(nodes[std::size_t(node)].index) : QString(); }
};

// The distinct names of the tree's rows (built messages' fields, attributes), in order of first
// occurrence.
QStringList CollectNameList(const ResultTree &tree);
// Sorts a copy without regard to case and builds the segment tree.
LongNameTree BuildLongNameTree(const QStringList &nameList);

} // namespace xmlview
