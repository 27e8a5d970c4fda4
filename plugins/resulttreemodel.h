#pragma once
// The result row tree as an item model for a tree view: six columns, field rows of a message
// made when the message is first expanded or selected, the viewer's colours and folder images.
#include "plugins/resultxml.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

class ResultTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ResultTreeModel(results::ResultTree Tree, QObject *parent = nullptr);

    results::ResultTree &Tree() { return m_tree; }
    const results::ResultTree &Tree() const { return m_tree; }
    std::uint32_t RowOf(const QModelIndex &Index) const;
    QModelIndex IndexOf(std::uint32_t Row, int Column = 0) const;
    // Makes the field rows of Row's message when they are not made yet; false when that failed.
    bool EnsureBuilt(std::uint32_t Row);
    // Makes the field rows of every message.
    bool EnsureAllBuilt();
    void SetFolderIcons(QIcon Open, QIcon Closed);
    void SetExpanded(const QModelIndex &Index, bool Expanded);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The field rows of a message could not all be made.
    void BuildFailed();

private:
    bool IsFolder(std::uint32_t Row) const;

    results::ResultTree m_tree;
    std::vector<char> m_announced; // per top-level row: its children are known to the views
    std::vector<char> m_expanded;  // per row
    QIcon m_openIcon, m_closedIcon;
};
