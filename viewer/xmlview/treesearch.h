#pragma once
// The XML frame's search over the tree: the next row, from the focused one, whose value text or
// caption holds the search text. Messages a filter hides are stepped over; no wrap-around.
#include "resulttree.h"

#include <QString>

#include <vector>

namespace xmlview {

struct TreeSearch
{
    QString text;
    bool forward = true;
    bool caseSensitive = false;
};

// The found row, or a null row for "not found" (always so for an empty text). Without a focused
// row the search starts at the first row (forward) or the last (backward).
TreeRow SearchXmlTree(const ResultTree &tree, const std::vector<bool> &hiddenMessages, const TreeRow &focused,
                      const TreeSearch &search);

} // namespace xmlview
