#include "treesearch.h"

namespace xmlview {
namespace {

bool hidden(const ResultTree &tree, const std::vector<bool> &hiddenMessages, const TreeRow &row)
{
    if (hiddenMessages.empty())
        return false;
    const std::size_t message = std::size_t(tree.messageNo(row) - 1);
    return message < hiddenMessages.size() && hiddenMessages[message];
}

// The first row not inside a hidden message, from Row on in the search's direction.
TreeRow visibleFrom(const ResultTree &tree, const std::vector<bool> &hiddenMessages, TreeRow row, bool forward)
{
    while (!row.isNull() && hidden(tree, hiddenMessages, row)) {
        const TreeRow message = tree.messageOf(row);
        const int index = tree.rowInParent(message);
        if (forward)
            row = index + 1 < tree.messageCount() ? tree.message(index + 1) : TreeRow{};
        else
            row = tree.previousInOrder(message);
    }
    return row;
}

} // namespace

TreeRow SearchXmlTree(const ResultTree &tree, const std::vector<bool> &hiddenMessages, const TreeRow &focused,
                      const TreeSearch &search)
{
    // Every text holds the empty text; a search for nothing finds nothing.
    if (search.text.isEmpty() || !tree.isLoaded() || tree.messageCount() == 0)
        return {};
    const Qt::CaseSensitivity sensitivity = search.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto step = [&](const TreeRow &row) {
        return search.forward ? tree.nextInOrder(row) : tree.previousInOrder(row);
    };
    TreeRow row = focused.isNull() ? (search.forward ? tree.message(0) : tree.lastInOrder()) : step(focused);
    for (row = visibleFrom(tree, hiddenMessages, row, search.forward); !row.isNull();
         row = visibleFrom(tree, hiddenMessages, step(row), search.forward)) {
        if (tree.valueText(row).contains(search.text, sensitivity) || tree.caption(row).contains(search.text, sensitivity))
            return row;
    }
    return {};
}

} // namespace xmlview
