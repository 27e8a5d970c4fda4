#include "hexdump/frm_about.h"

#include "routines/versionroutines.h"
#include "hexdump/cpuinfo.h"
#include "hexdump/nibbletsite.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

namespace nibblet {

namespace {

// The title in grey with a navy copy 1 px up and to the left of it.
class TitleLabel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont font = this->font();
        font.setPixelSize(16);
        font.setBold(true);
        painter.setFont(font);
        const QString title = QStringLiteral("Holmvardt Nibbleter");
        const int base = QFontMetrics(font).ascent() + 1;
        painter.setPen(Qt::gray);
        painter.drawText(2, base + 1, title);
        painter.setPen(QColor(0x00, 0x00, 0x80));
        painter.drawText(1, base, title);
    }
};

} // namespace

TMouseSensitiveLabel::TMouseSensitiveLabel(const QString &Text, QWidget *parent)
    : QLabel(Text, parent)
{
    m_normal = font();
    m_normal.setBold(true);
    m_hover = m_normal;
    m_hover.setUnderline(true);
    setCursor(Qt::PointingHandCursor);
    UseLook(m_normal, QColor(0x00, 0x00, 0x80));
}

void TMouseSensitiveLabel::UseLook(const QFont &Font, const QColor &Color)
{
    setFont(Font);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Color);
    setPalette(p);
}

void TMouseSensitiveLabel::enterEvent(QEnterEvent *event)
{
    UseLook(m_hover, QColor(255, 128, 0));
    QLabel::enterEvent(event);
}

void TMouseSensitiveLabel::leaveEvent(QEvent *event)
{
    UseLook(m_normal, QColor(0x00, 0x00, 0x80));
    QLabel::leaveEvent(event);
}

void TMouseSensitiveLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnOpen)
        OnOpen(text());
    QLabel::mouseReleaseEvent(event);
}

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(335, 155);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(212, 212, 212));
    setPalette(p);
    setAutoFillBackground(true);
    Logo = new QLabel(this);
    Logo->setGeometry(10, 10, 48, 48);
    auto *title = new TitleLabel(this);
    title->setGeometry(70, 8, 250, 24);
    VersionLabel = new QLabel(this);
    VersionLabel->setGeometry(70, 34, 255, 18);
    VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CPULabel = new QLabel(this);
    CPULabel->setGeometry(10, 58, 315, 18);
    auto *freeware = new QLabel(QStringLiteral("Freeware"), this);
    freeware->move(10, 80);
    MoreInfo = new QPushButton(QStringLiteral("&More Information about Nibbleter..."), this);
    MoreInfo->setFlat(true);
    MoreInfo->setGeometry(10, 124, 315, 24);
    OnOpen = [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); };
    connect(MoreInfo, &QPushButton::clicked, this, [this] {
        if (OnHelp)
            OnHelp();
    });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QDialog::reject);
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::BuildOnce()
{
    if (m_built)
        return;
    m_built = true;
    Logo->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    MailLink = new TMouseSensitiveLabel(QString::fromLatin1(kMakerMail), this);
    MailLink->setGeometry(80, 80, 245, 18);
    MailLink->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UrlLink = new TMouseSensitiveLabel(QString::fromLatin1(kMakerUrl), this);
    UrlLink->setGeometry(80, 100, 245, 18);
    UrlLink->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (TMouseSensitiveLabel *link : {MailLink, UrlLink}) {
        link->OnOpen = [this](const QString &target) {
            if (OnOpen)
                OnOpen(target);
        };
        link->show();
    }
    VersionLabel->setText(QStringLiteral("version ") + GetFileVersionString());
    const auto vendor = ProcessorVendor();
    if (!vendor) {
        CPULabel->setText(CpuLabelText(std::nullopt, std::nullopt));
        return;
    }
    // The counter is read now and once more later: the window keeps working in between.
    m_clock = std::make_unique<ClockMeasurement>();
    CPULabel->setText(QStringLiteral("on a '") + *vendor + QStringLiteral("' processor"));
    QTimer::singleShot(MeasureMs, this, &TAboutForm::FinishMeasurement);
}

void TAboutForm::FinishMeasurement()
{
    if (m_clock)
        CPULabel->setText(CpuLabelText(ProcessorVendor(), m_clock->Mhz()));
}

void TAboutForm::showEvent(QShowEvent *event)
{
    BuildOnce();
    QDialog::showEvent(event);
}

} // namespace nibblet
