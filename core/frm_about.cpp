#include "core/frm_about.h"

#include "core/frm_license.h"
#include "core/instancecaption.h"
#include "core/routines/versionroutines.h"
#include "platform/colorref.h"
#include "platform/versioninfo.h"

#include <QDesktopServices>
#include <QEvent>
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

constexpr platform::ColorRef kLinkColor = 0x800000;  // navy
constexpr platform::ColorRef kHoverColor = 0xFF0000; // blue
constexpr platform::ColorRef kCream = 0xF0FBFF;

void setTextColor(QLabel *label, platform::ColorRef color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::toQColor(color));
    label->setPalette(palette);
}

QLabel *square(QWidget *parent, const QRect &bounds, const QColor &color)
{
    auto *shape = new QLabel(parent);
    shape->setGeometry(bounds);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, color);
    shape->setPalette(palette);
    return shape;
}

QLabel *titleLabel(QWidget *parent, const QString &text, platform::ColorRef color, QPoint at)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(20);
    label->setFont(font);
    setTextColor(label, color);
    label->adjustSize();
    label->move(at);
    return label;
}

QPixmap logoPicture()
{
    QPixmap picture(32, 32);
    picture.fill(platform::toQColor(kLinkColor));
    QPainter painter(&picture);
    painter.setPen(platform::toQColor(kCream));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("C"));
    return picture;
}

QLabel *linkLabel(QWidget *parent, int top)
{
    auto *label = new QLabel(parent);
    label->setGeometry(8, top, 336, 18);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    setTextColor(label, kLinkColor);
    return label;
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

    Shape2 = square(this, {10, 10, 48, 48}, Qt::black);
    Shape1 = square(this, {8, 8, 48, 48}, palette().color(QPalette::Button));
    LogoImage = new QLabel(this);
    LogoImage->setGeometry(16, 16, 32, 32);
    LogoImage->setPixmap(logoPicture());

    Label1 = titleLabel(this, QStringLiteral("Corvana"), kCream, {74, 14});
    Label2 = titleLabel(this, QStringLiteral("Corvana64"), kLinkColor, {72, 13});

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
    memoPalette.setColor(QPalette::Base, platform::toQColor(kCream));
    Mpl_Memo->setPalette(memoPalette);

    MailLabel = linkLabel(this, 208);
    URLLabel = linkLabel(this, 228);
    MailLabel->installEventFilter(this);
    URLLabel->installEventFilter(this);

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

bool TAbout_Form::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && (label == MailLabel || label == URLLabel)) {
        switch (event->type()) {
        case QEvent::Enter:
            setTextColor(label, kHoverColor);
            break;
        case QEvent::Leave:
            setTextColor(label, kLinkColor);
            break;
        case QEvent::MouseButtonRelease:
            if (OpenUrl)
                OpenUrl(label == MailLabel ? QUrl(QStringLiteral("mailto:") + label->text()) : QUrl(label->text()));
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAbout_Form::License_BtnClick()
{
    if (License_Form)
        License_Form->exec();
}
