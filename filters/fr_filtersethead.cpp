#include "filters/fr_filtersethead.h"

#include "platform/colorref.h"

#include <QLabel>

THeader_Frame::THeader_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Header_Frame"));
    Header_Panel = new QFrame(this);
    Header_Panel->setObjectName(QStringLiteral("Header_Panel"));
    Header_Panel->setFrameShape(QFrame::Panel);
    Header_Panel->setFrameShadow(QFrame::Sunken);
    Header_Panel->setGeometry(0, 0, filterrow::Width, 20);

    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPixelSize(11);
    captionFont.setBold(true);
    QFont plusFont(QStringLiteral("Arial Black"));
    plusFont.setPixelSize(16);
    plusFont.setBold(true);
    const auto caption = [this](const QString &text, int left, int width, const QFont &font) {
        auto *label = new QLabel(text, Header_Panel);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, platform::toQColor(0x000080)); // maroon
        label->setPalette(palette);
        label->setGeometry(left, 1, width, 18);
    };
    using namespace filterrow;
    caption(QStringLiteral("Use"), EnableLeft - 6, 28, captionFont);
    caption(QStringLiteral("Filter-String"), EditLeft, EditWidth, captionFont);
    caption(QStringLiteral("Not"), NotLeft - 4, 28, captionFont);
    caption(QStringLiteral("A/a"), CaseLeft - 4, 28, captionFont);
    caption(QStringLiteral("Bkgnd"), BkgndLeft, PickerWidth, captionFont);
    caption(QStringLiteral("Font"), FontLeft, PickerWidth, captionFont);
    caption(QStringLiteral("+"), AddLeft, AddWidth, plusFont);
}

void THeader_Frame::FitToPanel()
{
    setFixedHeight(Header_Panel->height());
    setFixedWidth(Header_Panel->width());
}
