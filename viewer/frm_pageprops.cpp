#include "viewer/frm_pageprops.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

QLabel *valueLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QString dateText(const QDateTime &When)
{
    return When.isValid() ? QLocale::system().toString(When, QLocale::ShortFormat) : QStringLiteral("-");
}

} // namespace

TPageProperties_Form::TPageProperties_Form(const QString &Title, const QUrl &Address, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PageProperties_Form"));
    setWindowTitle(QStringLiteral("Properties"));
    const QFileInfo file(Address.toLocalFile());
    const bool local = Address.isLocalFile() && file.isFile();
    Title_Label = valueLabel(this, QStringLiteral("Title_Label"), Title.isEmpty() ? file.fileName() : Title);
    Address_Label = valueLabel(this, QStringLiteral("Address_Label"), Address.toDisplayString());
    Size_Label = valueLabel(this, QStringLiteral("Size_Label"),
                            local ? QStringLiteral("%1 bytes").arg(QLocale::system().toString(file.size()))
                                  : QStringLiteral("-"));
    Created_Label = valueLabel(this, QStringLiteral("Created_Label"), local ? dateText(file.birthTime()) : "-");
    Modified_Label = valueLabel(this, QStringLiteral("Modified_Label"), local ? dateText(file.lastModified()) : "-");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Title:"), Title_Label);
    form->addRow(QStringLiteral("Address:"), Address_Label);
    form->addRow(QStringLiteral("Size:"), Size_Label);
    form->addRow(QStringLiteral("Created:"), Created_Label);
    form->addRow(QStringLiteral("Modified:"), Modified_Label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, 200);
}
