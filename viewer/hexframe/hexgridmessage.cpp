#include "hexgridmessage.h"

#include <QCoreApplication>

namespace pagelyn {

MarkCommand MarkCommandOf(const HexGridNotice &Notice)
{
    return {Notice.value, Notice.middle, Notice.prefix, Notice.argument};
}

HexGridNotice MarkNotice(const MarkCommand &Command)
{
    return {hexgridcode::Mark, Command.Flags, Command.Length, Command.Middle, Command.Prefix};
}

HexGridNotifyEvent::HexGridNotifyEvent(const HexGridNotice &Notice)
    : QEvent(eventType())
    , m_notice(Notice)
{
}

QEvent::Type HexGridNotifyEvent::eventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

const HexGridNotice *HexGridNoticeOf(const QEvent *Event)
{
    if (!Event || Event->type() != HexGridNotifyEvent::eventType())
        return nullptr;
    return &static_cast<const HexGridNotifyEvent *>(Event)->Notice();
}

bool SendHexGridNotify(QObject *Target, const HexGridNotice &Notice)
{
    if (!Target)
        return false;
    HexGridNotifyEvent event(Notice);
    QCoreApplication::sendEvent(Target, &event);
    return true;
}

bool PostHexGridNotify(QObject *Target, const HexGridNotice &Notice)
{
    if (!Target)
        return false;
    QCoreApplication::postEvent(Target, new HexGridNotifyEvent(Notice));
    return true;
}

bool HexGridNotifySink::event(QEvent *Event)
{
    const HexGridNotice *notice = HexGridNoticeOf(Event);
    if (!notice)
        return QObject::event(Event);
    if (OnNotify)
        OnNotify(*notice);
    return true;
}

} // namespace pagelyn
