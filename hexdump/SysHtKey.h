#pragma once
// `TSystemHotkey`: a system-wide hot key that is registered only while it is wanted (`Active`),
// names a key and has a handler; every change of a property releases it and applies that rule
// again. The grab itself is the platform layer's.
#include "platform/hotkeygrab.h"

#include <QObject>

#include <functional>
#include <memory>

namespace nibblet {

class TSystemHotkey : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxID = 0xBFFF;

    // Grab: the platform's grab, or a stand-in.
    explicit TSystemHotkey(std::unique_ptr<platform::HotkeyGrab> Grab = std::make_unique<platform::HotkeyGrab>());
    ~TSystemHotkey() override;

    bool Active() const { return m_active; }
    void SetActive(bool Value);
    bool Registered() const { return m_grab->grabbed(); }
    int ID() const { return m_id; }
    // False for a value outside 0 .. MaxID, which is kept out.
    bool SetID(int Value);
    QString Hotkey() const { return m_hotkey; }
    void SetHotkey(const QString &Value);
    void SetOnHotkeyPressed(std::function<void()> Handler);
    // What the last registration gave; Grabbed when none was tried.
    platform::HotkeyGrab::Result LastResult() const { return m_lastResult; }

private:
    void Unregister();
    void ApplyRegistrationRule();

    std::unique_ptr<platform::HotkeyGrab> m_grab;
    bool m_active = false;
    int m_id = 0;
    QString m_hotkey = QStringLiteral("Ctrl+Shift+A");
    std::function<void()> m_onPressed;
    platform::HotkeyGrab::Result m_lastResult = platform::HotkeyGrab::Result::Grabbed;
};

} // namespace nibblet
