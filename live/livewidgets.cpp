#include "live/livewidgets.h"

#include <QToolButton>

namespace livewidgets {

QToolButton *MakeButton(QWidget *Parent, const char *Name, const QString &Text, const QString &Hint, bool Toggle)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Text);
    button->setToolTip(Hint);
    button->setCheckable(Toggle);
    button->setFixedSize(56, 26);
    return button;
}

TLedLabel *MakeLed(QWidget *Parent, const char *Name, ledlabel::TColorLed Color, const QString &Hint)
{
    auto *led = new TLedLabel(Parent);
    led->setObjectName(QString::fromLatin1(Name));
    led->LedColor()->SetllColor(Color);
    led->SetHint(Hint);
    led->setFixedSize(16, 16);
    return led;
}

} // namespace livewidgets
