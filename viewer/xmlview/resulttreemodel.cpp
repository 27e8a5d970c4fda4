#include "resulttreemodel.h"


namespace xmlview {
namespace {

constexpr quintptr attributeFlag = quintptr(1) << 63;

const QStringList headers{QStringLiteral("Parameter"), QStringLiteral("Pos"), QStringLiteral("Len"),
                          QStringLiteral("Value"), QStringLiteral("No."), QStringLiteral("Description")};

} // namespace

ResultTreeModel::ResultTreeModel(QObject *parent) : LazyTreeModel(parent) {}

bool ResultTreeModel::load(const QString &fileName, const BuildOptions &options, LoadError *error)
{
    beginResetModel();
    const bool loaded = m_tree.load(fileName, options, error);
    m_hidden.assign(std::size_t(m_tree.messageCount()), false);
    m_marks.reset(loaded ? m_tree.document().nodeCount() : 0);
    endResetModel();
    emit documentReplaced();
    return loaded;
}

void ResultTreeModel::clear()
{
    beginResetModel();
    m_tree.clear();
    m_hidden.clear();
    m_marks.reset(0);
    endResetModel();
    emit documentReplaced();
}

bool ResultTreeModel::populateAllMessages()
{
    if (m_tree.allPopulated())
        return true;
    // One reset is far cheaper than announcing the rows of every message on its own.
    beginResetModel();
    m_lastPopulateSound = m_tree.populateAllMessages(m_hidden);
    endResetModel();
    return m_lastPopulateSound;
}

// The views keep their expanded and persistent rows in hash tables keyed by row, column and
// internal id, and place them by the low bits of that sum. Raw node numbers (and attribute rows
// that differ only in their high bits) crowd a few buckets and make every lookup a long probe,
// so the id is the raw value through an invertible mixer: well spread and decoded exactly.
namespace {

constexpr quint64 mixFactor1 = 0xbf58476d1ce4e5b9ull;
constexpr quint64 mixFactor2 = 0x94d049bb133111ebull;

constexpr quint64 inverseOf(quint64 odd)
{
    quint64 inverse = odd; // Newton's steps double the correct low bits each time
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - odd * inverse;
    return inverse;
}
static_assert(mixFactor1 * inverseOf(mixFactor1) == 1 && mixFactor2 * inverseOf(mixFactor2) == 1);

constexpr quint64 mix(quint64 x)
{
    x ^= x >> 32;
    x *= mixFactor1;
    x ^= x >> 32;
    x *= mixFactor2;
    return x ^ (x >> 32);
}

constexpr quint64 unmix(quint64 x)
{
    x ^= x >> 32;
    x *= inverseOf(mixFactor2);
    x ^= x >> 32;
    x *= inverseOf(mixFactor1);
    return x ^ (x >> 32);
}
static_assert(unmix(mix(0)) == 0 && unmix(mix(attributeFlag | 12345)) == (attributeFlag | 12345));

} // namespace

quintptr ResultTreeModel::idOf(const TreeRow &row)
{
    static_assert(sizeof(quintptr) == sizeof(quint64));
    const quint64 raw = row.isAttribute() ? attributeFlag | (quint64(row.node) << 16) | quint64(row.attribute) : quint64(row.node);
    return quintptr(mix(raw));
}

TreeRow ResultTreeModel::rowOf(quintptr id)
{
    const quint64 raw = unmix(id);
    if (raw & attributeFlag)
        return {NodeId((raw & ~attributeFlag) >> 16), std::int32_t(raw & 0xffff)};
    return {NodeId(raw), -1};
}

TreeRow ResultTreeModel::rowAt(const QModelIndex &index) const
{
    return index.isValid() ? rowOf(index.internalId()) : TreeRow{};
}

QModelIndex ResultTreeModel::indexOf(const TreeRow &row, int column) const
{
    if (row.isNull() || !m_tree.isLoaded())
        return {};
    return createIndex(m_tree.rowInParent(row), column, idOf(row));
}

int ResultTreeModel::depthOf(const QModelIndex &index) const
{
    int depth = 0;
    for (TreeRow up = m_tree.parent(rowAt(index)); !up.isNull(); up = m_tree.parent(up))
        ++depth;
    return depth;
}

QModelIndex ResultTreeModel::shownIndexOf(const TreeRow &row, int column) const
{
    if (row.isNull() || !m_tree.isLoaded())
        return {};
    std::vector<TreeRow> path{row};
    for (TreeRow up = m_tree.parent(row); !up.isNull(); up = m_tree.parent(up))
        path.push_back(up);
    // path.back() is the top-level row, at depth 0.
    const std::size_t shown = path.size() > std::size_t(MaxShownDepth) + 1 ? path.size() - 1 - MaxShownDepth : 0;
    return indexOf(path[shown], column);
}

void ResultTreeModel::setMessageHidden(int message, bool hidden)
{
    m_hidden[std::size_t(message)] = hidden;
}

bool ResultTreeModel::isMessageHidden(int message) const
{
    return std::size_t(message) < m_hidden.size() && m_hidden[std::size_t(message)];
}

void ResultTreeModel::setImagesShown(bool shown)
{
    m_imagesShown = shown;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole, ImageIndexRole});
}

