#include "inputhextable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHeaderView>

namespace xmlview {

// The bytes and the mark as the table shows them.
class InputHexModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setBytes(QByteArray bytes, int perRow, bool ascii)
    {
        beginResetModel();
        m_bytes = std::move(bytes);
        m_perRow = perRow == 16 ? 16 : 10;
        m_ascii = ascii;
        endResetModel();
    }

    void setMark(std::int64_t start, std::int64_t length, std::int64_t middle, std::uint16_t flags, std::int64_t prefix)
    {
        m_start = start;
        m_length = length;
        m_middle = middle;
        m_flags = flags;
        m_prefix = prefix;
        repaint();
    }
    void setStart(std::int64_t start) { m_start = start; }
    void setStructured(bool on)
    {
        m_structured = on;
        repaint();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int((m_bytes.size() + m_perRow - 1) / m_perRow);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_perRow + (m_ascii ? 1 : 0);
    }

    std::int64_t offsetAt(const QModelIndex &cell) const
    {
        if (!cell.isValid() || cell.column() >= m_perRow)
            return -1;
        const std::int64_t offset = std::int64_t(cell.row()) * m_perRow + cell.column();
        return offset < m_bytes.size() ? offset : -1;
    }

    QVariant data(const QModelIndex &cell, int role) const override
    {
        if (!cell.isValid())
            return {};
        if (cell.column() == m_perRow) {
            if (role != Qt::DisplayRole)
                return {};
            QString text;
            for (const char byte : m_bytes.mid(qsizetype(cell.row()) * m_perRow, m_perRow))
                text += uchar(byte) < 32 ? QLatin1Char('.') : QLatin1Char(byte);
            return text;
        }
        const std::int64_t offset = offsetAt(cell);
        if (offset < 0)
            return {};
        if (role == Qt::DisplayRole)
            return QStringLiteral("%1").arg(uchar(m_bytes[qsizetype(offset)]), 2, 16, QLatin1Char('0')).toUpper();
        if (role == Qt::BackgroundRole)
            return markColour(offset);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const bool hex = m_perRow == 16;
        if (orientation == Qt::Vertical)
            return QStringLiteral("%1").arg(qint64(section) * m_perRow, 8, hex ? 16 : 10, QLatin1Char('0')).toUpper();
        if (section == m_perRow)
            return QString();
        return QStringLiteral("%1").arg(section, 2, hex ? 16 : 10, QLatin1Char('0')).toUpper();
    }

    int perRow() const { return m_perRow; }
    std::int64_t byteCount() const { return m_bytes.size(); }
    std::int64_t start() const { return m_start; }
    std::int64_t length() const { return m_length; }
    bool structured() const { return m_structured; }

private:
    QVariant markColour(std::int64_t offset) const
    {
        if (m_length <= 0 || offset < m_start || offset >= m_start + m_length)
            return {};
        if (m_structured) {
            if (offset < m_start + m_prefix)
                return QColor(0xA6, 0xCA, 0xF0); // sky blue
            if (offset < m_start + m_prefix + m_middle)
                return QColor(0xC0, 0xDC, 0xC0); // money green
        }
        if (m_flags & 0x8000)
            return QColor(0xE0, 0xE0, 0xE0);
        if (m_flags & 0x4000)
            return QColor(Qt::white);
        if (m_flags & 0x2000)
            return QColor(0xCC, 0xCC, 0x00);
        return QColor(0xFF, 0xB9, 0xB9);
    }
    void repaint()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }

    QByteArray m_bytes;
    int m_perRow = 10;
    bool m_ascii = false;
    bool m_structured = false;
    std::int64_t m_start = 0;
    std::int64_t m_length = 0;
    std::int64_t m_middle = 0;
    std::int64_t m_prefix = 0;
    std::uint16_t m_flags = 0;
};

InputHexTable::InputHexTable(QWidget *parent) : QTableView(parent), m_model(new InputHexModel(this))
{
    setObjectName(QStringLiteral("HexGrid"));
    setModel(m_model);
    setFont(QFont(QStringLiteral("Courier New"), 9));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setDefaultSectionSize(26);
    verticalHeader()->setDefaultSectionSize(18);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &cell) {
        const std::int64_t offset = offsetAt(cell);
        if (offset < 0)
            return;
        notify(NotifyByteChosen, 0, offset);
        notify(NotifyQuery, 0, 0);
    });
}

void InputHexTable::notify(int code, std::int64_t argument, std::int64_t value)
{
    if (m_target)
        m_target->XmlViewNotify(code, argument, value);
}

void InputHexTable::Setup(const InputGridSetup &setup)
{
    QString hex = setup.hexText;
    if (hex.size() % 2)
        hex.prepend(QLatin1Char('0'));
    m_model->setBytes(QByteArray::fromHex(hex.toLatin1()), setup.bytesPerRow, setup.asciiColumn);
    m_model->setStructured(false);
    resizeColumnsToContents();
    notify(NotifyQuery, 0, 0);
}

void InputHexTable::GoToOffset(bool select, std::int64_t offset)
{
    notify(NotifyQuery, 0, 0);
    m_model->setStart(offset);
    if (select)
        setCurrentIndex(cellOf(offset));
}

void InputHexTable::SetMarkRange(std::int64_t length, std::int64_t middle, std::uint16_t flags, std::int64_t prefix)
{
    m_model->setMark(m_model->start(), length, middle, flags, prefix);
    scrollTo(cellOf(m_model->start()));
}

void InputHexTable::SetStructuredMark(bool on)
{
    m_model->setStructured(on);
}

void InputHexTable::SelectBits(std::int64_t firstBit, std::int64_t count)
{
    m_bits = {firstBit, count};
}

std::int64_t InputHexTable::byteCount() const
{
    return m_model->byteCount();
}

int InputHexTable::bytesPerRow() const
{
    return m_model->perRow();
}

std::int64_t InputHexTable::markStart() const
{
    return m_model->start();
}

std::int64_t InputHexTable::markLength() const
{
    return m_model->length();
}

bool InputHexTable::structuredMark() const
{
    return m_model->structured();
}

std::int64_t InputHexTable::offsetAt(const QModelIndex &cell) const
{
    return m_model->offsetAt(cell);
}

QModelIndex InputHexTable::cellOf(std::int64_t offset) const
{
    if (offset < 0 || offset >= m_model->byteCount())
        return {};
    return m_model->index(int(offset / m_model->perRow()), int(offset % m_model->perRow()));
}

} // namespace xmlview
