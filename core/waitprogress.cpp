#include "core/waitprogress.h"

#include "core/datadefs.h"
#include "core/frm_wait.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <climits>

TWaitProgress::TWaitProgress(QWidget *Anchor, std::int64_t Total)
{
    ShowWaitForm(Total < 0 ? 1 : 0, Anchor);
    if (Total >= 0 && Wait_Form && Wait_Form->isVisible())
        Wait_Form->Wait_Gauge->setMaximum(int(std::min<std::int64_t>(Total, INT_MAX)));
}

TWaitProgress::~TWaitProgress()
{
    HideWaitForm();
}

void TWaitProgress::Report(std::int64_t Done) const
{
    if (Wait_Form && Wait_Form->isVisible())
        platform::PostMessage(Wait_Form, WM_WAIT_PROGRESS, std::uintptr_t(std::min<std::int64_t>(Done, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
