#include "xmlviewprint.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTreeView>

#include <vector>

namespace xmlview {
namespace {

struct PrintColumn
{
    int column;
    int x;
    int width;
};

int depthOf(QModelIndex index)
{
    int depth = 0;
    while ((index = index.parent()).isValid())
        ++depth;
    return depth;
}

} // namespace

int PrintTree(QPagedPaintDevice &device, const QTreeView &tree)
{
    const QHeaderView *header = tree.header();
    const QAbstractItemModel *model = tree.model();
    if (!model)
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const QRect page = painter.viewport();
    const int screenWidth = header->length() > 0 ? header->length() : 1;
    const double scale = double(page.width()) / screenWidth;
    std::vector<PrintColumn> columns;
    for (int visual = 0, x = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const int width = int(header->sectionSize(column) * scale);
        columns.push_back({column, x, width});
        x += width;
    }
    QFont font = tree.font();
    painter.setFont(font);
    const int rowHeight = painter.fontMetrics().height() * 5 / 4;
    const int indent = int(tree.indentation() * scale);
    QFont bold = tree.header()->font();
    bold.setBold(true);

    int pages = 1;
    int y = 0;
    const auto printHeader = [&] {
        painter.setFont(bold);
        painter.fillRect(QRect(0, 0, page.width(), rowHeight), QColor(0xE0, 0xE0, 0xE0));
        for (const PrintColumn &c : columns)
            painter.drawText(QRect(c.x + 2, 0, c.width - 4, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             model->headerData(c.column, Qt::Horizontal).toString());
        painter.drawLine(0, rowHeight, page.width(), rowHeight);
        painter.setFont(font);
        y = rowHeight + 2;
    };
    printHeader();
    const int treeColumn = tree.treePosition();
    for (QModelIndex row = model->index(0, 0); row.isValid(); row = tree.indexBelow(row)) {
        if (y + rowHeight > page.height()) {
            device.newPage();
            ++pages;
            printHeader();
        }
        for (const PrintColumn &c : columns) {
            const int shift = c.column == treeColumn ? depthOf(row) * indent : 0;
            const QModelIndex cell = row.sibling(row.row(), c.column);
            painter.setPen(cell.data(Qt::ForegroundRole).value<QColor>().isValid()
                               ? cell.data(Qt::ForegroundRole).value<QColor>()
                               : QColor(Qt::black));
            painter.drawText(QRect(c.x + 2 + shift, y, c.width - 4 - shift, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             cell.data().toString());
        }
        y += rowHeight;
    }
    painter.end();
    return pages;
}

} // namespace xmlview
