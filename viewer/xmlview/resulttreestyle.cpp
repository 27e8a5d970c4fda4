#include "resulttreestyle.h"

#include "resulttreedelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace xmlview {

void ResultTreeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (element != PE_PanelItemViewRow || !view || !item || view->hasFocus()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionViewItem unselected(*item);
    unselected.state &= ~State_Selected;
    QProxyStyle::drawPrimitive(element, &unselected, painter, widget);
    // The branch strip comes without its index: the focused row is known by its place.
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && view->visualRect(current).top() == item->rect.top())
        painter->fillRect(item->rect, ResultTreeDelegate::focusedRowColor);
}

} // namespace xmlview
