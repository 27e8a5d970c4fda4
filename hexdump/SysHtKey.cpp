#include "hexdump/SysHtKey.h"

#include <QCoreApplication>

namespace nibblet {

TSystemHotkey::TSystemHotkey(std::unique_ptr<platform::HotkeyGrab> Grab)
    : m_grab(std::move(Grab))
{
    connect(m_grab.get(), &platform::HotkeyGrab::pressed, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
    // The session ending shuts the hot key down, as going does.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { SetActive(false); });
}

TSystemHotkey::~TSystemHotkey()
{
    Unregister();
}

void TSystemHotkey::Unregister()
{
    if (m_grab->grabbed())
        m_grab->release();
}

void TSystemHotkey::ApplyRegistrationRule()
{
    m_lastResult = platform::HotkeyGrab::Result::Grabbed;
    if (m_active && !m_hotkey.isEmpty() && m_onPressed && !m_grab->grabbed())
        m_lastResult = m_grab->grab(m_hotkey);
}

void TSystemHotkey::SetActive(bool Value)
{
    if (Value == m_active)
        return;
    Unregister();
    m_active = Value;
    ApplyRegistrationRule();
}

bool TSystemHotkey::SetID(int Value)
{
    if (Value < 0 || Value > MaxID)
        return false;
    if (Value != m_id) {
        Unregister();
        m_id = Value;
        ApplyRegistrationRule();
    }
    return true;
}

void TSystemHotkey::SetHotkey(const QString &Value)
{
    if (Value == m_hotkey)
        return;
    Unregister();
    m_hotkey = Value;
    ApplyRegistrationRule();
}

void TSystemHotkey::SetOnHotkeyPressed(std::function<void()> Handler)
{
    Unregister();
    m_onPressed = std::move(Handler);
    ApplyRegistrationRule();
}

} // namespace nibblet
