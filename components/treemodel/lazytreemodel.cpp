#include "components/treemodel/lazytreemodel.h"

QModelIndex LazyTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return {};
    if (!parent.isValid())
        return row < topLevelCount() ? createIndex(row, column, topLevelId(row)) : QModelIndex();
    if (parent.column() != 0)
        return {};
    // One question for the bounds and the id: a tree that decodes its ids does so once.
    const std::optional<quintptr> id = childId(parent.internalId(), row);
    return id ? createIndex(row, column, *id) : QModelIndex();
}

QModelIndex LazyTreeModel::parent(const QModelIndex &child) const
{
    return child.isValid() ? parentIndex(child.internalId()) : QModelIndex();
}

int LazyTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return topLevelCount();
    if (parent.column() != 0)
        return 0;
    return shownChildCount(parent.internalId());
}

bool LazyTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return topLevelCount() > 0;
    return parent.column() == 0 && mayHaveChildren(parent.internalId());
}

// A view expanding everything stores every row not flagged as never having children as expanded
// (a persistent index each) and lays it out on its own; the leaves are most rows.
Qt::ItemFlags LazyTreeModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (index.isValid() && !mayHaveChildren(index.internalId()))
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}
