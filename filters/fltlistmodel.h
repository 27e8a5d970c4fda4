#pragma once
// The rows of the stored filter configurations list: one per available entry of a filter file
// list, in list order, with the columns "IDX", "Name" and "File" (the name part only). The
// entries stay owned by the list; the row of the configuration in use is drawn green and bold.
#include "engine/configlists.h"

#include <QAbstractTableModel>

#include <vector>

class TFltListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TFltListModel(QObject *parent = nullptr);

    // Rows for List's entries whose file exists; InUseFileName marks the configuration in use.
    void Fill(TFltFileList &List, const QString &InUseFileName);
    void Clear();
    // The entry of a row; nullptr for a row that is not there.
    TFltFileListEntry *Entry(int Row) const;
    // The first row whose entry has id Idx; -1 when none.
    int RowOfIdx(std::int32_t Idx) const;
    bool IsInUseRow(int Row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TFltFileListEntry *> m_rows;
    QString m_inUse;
};
