#include "viewer/frm_license.h"

#include "platform/versioninfo.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace pagelyn {

TLicense_Form::TLicense_Form(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      LicenseFile(QFileInfo(platform::programFilePath()).absolutePath() + QStringLiteral("/license.txt"))
{
    setObjectName(QStringLiteral("License_Form"));
    setWindowTitle(QStringLiteral("Pagelyn License"));
    setFixedSize(520, 420);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    Memo1->setFont(font);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    Memo1->setPalette(palette);

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setFixedHeight(41);
    auto *bottom = new QHBoxLayout(Bottom_Panel);
    OK_Btn = new QPushButton(QStringLiteral("OK"), Bottom_Panel);
    OK_Btn->setFixedSize(80, 25);
    OK_Btn->setDefault(true);
    bottom->addStretch(1);
    bottom->addWidget(OK_Btn);
    bottom->addStretch(1);
    connect(OK_Btn, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Bottom_Panel);
}

void TLicense_Form::showEvent(QShowEvent *event)
{
    QFile file(LicenseFile);
    if (file.open(QIODevice::ReadOnly))
        Memo1->setPlainText(QString::fromUtf8(file.readAll()));
    else
        Memo1->setPlainText(QStringLiteral("The licence text \"%1\" could not be read: %2").arg(LicenseFile, file.errorString()));
    QDialog::showEvent(event);
}

} // namespace pagelyn
