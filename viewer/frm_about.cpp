#include "viewer/frm_about.h"

#include "components/aboutparts.h"
#include "routines/versionroutines.h"
#include "platform/versioninfo.h"
#include "viewer/frm_license.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace pagelyn {

const QString TAbout_Form::ContactAddress = QStringLiteral("viewer@pelgrane.example");
const QString TAbout_Form::WebAddress = QStringLiteral("https://www.pelgrane.example/pagelyn");

namespace {

const QString CreditsText = QStringLiteral(
    "Pictures are read by the Qt image readers and libjpeg, zip archives by minizip and gzip data by zlib.");
const QString NoticeText = QStringLiteral("Copyright (c) Pelgrane. All rights reserved.");

const QColor Cream(0xF0, 0xFB, 0xFF);
const QString TitleFont = QStringLiteral("Verdana");

QPixmap logoPicture()
{
    QPixmap picture(32, 32);
    picture.fill(aboutparts::LinkColor);
    QPainter painter(&picture);
    painter.setPen(Cream);
    painter.drawRect(4, 6, 23, 19);
    painter.drawLine(8, 11, 23, 11);
    painter.drawLine(8, 15, 23, 15);
    painter.drawLine(8, 19, 18, 19);
    return picture;
}

} // namespace

TAbout_Form::TAbout_Form(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      OpenUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("About_Form"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(320, 300);

    Shape2 = aboutparts::filledSquare(this, {10, 10, 44, 44}, QColor(0x40, 0x40, 0x40));
    Shape1 = aboutparts::filledSquare(this, {8, 8, 44, 44}, QColor(0xE0, 0xE0, 0xE0));
    LogoImage = new QLabel(this);
    LogoImage->setGeometry(14, 14, 32, 32);
    LogoImage->setPixmap(logoPicture());

    Label1 = aboutparts::titleLabel(this, QStringLiteral("Pagelyn"), TitleFont, 19, Cream, {74, 14});
    Label2 = aboutparts::titleLabel(this, QStringLiteral("Pagelyn"), TitleFont, 19, aboutparts::LinkColor, {72, 12});

    VersionLabel = new QLabel(this);
    VersionLabel->setGeometry(72, 38, 240, 18);

    License_Btn = new QPushButton(QStringLiteral("License"), this);
    License_Btn->setGeometry(8, 64, 304, 25);

    Credits_Panel = new QWidget(this);
    Credits_Panel->setGeometry(8, 96, 304, 70);
    Credits_Panel->setAutoFillBackground(true);
    QPalette cream = Credits_Panel->palette();
    cream.setColor(QPalette::Window, Cream);
    Credits_Panel->setPalette(cream);
    CreditsLabel = new QLabel(Credits_Panel);
    CreditsLabel->setGeometry(6, 4, 292, 62);
    CreditsLabel->setWordWrap(true);
    CreditsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = CreditsLabel->font();
    small.setPixelSize(11);
    CreditsLabel->setFont(small);

    CopyRight_Label = new QLabel(this);
    CopyRight_Label->setGeometry(8, 174, 304, 18);
    CopyRight_Label->setAlignment(Qt::AlignCenter);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, 194, 304, 4);

    auto *links = new aboutparts::AddressLinks(this, [this](const QUrl &url) {
        if (OpenUrl)
            OpenUrl(url);
    });
    MailLabel = links->addLink(this, {8, 204, 304, 18}, [] { return QUrl(QStringLiteral("mailto:") + ContactAddress); });
    URLLabel = links->addLink(this, {8, 224, 304, 18}, [] { return QUrl(WebAddress); });

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(120, 260, 80, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    License_Form = new TLicense_Form(this);
    connect(License_Btn, &QPushButton::clicked, License_Form, &QDialog::exec);
}

void TAbout_Form::showEvent(QShowEvent *event)
{
    CreditsLabel->setText(CreditsText);
    CopyRight_Label->setText(NoticeText);
    MailLabel->setText(QStringLiteral("mailto: ") + ContactAddress);
    URLLabel->setText(WebAddress);
    TMyFileInfo info;
    GetVersionInfo(platform::programFilePath(), info);
    VersionLabel->setText(QStringLiteral("version : ") + info.FileVersion);
    QDialog::showEvent(event);
}

} // namespace pagelyn
