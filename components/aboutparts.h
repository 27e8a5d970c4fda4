#pragma once
// What the suite's About boxes are drawn from: the logo square on its shadow, a title drawn twice
// for its shadow, and address labels that turn blue under the pointer and open their address on a
// click.
#include <QColor>
#include <QObject>
#include <QHash>
#include <QRect>

#include <functional>

class QFont;
class QLabel;
class QUrl;
class QWidget;

namespace aboutparts {

inline const QColor LinkColor{0x00, 0x00, 0x80};  // navy
inline const QColor HoverColor{0x00, 0x00, 0xFF}; // blue

void setTextColor(QLabel *label, const QColor &color);
QLabel *filledSquare(QWidget *parent, const QRect &bounds, const QColor &color);
// A bold title of PixelSize in Family (the label's own font when empty), sized to its text.
QLabel *titleLabel(QWidget *parent, const QString &text, const QString &family, int pixelSize, const QColor &color,
                   QPoint at);

// Turns labels into address links: bold, underlined, navy, blue under the pointer. A click hands
// the label's address to Open.
class AddressLinks : public QObject
{
public:
    using Opener = std::function<void(const QUrl &)>;
    AddressLinks(QObject *parent, Opener open);

    QLabel *addLink(QWidget *parent, const QRect &bounds, std::function<QUrl()> address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Opener m_open;
    QHash<QObject *, std::function<QUrl()>> m_addresses;
};

} // namespace aboutparts
