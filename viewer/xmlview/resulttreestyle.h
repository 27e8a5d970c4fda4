#pragma once
// The style of the XML view's tree: the strip in front of a row's first cell (the branch area)
// follows the row's cells, so without the focus the selection is hidden there as well and the
// focused row keeps its own background across the whole line.
#include <QProxyStyle>

namespace xmlview {

class ResultTreeStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

} // namespace xmlview
