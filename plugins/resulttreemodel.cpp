#include "plugins/resulttreemodel.h"

#include <QColor>
#include <QFont>

using results::None;

namespace {

const QColor Gray(0x80, 0x80, 0x80);
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const char *const Headers[] = {"Info", "Parameter", "Pos", "Len", "Value", "Description"};

QFont cellFont()
{
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

ResultTreeModel::ResultTreeModel(results::ResultTree Tree, QObject *parent)
    : LazyTreeModel(parent), m_tree(std::move(Tree))
{
    m_announced.resize(m_tree.TopLevelCount());
    for (std::uint32_t r = 0; r < m_tree.TopLevelCount(); ++r)
        m_announced[r] = m_tree.Row(r).built;
    m_expanded.resize(m_tree.RowCount());
}

std::uint32_t ResultTreeModel::RowOf(const QModelIndex &Index) const
{
    return Index.isValid() ? std::uint32_t(Index.internalId()) : None;
}

QModelIndex ResultTreeModel::IndexOf(std::uint32_t Row, int Column) const
{
    if (Row == None)
        return {};
    return createIndex(int(m_tree.Row(Row).indexInParent), Column, quintptr(Row));
}

bool ResultTreeModel::EnsureBuilt(std::uint32_t Row)
{
    if (Row >= m_tree.TopLevelCount() || m_announced[Row])
        return true;
    const bool ok = m_tree.PopulateRow(Row);
    m_expanded.resize(m_tree.RowCount());
    const int count = int(m_tree.Row(Row).childCount);
    const QModelIndex parent = IndexOf(Row);
    if (count > 0)
        beginInsertRows(parent, 0, count - 1);
    m_announced[Row] = 1;
    if (count > 0)
        endInsertRows();
    emit dataChanged(IndexOf(Row, 0), IndexOf(Row, 5));
    if (!ok)
        emit BuildFailed();
    return ok;
}

bool ResultTreeModel::EnsureAllBuilt()
{
    bool ok = true;
    for (std::uint32_t r = 0; r < m_tree.TopLevelCount(); ++r)
        ok = EnsureBuilt(r) && ok;
    return ok;
}

void ResultTreeModel::SetFolderIcons(QIcon Open, QIcon Closed)
{
    m_openIcon = std::move(Open);
    m_closedIcon = std::move(Closed);
}

void ResultTreeModel::SetExpanded(const QModelIndex &Index, bool Expanded)
{
    const std::uint32_t row = RowOf(Index);
    if (row == None || row >= m_expanded.size())
        return;
    m_expanded[row] = Expanded;
    const QModelIndex cell = IndexOf(row, 1);
    emit dataChanged(cell, cell, {Qt::DecorationRole});
}

int ResultTreeModel::topLevelCount() const
{
    return int(m_tree.TopLevelCount());
}

quintptr ResultTreeModel::topLevelId(int row) const
{
    return quintptr(row);
}

int ResultTreeModel::shownChildCount(quintptr id) const
{
    const std::uint32_t row = std::uint32_t(id);
    if (row < m_tree.TopLevelCount() && !m_announced[row])
        return 0;
    return int(m_tree.Row(row).childCount);
}

std::optional<quintptr> ResultTreeModel::childId(quintptr id, int row) const
{
    if (row >= shownChildCount(id))
        return std::nullopt;
    return quintptr(m_tree.Child(std::uint32_t(id), std::uint32_t(row)));
}

QModelIndex ResultTreeModel::parentIndex(quintptr id) const
{
    return IndexOf(m_tree.Row(std::uint32_t(id)).parent);
}

int ResultTreeModel::columnCount(const QModelIndex &) const
{
    return 6;
}

bool ResultTreeModel::mayHaveChildren(quintptr id) const
{
    const std::uint32_t row = std::uint32_t(id);
    if (row < m_tree.TopLevelCount() && !m_announced[row])
        return m_tree.MayHaveChildren(row);
    return m_tree.Row(row).childCount > 0;
}

bool ResultTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const std::uint32_t row = RowOf(parent);
    return row != None && row < m_tree.TopLevelCount() && !m_announced[row];
}

void ResultTreeModel::fetchMore(const QModelIndex &parent)
{
    EnsureBuilt(RowOf(parent));
}

bool ResultTreeModel::IsFolder(std::uint32_t Row) const
{
    const std::uint32_t node = m_tree.Row(Row).node;
    if (node == None)
        return false;
    const std::uint32_t first = m_tree.Document().Node(node).firstChild;
    return first != None && m_tree.Document().Node(first).kind == results::ResultNode::Element;
}

QVariant ResultTreeModel::data(const QModelIndex &index, int role) const
{
    const std::uint32_t row = RowOf(index);
    if (row == None)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_tree.CellText(row, index.column());
    case Qt::ForegroundRole:
        switch (index.column()) {
        case 0:
        case 2:
        case 3:
            return Gray;
        case 1:
            return IsFolder(row) ? Maroon : Navy;
        default:
            return Navy;
        }
    case Qt::FontRole:
        return cellFont();
    case Qt::DecorationRole:
        if (index.column() == 1 && IsFolder(row))
            return row < m_expanded.size() && m_expanded[row] ? m_openIcon : m_closedIcon;
        return {};
    default:
        return {};
    }
}

QVariant ResultTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 6)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(Headers[section]);
    if (role == Qt::ForegroundRole)
        return Navy;
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}
