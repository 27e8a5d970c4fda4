#include "viewer/waitwindow.h"

#include "platform/userinput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagelyn {

namespace {

// Lets user input through to the wait window only.
class InputToWaitWindowOnly : public QObject
{
public:
    explicit InputToWaitWindowOnly(const QWidget &Wait) : m_wait(Wait)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (!platform::IsUserInputEvent(Event->type()))
            return false;
        const auto *widget = qobject_cast<QWidget *>(Watched);
        return !widget || widget->window() != &m_wait;
    }

private:
    const QWidget &m_wait;
};

} // namespace

TWaitWindow::TWaitWindow(QWidget *Anchor) : QWidget(Anchor, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Wait_Window"));
    setWindowTitle(QStringLiteral("Wait"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    Info_Label = new QLabel(QStringLiteral("... please wait ..."), this);
    Info_Label->setAlignment(Qt::AlignCenter);
    QFont bold = Info_Label->font();
    bold.setBold(true);
    Info_Label->setFont(bold);
    Wait_Gauge = new QProgressBar(this);
    Wait_Gauge->setRange(0, 100);
    Wait_Gauge->setTextVisible(false);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    layout->addWidget(Info_Label);
    layout->addWidget(Wait_Gauge);
    layout->addWidget(Cancel_Button, 0, Qt::AlignHCenter);
    setFixedSize(270, sizeHint().height());
    connect(Cancel_Button, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

void TWaitWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_cancelled = true;
        return;
    }
    QWidget::keyPressEvent(event);
}

bool RunBehindWaitWindow(QWidget *Anchor, const WaitedWork &Work, int ShowAfterMs)
{
    QPointer<QWidget> window = Anchor->window();
    const bool shown = window->isVisible();
    // Owned here, but freed with the window should that go first.
    const QPointer<TWaitWindow> wait = new TWaitWindow(window);
    const InputToWaitWindowOnly onlyWait(*wait);
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    while (!(done = !Work.step())) {
        if (!wait->isVisible() && clock.elapsed() >= ShowAfterMs) {
            wait->move(window->geometry().center() - QPoint(wait->width() / 2, wait->height() / 2));
            wait->show();
        }
        if (wait->isVisible())
            wait->Wait_Gauge->setValue(Work.percent());
        QCoreApplication::processEvents();
        // Closed meanwhile (a request to end the program closes it): the work is not wanted.
        if (!wait || wait->Cancelled() || !window || (shown && !window->isVisible()))
            break;
    }
    delete wait.data();
    return done;
}

} // namespace pagelyn
