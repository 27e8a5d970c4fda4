#include "corvana/frm_about.h"

#include "corvana/frm_license.h"
#include "sharedforms/instancecaption.h"
#include "components/aboutparts.h"
#include "routines/versionroutines.h"
#include "platform/colorref.h"
#include "platform/versioninfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

QPointer<TAbout_Form> About_Form;

namespace {

const QString kMailAddress = QStringLiteral("info@quarbeck.example");
const QString kWebAddress = QStringLiteral("https://www.quarbeck.example");
const QString kLegalNotice = QStringLiteral("Copyright (c) Quarbeck. All rights reserved.");

const QColor kCream = platform::toQColor(0xF0FBFF);

QPixmap logoPicture()
{
    QPixmap picture(32, 32);
    picture.fill(aboutparts::LinkColor);
    QPainter painter(&picture);
    painter.setPen(kCream);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("C"));
    return picture;
}

} // namespace

TAbout_Form::TAbout_Form(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , LicenseFolder(ProgramFolder() + QStringLiteral("License/"))
    , OpenUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("About_Form"));
    setFixedSize(352, 306);
    setWindowTitle(InstanceCaption(QStringLiteral("About")));

    Shape2 = aboutparts::filledSquare(this, {10, 10, 48, 48}, Qt::black);
    Shape1 = aboutparts::filledSquare(this, {8, 8, 48, 48}, palette().color(QPalette::Button));
    LogoImage = new QLabel(this);
    LogoImage->setGeometry(16, 16, 32, 32);
    LogoImage->setPixmap(logoPicture());

    Label1 = aboutparts::titleLabel(this, QStringLiteral("Corvana"), {}, 20, kCream, {74, 14});
    Label2 = aboutparts::titleLabel(this, QStringLiteral("Corvana64"), {}, 20, aboutparts::LinkColor, {72, 13});

    VersionLabel = new QLabel(this);
    VersionLabel->setGeometry(72, 44, 272, 18);
    VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    License_Btn = new QPushButton(QStringLiteral("Show License"), this);
    License_Btn->setGeometry(8, 70, 110, 25);
    connect(License_Btn, &QPushButton::clicked, this, &TAbout_Form::License_BtnClick);

    Mpl_Memo = new QPlainTextEdit(this);
    Mpl_Memo->setGeometry(8, 102, 336, 100);
    Mpl_Memo->setReadOnly(true);
    Mpl_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Mpl_Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Mpl_Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette memoPalette = Mpl_Memo->palette();
    memoPalette.setColor(QPalette::Base, kCream);
    Mpl_Memo->setPalette(memoPalette);

    auto *links = new aboutparts::AddressLinks(this, [this](const QUrl &url) {
        if (OpenUrl)
            OpenUrl(url);
    });
    MailLabel = links->addLink(this, {8, 208, 336, 18}, [] { return QUrl(QStringLiteral("mailto:") + kMailAddress); });
    URLLabel = links->addLink(this, {8, 228, 336, 18}, [] { return QUrl(kWebAddress); });

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(136, 252, 80, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    CopyRight_Label = new QLabel(this);
    CopyRight_Label->setGeometry(8, 284, 336, 18);
    CopyRight_Label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TAbout_Form::showEvent(QShowEvent *event)
{
    Mpl_Memo->setPlainText(QStringLiteral("error - not found"));
    if (const auto text = ReadLicenseText(LicenseFolder + QStringLiteral("mpl-readme.txt")))
        Mpl_Memo->setPlainText(*text);
    CopyRight_Label->setText(kLegalNotice);
    MailLabel->setText(kMailAddress);
    URLLabel->setText(kWebAddress);
    TMyFileInfo info;
    GetVersionInfo(platform::programFilePath(), info);
    VersionLabel->setText(QStringLiteral("version : ") + info.FileVersion);
    QDialog::showEvent(event);
}

void TAbout_Form::License_BtnClick()
{
    if (License_Form)
        License_Form->exec();
}
