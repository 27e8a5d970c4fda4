#include "filters/fltlistmodel.h"

#include "platform/colorref.h"

#include <QFileInfo>
#include <QFont>

namespace {

constexpr platform::ColorRef kNavy = 0x800000;
constexpr platform::ColorRef kInUseGreen = 0x008000;

} // namespace

TFltListModel::TFltListModel(QObject *parent) : QAbstractTableModel(parent) {}

void TFltListModel::Fill(TFltFileList &List, const QString &InUseFileName)
{
    beginResetModel();
    m_rows.clear();
    m_inUse = InUseFileName;
    for (const auto &entry : List)
        if (IsFilterFileAvailable(*entry))
            m_rows.push_back(entry.get());
    endResetModel();
}

void TFltListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

TFltFileListEntry *TFltListModel::Entry(int Row) const
{
    return Row >= 0 && std::size_t(Row) < m_rows.size() ? m_rows[std::size_t(Row)] : nullptr;
}

int TFltListModel::RowOfIdx(std::int32_t Idx) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row]->idx == Idx)
            return int(row);
    return -1;
}

bool TFltListModel::IsInUseRow(int Row) const
{
    const TFltFileListEntry *entry = Entry(Row);
    return entry && entry->sFn == m_inUse;
}

int TFltListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TFltListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TFltListModel::data(const QModelIndex &index, int role) const
{
    const TFltFileListEntry *entry = Entry(index.row());
    if (!entry)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return QString::number(entry->idx);
        case 1:
            return entry->sName;
        default:
            return QFileInfo(entry->sFn).fileName();
        }
    case Qt::ForegroundRole:
        return platform::toQColor(IsInUseRow(index.row()) ? kInUseGreen : kNavy);
    case Qt::FontRole: {
        QFont font;
        font.setPointSize(8);
        font.setBold(IsInUseRow(index.row()));
        return font;
    }
    default:
        return {};
    }
}

QVariant TFltListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const captions[] = {"IDX", "Name", "File"};
    return section >= 0 && section < 3 ? QVariant(QString::fromLatin1(captions[section])) : QVariant();
}
