#include "longnametree.h"

#include <QSet>

#include <algorithm>

namespace xmlview {

QStringList CollectNameList(const ResultTree &tree)
{
    QStringList names;
    if (!tree.isLoaded())
        return names;
    const ResultDocument &doc = tree.document();
    std::vector<bool> seen(doc.nameIdCount(), false);
    const auto note = [&](const TreeRow &row) {
        const std::uint32_t id = tree.nameIndex(row);
        if (!seen[id]) {
            seen[id] = true;
            names << QString::fromUtf8(doc.nameOfId(id));
        }
    };
    // The rows in the tree's order, walked without recursion: a result may nest deeper than the
    // stack would take.
    for (int m = 0; m < tree.messageCount(); ++m) {
        const TreeRow message = tree.message(m);
        for (TreeRow row = message; !row.isNull() && tree.messageOf(row) == message; row = tree.nextInOrder(row))
            note(row);
    }
    return names;
}

LongNameTree BuildLongNameTree(const QStringList &nameList)
{
    LongNameTree tree;
    tree.names = nameList;
    std::stable_sort(tree.names.begin(), tree.names.end(),
                     [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    std::vector<LongNameNode> &nodes = tree.nodes;
    int parent = -1;
    int last = -1;
    int previousLevel = 1;
    bool nestingAllowed = true;
    // The node before Node in tree order: the previous sibling's deepest last descendant, or the parent.
    const auto before = [&](int node) -> int {
        const LongNameNode &n = nodes[std::size_t(node)];
        const std::vector<int> &siblings = n.parent < 0 ? tree.topLevel : nodes[std::size_t(n.parent)].children;
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        if (at == siblings.begin())
            return n.parent;
        int deepest = *(at - 1);
        while (!nodes[std::size_t(deepest)].children.empty())
            deepest = nodes[std::size_t(deepest)].children.back();
        return deepest;
    };
    for (int i = 0; i < tree.names.size(); ++i) {
        QString s = tree.names[i];
        bool leaf = false;
        if (s.size() > 4 && s.endsWith(QLatin1String("_###"))) {
            s.chop(4);
            tree.names[i] = s;
            leaf = true;
        }
        const int level = 1 + int(s.count(QLatin1Char('.')));
        const QString segment = s.mid(s.lastIndexOf(QLatin1Char('.')) + 1);
        if (segment.isEmpty())
            continue;
        if (level <= previousLevel && last >= 0) {
            int at = last;
            if (level < previousLevel) {
                do
                    at = before(at);
                while (at >= 0 && nodes[std::size_t(at)].level != level && nodes[std::size_t(at)].level != 1);
            }
            parent = at < 0 ? -1 : nodes[std::size_t(at)].parent;
            nestingAllowed = true;
        }
        const int node = int(nodes.size());
        nodes.push_back({segment, level, i, parent, {}});
        (parent < 0 ? tree.topLevel : nodes[std::size_t(parent)].children).push_back(node);
        last = node;
        if (nestingAllowed && (!leaf || i == 0))
            parent = node;
        nestingAllowed = !leaf;
        previousLevel = level;
    }
    return tree;
}

} // namespace xmlview
