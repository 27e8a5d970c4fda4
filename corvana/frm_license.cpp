#include "corvana/frm_license.h"

#include "sharedforms/instancecaption.h"
#include "platform/colorref.h"

#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TLicense_Form> License_Form;

std::optional<QString> ReadLicenseText(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return QString::fromUtf8(content);
}

TLicense_Form::TLicense_Form(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
    , LicenseFolder(ProgramFolder() + QStringLiteral("License/"))
{
    setObjectName(QStringLiteral("License_Form"));
    setFixedSize(604, 371);
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana License")));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(QFont(QStringLiteral("Verdana")));
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, platform::toQColor(0x800000));
    memoPalette.setColor(QPalette::Base, platform::toQColor(0xF0FBFF));
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(QStringLiteral("error - not found"));

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setFixedHeight(41);
    Bottom_Panel->installEventFilter(this);
    OK_BitBtn = new QPushButton(QStringLiteral("OK"), Bottom_Panel);
    OK_BitBtn->resize(80, 25);
    OK_BitBtn->setDefault(true);
    connect(OK_BitBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1);
    layout->addWidget(Bottom_Panel);
}

void TLicense_Form::showEvent(QShowEvent *event)
{
    if (const auto text = ReadLicenseText(LicenseFolder + QStringLiteral("license-readme.txt")))
        Memo1->setPlainText(*text);
    QDialog::showEvent(event);
}

bool TLicense_Form::eventFilter(QObject *watched, QEvent *event)
{
    // The OK button keeps 8 pixels to the panel's right edge.
    if (watched == Bottom_Panel && event->type() == QEvent::Resize)
        OK_BitBtn->move(Bottom_Panel->width() - OK_BitBtn->width() - 8, (Bottom_Panel->height() - OK_BitBtn->height()) / 2);
    return QDialog::eventFilter(watched, event);
}
