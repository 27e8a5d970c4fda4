#include "plugins/dialogbuttonbar.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogButtonBar MakeDialogButtonBar(QWidget *Help, QWidget *Owner)
{
    DialogButtonBar bar{};
    bar.OK = new QPushButton(QStringLiteral("OK"), Owner);
    bar.OK->setObjectName(QStringLiteral("OK_BitBtn"));
    bar.OK->setDefault(true);
    bar.Cancel = new QPushButton(QStringLiteral("Cancel"), Owner);
    bar.Cancel->setObjectName(QStringLiteral("Cancel_BitBtn"));
    bar.Layout = Owner ? new QHBoxLayout(Owner) : new QHBoxLayout;
    bar.Layout->addWidget(Help);
    bar.Layout->addStretch(1);
    bar.Layout->addWidget(bar.OK);
    bar.Layout->addSpacing(4);
    bar.Layout->addWidget(bar.Cancel);
    return bar;
}
