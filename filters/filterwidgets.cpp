#include "filters/filterwidgets.h"

#include "platform/colorref.h"

#include <QPushButton>
#include <QRadioButton>

namespace filterwidgets {

QRadioButton *boldNavyRadio(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, platform::toQColor(0x800000));
    button->setPalette(palette);
    return button;
}

HelpOkCancelStrip makeHelpOkCancelStrip(QWidget *parent, int width, int formHeight, int buttonWidth)
{
    const auto named = [](QPushButton *button, const char *name) {
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Bottom_Panel"));
    panel->setGeometry(0, formHeight - 44, width, 44);
    HelpOkCancelStrip strip{panel, named(new QPushButton(QStringLiteral("?"), panel), "BitBtn1"),
                            named(new QPushButton(QStringLiteral("OK"), panel), "OK_Button"),
                            named(new QPushButton(QStringLiteral("Cancel"), panel), "Cancel_Button")};
    strip.Help->setGeometry(8, 8, 32, 28);
    strip.OK->setDefault(true);
    for (QPushButton *button : {strip.OK, strip.Cancel})
        button->setFixedSize(buttonWidth, 28);
    strip.Cancel->move(width - 8 - buttonWidth, 8);
    strip.OK->move(strip.Cancel->x() - 4 - buttonWidth, 8);
    return strip;
}

} // namespace filterwidgets