int ResultTreeModel::topLevelCount() const
{
    return m_tree.isLoaded() ? m_tree.messageCount() : 0;
}

quintptr ResultTreeModel::topLevelId(int row) const
{
    return idOf(m_tree.message(row));
}

int ResultTreeModel::shownChildCount(quintptr id) const
{
    return m_tree.isLoaded() ? m_tree.childCount(rowOf(id)) : 0;
}

std::optional<quintptr> ResultTreeModel::childId(quintptr id, int row) const
{
    const TreeRow up = rowOf(id);
    if (!m_tree.isLoaded() || row >= m_tree.childCount(up))
        return std::nullopt;
    return idOf(m_tree.child(up, row));
}

QModelIndex ResultTreeModel::parentIndex(quintptr id) const
{
    return indexOf(m_tree.parent(rowOf(id)));
}

int ResultTreeModel::columnCount(const QModelIndex &) const
{
    return FirstExtraColumn + (m_tree.isLoaded() ? m_tree.extraColumnCount() : 0);
}

bool ResultTreeModel::mayHaveChildren(quintptr id) const
{
    return m_tree.mayHaveChildren(rowOf(id));
}

bool ResultTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const TreeRow row = rowAt(parent);
    if (row.isNull() || row.isAttribute())
        return false;
    const int message = m_tree.messageIndex(row.node);
    return message >= 0 && !m_tree.isBuilt(message) && m_tree.mayHaveChildren(row);
}

void ResultTreeModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const TreeRow row = rowAt(parent);
    const QModelIndex first = parent.sibling(parent.row(), 0);
    // The attribute rows are there already; the element rows follow them.
    const int before = m_tree.childCount(row);
    const int after = before + int(m_tree.document().elementRowCount(row.node));
    if (after > before)
        beginInsertRows(first, before, after - 1);
    m_lastPopulateSound = m_tree.populateMessage(m_tree.messageIndex(row.node));
    if (after > before)
        endInsertRows();
    emit dataChanged(first, parent.sibling(parent.row(), columnCount() - 1));
}

QVariant ResultTreeModel::foreground(const TreeRow &row, int column) const
{
    switch (column) {
    case ParameterColumn:
        switch (m_tree.shape(row)) {
        case ResultTree::Shape::Branch:
            return QColor(Qt::darkRed);
        case ResultTree::Shape::TextLeaf:
            return m_tree.hasAttributeInfo(row) ? QColor(0x00, 0x80, 0x00) : QColor(0x00, 0x00, 0x80);
        default:
            return QColor(0x00, 0x00, 0x80);
        }
    case PosColumn:
    case LenColumn:
        return QColor(0x80, 0x80, 0x80);
    case ValueColumn:
    case NumberColumn:
        return QColor(0x00, 0x00, 0x80);
    default:
        return QColor(Qt::black);
    }
}

QVariant ResultTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_tree.isLoaded())
        return {};
    const TreeRow row = rowAt(index);
    switch (role) {
    case Qt::DisplayRole:
        return m_tree.columnText(row, index.column());
    case Qt::ForegroundRole:
        return foreground(row, index.column());
    case MarkedRole:
        return m_marks.isMarked(row);
    case ImageIndexRole:
    case Qt::DecorationRole: {
        if (index.column() != ParameterColumn || !m_imagesShown)
            return role == ImageIndexRole ? QVariant(-1) : QVariant();
        int image = -1;
        switch (m_tree.shape(row)) {
        case ResultTree::Shape::Attribute:
            image = 2;
            break;
        case ResultTree::Shape::Branch:
            image = m_isExpanded && m_isExpanded(index) ? 0 : 1;
            break;
        default:
            break;
        }
        if (role == ImageIndexRole)
            return image;
        return image >= 0 && image < m_images.size() ? QVariant(m_images[image]) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ResultTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section < FirstExtraColumn)
        return headers.value(section);
    return m_tree.isLoaded() && section - FirstExtraColumn < m_tree.extraColumnCount()
               ? m_tree.extraColumnCaption(section - FirstExtraColumn)
               : QVariant();
}

} // namespace xmlview
