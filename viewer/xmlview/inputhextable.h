#pragma once
// A plain byte table for the "Input Data" window until the file viewer's hex grid frame with its
// bit view takes its place: the bytes 10 or 16 to a row with an optional ASCII column, the mark
// coloured (prefix, middle and rest of a structured mark apart), and a clicked byte reported.
// It has no bit view: a bit range asked for is only kept.
#include "inputgrid.h"

#include <QTableView>

namespace xmlview {

class InputHexModel;

class InputHexTable : public QTableView, public InputByteGrid
{
    Q_OBJECT

public:
    explicit InputHexTable(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setNotifyTarget(GridNotifyTarget *target) override { m_target = target; }
    void Setup(const InputGridSetup &setup) override;
    void GoToOffset(bool select, std::int64_t offset) override;
    void SetMarkRange(std::int64_t length, std::int64_t middle, std::uint16_t flags, std::int64_t prefix) override;
    void SetStructuredMark(bool on) override;
    void SelectBits(std::int64_t firstBit, std::int64_t count) override;
    void StopNotify() override {}

    std::int64_t byteCount() const;
    int bytesPerRow() const;
    std::int64_t markStart() const;
    std::int64_t markLength() const;
    bool structuredMark() const;
    std::pair<std::int64_t, std::int64_t> bitRange() const { return m_bits; }
    // The offset of a byte cell, -1 for the ASCII column or past the data.
    std::int64_t offsetAt(const QModelIndex &cell) const;
    QModelIndex cellOf(std::int64_t offset) const;

private:
    void notify(int code, std::int64_t argument, std::int64_t value);

    InputHexModel *m_model;
    GridNotifyTarget *m_target = nullptr;
    std::pair<std::int64_t, std::int64_t> m_bits{0, 0};
};

} // namespace xmlview
