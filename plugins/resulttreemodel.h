#pragma once
// The result row tree as an item model for a tree view: six columns, field rows of a message
// made when the message is first expanded or selected, the viewer's colours and folder images.
#include "plugins/resultxml.h"

#include "components/treemodel/lazytreemodel.h"

#include <QIcon>

#include <vector>

class ResultTreeModel : public LazyTreeModel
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

    int columnCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The field rows of a message could not all be made.
    void BuildFailed();

protected:
    int topLevelCount() const override;
    quintptr topLevelId(int row) const override;
    int shownChildCount(quintptr id) const override;
    std::optional<quintptr> childId(quintptr id, int row) const override;
    QModelIndex parentIndex(quintptr id) const override;
    bool mayHaveChildren(quintptr id) const override;

private:
    bool IsFolder(std::uint32_t Row) const;

    results::ResultTree m_tree;
    std::vector<char> m_announced; // per top-level row: its children are known to the views
    std::vector<char> m_expanded;  // per row
    QIcon m_openIcon, m_closedIcon;
};
