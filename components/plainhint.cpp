#include "plainhint.h"

#include <QTextDocument>
#include <QWidget>

QString PlainToolTip(const QString &Text)
{
    if (Text.isEmpty())
        return {};
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void SetPlainHint(QWidget *Widget, const QString &Text)
{
    Widget->setToolTip(PlainToolTip(Text));
}
