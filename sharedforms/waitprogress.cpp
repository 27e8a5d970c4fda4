#include "sharedforms/waitprogress.h"

#include "sharedforms/datadefs.h"
#include "sharedforms/frm_wait.h"
#include "platform/messages.h"
#include "platform/userinput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>

#include <algorithm>
#include <climits>

// Takes Ctrl+X as the stop request and drops all other input while the loop runs.
class TWaitProgress::StopKeyFilter : public QObject
{
public:
    explicit StopKeyFilter(bool &stop) : m_stop(stop) { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!platform::IsUserInputEvent(event->type()))
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (key->key() == Qt::Key_X && key->modifiers() == Qt::ControlModifier)
                m_stop = true;
        }
        return true;
    }

private:
    bool &m_stop;
};

TWaitProgress::TWaitProgress(QWidget *Anchor, std::int64_t Total, bool *StopFlag)
{
    ShowWaitForm(Total < 0 ? 1 : 0, Anchor);
    if (Total >= 0 && Wait_Form && Wait_Form->isVisible())
        Wait_Form->Wait_Gauge->setMaximum(int(std::min<std::int64_t>(Total, INT_MAX)));
    if (StopFlag)
        m_stopKey = std::make_unique<StopKeyFilter>(*StopFlag);
}

TWaitProgress::~TWaitProgress()
{
    m_stopKey.reset();
    HideWaitForm();
}

void TWaitProgress::Report(std::int64_t Done) const
{
    if (Wait_Form && Wait_Form->isVisible())
        platform::PostMessage(Wait_Form, WM_WAIT_PROGRESS, std::uintptr_t(std::min<std::int64_t>(Done, INT_MAX)));
    // With the stop key, input reaches the filter, which lets nothing but the stop key act.
    QCoreApplication::processEvents(m_stopKey ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}
