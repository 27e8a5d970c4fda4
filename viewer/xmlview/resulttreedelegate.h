#pragma once
// Paints the rows of the XML view's tree: every row as high as the font size asks, the selection
// only while the tree has the focus, and otherwise the focused row (and marked rows) on a
// background of their own.
#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

#include <optional>

namespace xmlview {

class ResultTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // COLORREF $CAF0FF and $EAEAEA.
    static inline const QColor focusedRowColor{0xFF, 0xF0, 0xCA};
    static inline const QColor markedRowColor{0xEA, 0xEA, 0xEA};
    // Row heights for the small and the normal tree font.
    static constexpr int smallRowHeight = 14;
    static constexpr int normalRowHeight = 18;

    // Repaints View's rows whenever it gains or loses the focus: the looks of whole rows change.
    explicit ResultTreeDelegate(QAbstractItemView *view);

    void setRowHeight(int height) { m_rowHeight = height; }
    int rowHeight() const { return m_rowHeight; }

    // The background a row gets beneath its text: the focused row while the tree lacks the focus,
    // a marked row (the model answers ResultTreeModel::MarkedRole) that is not the focused one.
    std::optional<QColor> rowBackground(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
    int m_rowHeight = normalRowHeight;
};

} // namespace xmlview
