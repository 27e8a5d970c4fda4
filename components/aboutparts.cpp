#include "components/aboutparts.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QUrl>

namespace aboutparts {

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel *filledSquare(QWidget *parent, const QRect &bounds, const QColor &color)
{
    auto *shape = new QLabel(parent);
    shape->setGeometry(bounds);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, color);
    shape->setPalette(palette);
    return shape;
}

QLabel *titleLabel(QWidget *parent, const QString &text, const QString &family, int pixelSize, const QColor &color,
                   QPoint at)
{
    auto *label = new QLabel(text, parent);
    QFont font = family.isEmpty() ? label->font() : QFont(family);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    label->setFont(font);
    setTextColor(label, color);
    label->adjustSize();
    label->move(at);
    return label;
}

AddressLinks::AddressLinks(QObject *parent, Opener open) : QObject(parent), m_open(std::move(open)) {}

QLabel *AddressLinks::addLink(QWidget *parent, const QRect &bounds, std::function<QUrl()> address)
{
    auto *label = new QLabel(parent);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    setTextColor(label, LinkColor);
    m_addresses.insert(label, std::move(address));
    label->installEventFilter(this);
    return label;
}

bool AddressLinks::eventFilter(QObject *watched, QEvent *event)
{
    const auto address = m_addresses.constFind(watched);
    if (address == m_addresses.cend())
        return false;
    auto *label = static_cast<QLabel *>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        setTextColor(label, HoverColor);
        break;
    case QEvent::Leave:
        setTextColor(label, LinkColor);
        break;
    case QEvent::MouseButtonRelease:
        if (m_open)
            m_open((*address)());
        return true;
    default:
        break;
    }
    return false;
}

} // namespace aboutparts
