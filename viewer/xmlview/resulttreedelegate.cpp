#include "resulttreedelegate.h"

#include "resulttreemodel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>

namespace xmlview {
namespace {

bool sameRow(const QModelIndex &a, const QModelIndex &b)
{
    return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

} // namespace

ResultTreeDelegate::ResultTreeDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view)
{
    view->installEventFilter(this);
}

bool ResultTreeDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_view->viewport()->update();
    return QStyledItemDelegate::eventFilter(watched, event);
}

std::optional<QColor> ResultTreeDelegate::rowBackground(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const bool focusedRow = view && sameRow(view->currentIndex(), index);
    if (focusedRow && !view->hasFocus())
        return focusedRowColor;
    if (!focusedRow && index.data(ResultTreeModel::MarkedRole).toBool())
        return markedRowColor;
    return std::nullopt;
}

void ResultTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    if (!(option.widget && option.widget->hasFocus()))
        opt.state &= ~QStyle::State_Selected;
    if (const std::optional<QColor> background = rowBackground(option, index))
        painter->fillRect(option.rect, *background);
    QStyledItemDelegate::paint(painter, opt, index);
}

QSize ResultTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_rowHeight};
}

} // namespace xmlview
