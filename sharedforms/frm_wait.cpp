#include "frm_wait.h"

#include "platform/colorref.h"
#include "platform/messages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

QPointer<TWait_Form> Wait_Form;

namespace {

constexpr int kLabelTop = 16;
constexpr int kLabelTopTextOnly = 32;
const char *const kWaitText = "... please wait ...";

// The panel's frame: a clear rectangle drawn with a three-pixel pen.
class FrameShape : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(1, 1, width() - 3, height() - 3));
    }
};

} // namespace

QPoint WaitWindowPosition(const QRect &anchorFrame, const QSize &ownSize)
{
    return {anchorFrame.x() + anchorFrame.width() / 2 - ownSize.width() / 2,
            anchorFrame.y() + anchorFrame.height() / 2 - ownSize.height() / 2};
}

TWait_Form::TWait_Form(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Wait_Form"));
    setWindowTitle(QStringLiteral("Wait"));
    resize(270, 81);

    Wait_Panel = new QWidget(this);
    Wait_Panel->setObjectName(QStringLiteral("Wait_Panel"));
    Wait_Panel->setGeometry(0, 0, 271, 80);
    Wait_Panel->setAutoFillBackground(true);
    QPalette panelPalette = Wait_Panel->palette();
    panelPalette.setColor(QPalette::Window,
                          platform::toQColor(platform::systemColor(platform::SystemColor::ActiveBorder)));
    Wait_Panel->setPalette(panelPalette);

    Info_Label = new QLabel(QString::fromLatin1(kWaitText), Wait_Panel);
    Info_Label->setObjectName(QStringLiteral("Info_Label"));
    Info_Label->setTextFormat(Qt::PlainText);
    Info_Label->setAlignment(Qt::AlignCenter);
    QFont labelFont = Info_Label->font();
    labelFont.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    labelFont.setStyleHint(QFont::SansSerif);
    labelFont.setBold(true);
    Info_Label->setFont(labelFont);
    QPalette labelPalette = Info_Label->palette();
    labelPalette.setColor(QPalette::WindowText, platform::toQColor(platform::rgb(128, 0, 0)));
    Info_Label->setPalette(labelPalette);
    Info_Label->setGeometry((271 - 260) / 2, kLabelTop, 260, Info_Label->sizeHint().height());

    Wait_Gauge = new QProgressBar(Wait_Panel);
    Wait_Gauge->setObjectName(QStringLiteral("Wait_Gauge"));
    Wait_Gauge->setGeometry(8, 43, 249, 20);
    Wait_Gauge->setTextVisible(false);
    Wait_Gauge->setRange(0, 100);

    Shape1 = new FrameShape(Wait_Panel);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(Wait_Panel->rect());
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->raise();
}

TWait_Form::~TWait_Form()
{
    releaseAnchor();
}

void TWait_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    resize(Wait_Panel->width(), Wait_Panel->height() + 1);
    if (WaitAnchor) {
        const QRect anchorFrame = WaitAnchor->isWindow()
                                      ? WaitAnchor->frameGeometry()
                                      : QRect(WaitAnchor->mapToGlobal(QPoint(0, 0)), WaitAnchor->size());
        move(WaitWindowPosition(anchorFrame, size()));
        WaitAnchor->setEnabled(false);
    }
    Wait_Gauge->hide();
    Info_Label->hide();
    Info_Label->move(Info_Label->x(), kLabelTop);
    Info_Label->setText(QString::fromLatin1(kWaitText));
    if (WaitMode == 0) {
        Wait_Gauge->setRange(0, 100);
        Wait_Gauge->setValue(0);
        Wait_Gauge->show();
        Info_Label->show();
    } else if (WaitMode == 1) {
        Info_Label->move(Info_Label->x(), kLabelTopTextOnly);
        Info_Label->show();
    }
    update();
}

void TWait_Form::closeEvent(QCloseEvent *event)
{
    releaseAnchor();
    QWidget::closeEvent(event);
}

bool TWait_Form::event(QEvent *event)
{
    if (event->type() == platform::WindowMessageEvent::eventType()) {
        const auto *message = static_cast<platform::WindowMessageEvent *>(event);
        if (message->message() == WM_WAIT_PROGRESS && !Wait_Gauge->isHidden())
            Wait_Gauge->setValue(std::int32_t(std::uint32_t(message->wParam())));
        return true;
    }
    return QWidget::event(event);
}

void TWait_Form::releaseAnchor()
{
    if (WaitAnchor)
        WaitAnchor->setEnabled(true);
}
