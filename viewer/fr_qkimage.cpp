#include "viewer/fr_qkimage.h"

#include "components/BevelLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pagelyn {

TPictureView::TPictureView(QWidget *parent) : QWidget(parent) {}

void TPictureView::SetPicture(const QImage &Picture)
{
    m_picture = Picture;
    update();
}

void TPictureView::SetStretch(bool Value)
{
    m_stretch = Value;
    update();
}

QRect TPictureView::PictureRect() const
{
    if (m_picture.isNull())
        return {};
    QSize size = m_picture.size();
    if (m_stretch)
        size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TPictureView::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), m_picture);
}

} // namespace pagelyn

namespace {

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

TBevelLabel *sizeLabel(QWidget *parent)
{
    auto *label = new TBevelLabel(parent);
    label->setFixedSize(70, 21);
    label->LabelFill()->SetfpKind(bevellabel::fkGrad);
    label->LabelFill()->SetfpColor1(0x404040);
    label->LabelFill()->SetfpColor2(0x000000);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x80));
    label->setPalette(palette);
    return label;
}

} // namespace

TQK_Image_Frame::TQK_Image_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("QK_Image_Frame1"));
    Image1 = new pagelyn::TPictureView(this);
    Info_Panel = new QWidget(this);
    Info_Panel->setFixedHeight(27);
    Info_Panel->setAutoFillBackground(true);
    QPalette black = Info_Panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    Info_Panel->setPalette(black);
    auto *info = new QHBoxLayout(Info_Panel);
    info->setContentsMargins(8, 3, 8, 3);
    H_Label = sizeLabel(Info_Panel);
    W_Label = sizeLabel(Info_Panel);
    info->addWidget(caption(Info_Panel, QStringLiteral("Height")));
    info->addWidget(H_Label);
    info->addSpacing(12);
    info->addWidget(caption(Info_Panel, QStringLiteral("Width")));
    info->addWidget(W_Label);
    info->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1, 1);
    layout->addWidget(Info_Panel);
}
