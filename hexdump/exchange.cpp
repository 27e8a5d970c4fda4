#include "hexdump/exchange.h"

#include "platform/desktopwindows.h"
#include "platform/foreignwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace nibblet {

namespace {

constexpr std::uint16_t VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_END = 0x23, VK_HOME = 0x24, VK_INSERT = 0x2D,
                        VK_A = 0x41;

} // namespace

TargetExchange::TargetExchange()
{
    m_hotkey.SetHotkey(QString::fromLatin1(HotkeyText));
    m_hotkey.SetOnHotkeyPressed([this] { HotkeyPressed(); });
}

TargetExchange::~TargetExchange() = default;

TargetExchange::Armed TargetExchange::Connect()
{
    m_hotkey.SetActive(false);
    m_hotkey.SetActive(true);
    switch (m_hotkey.LastResult()) {
    case platform::HotkeyGrab::Result::Grabbed: return Armed::Waiting;
    case platform::HotkeyGrab::Result::Taken: return Armed::Taken;
    case platform::HotkeyGrab::Result::NoKey: return Armed::NoKey;
    case platform::HotkeyGrab::Result::NotAvailable: break;
    }
    return Armed::NotAvailable;
}

void TargetExchange::Disconnect()
{
    m_hotkey.SetActive(false);
}

void TargetExchange::HotkeyPressed()
{
    const platform::ForeignWindow w = platform::foregroundWindow(500);
    m_targetId = w.id;
    m_targetPid = w.pid;
    m_title = w.title;
    m_hotkey.SetActive(false);
    if (OnTargetChosen)
        OnTargetChosen(w.id, w.title);
}

bool TargetExchange::TargetExists() const
{
    // A window id can be reused by another program once the target has gone.
    return m_targetId != 0 && platform::desktopWindowExists(m_targetId)
        && platform::windowPid(m_targetId) == m_targetPid;
}

void TargetExchange::Pause(int Ms)
{
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TargetExchange::Outcome TargetExchange::FocusTarget()
{
    if (!TargetExists())
        return Outcome::TargetGone;
    if (!m_keys)
        m_keys = platform::createX11KeyEventSink();
    if (!m_keys)
        return Outcome::NotAvailable;
    QCoreApplication::processEvents();
    platform::activateWindow(m_targetId);
    QElapsedTimer waited;
    waited.start();
    while (platform::focusedTopLevel() != m_targetId) {
        if (waited.elapsed() > 1000)
            return Outcome::FocusElsewhere;
        Pause(20);
    }
    return Outcome::Done;
}

void TargetExchange::Stroke(std::uint16_t Key, bool Ctrl, bool Shift)
{
    // The navigation keys go as the block's keys: on X11 the keypad's Insert with Shift types 0.
    const bool extended = Key >= 0x21 && Key <= 0x2E;
    if (Ctrl)
        m_keys->keyEvent(VK_CONTROL, true, false);
    if (Shift)
        m_keys->keyEvent(VK_SHIFT, true, false);
    m_keys->keyEvent(Key, true, extended);
    m_keys->keyEvent(Key, false, extended);
    if (Shift)
        m_keys->keyEvent(VK_SHIFT, false, false);
    if (Ctrl)
        m_keys->keyEvent(VK_CONTROL, false, false);
}

void TargetExchange::SelectWholeText()
{
    // Single-line edits of some toolkits ignore Ctrl+Home and Ctrl+Shift+End; Home and Shift+End
    // select their text first, and a multi-line editor then takes the whole document.
    Stroke(VK_HOME, false, false);
    Stroke(VK_END, false, true);
    Stroke(VK_HOME, true, false);
    Stroke(VK_END, true, true);
}

TargetExchange::Outcome TargetExchange::Paste(bool Replace)
{
    const Outcome focused = FocusTarget();
    if (focused != Outcome::Done)
        return focused;
    if (Replace)
        SelectWholeText();
    Stroke(VK_INSERT, false, true);
    Pause(200);
    return Outcome::Done;
}

TargetExchange::Outcome TargetExchange::Copy(bool Select, bool CtrlA)
{
    const Outcome focused = FocusTarget();
    if (focused != Outcome::Done)
        return focused;
    QCoreApplication::processEvents();
    if (Select) {
        if (CtrlA) {
            Stroke(VK_A, true, false);
        } else {
            SelectWholeText();
        }
    }
    Stroke(VK_INSERT, true, false);
    Pause(200);
    QCoreApplication::processEvents();
    return Outcome::Done;
}

} // namespace nibblet
