#pragma once
// A tree item model whose rows are named by their internal ids and whose children may be made
// later than their parent: it walks the tree (index, parent, counts, leaf flags) through a few
// questions about ids, and leaves the columns, the cells and the making of rows to the tree it shows.
#include <QAbstractItemModel>

#include <optional>

class LazyTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using QAbstractItemModel::QAbstractItemModel;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    virtual int topLevelCount() const = 0;
    virtual quintptr topLevelId(int row) const = 0;
    // The children of the row the views know of: none yet for a row whose children are not made.
    virtual int shownChildCount(quintptr id) const = 0;
    // The id of the row's child at Row among those shown; none past the last.
    virtual std::optional<quintptr> childId(quintptr id, int row) const = 0;
    // The index (column 0) of the row's parent; invalid for a top-level row.
    virtual QModelIndex parentIndex(quintptr id) const = 0;
    // Whether the row has children or may have once they are made; a row without is a leaf.
    virtual bool mayHaveChildren(quintptr id) const = 0;
};
