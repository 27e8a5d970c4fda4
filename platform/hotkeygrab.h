#pragma once
// A system-wide hot key on X11: the key combination grabbed on the root window through a
// connection of our own, with the CapsLock and NumLock variants, so it fires whatever those
// locks are. Another program holding the combination is told apart from success.
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
struct _XDisplay;

namespace platform {

class HotkeyGrab : public QObject
{
    Q_OBJECT
public:
    enum class Result { Grabbed, Taken, NoKey, NotAvailable };

    HotkeyGrab();
    ~HotkeyGrab() override;

    // Shortcut texts name modifiers as "Strg+" or "Ctrl+", "Umsch+" or "Shift+", "Alt+", then
    // one key: a character as on the current layout ("#"), or an X key name ("F5"). A key that
    // is reached with Shift on this layout gets Shift added.
    virtual Result grab(const QString &shortcut);
    virtual void release();
    virtual bool grabbed() const { return m_keycode != 0; }

signals:
    void pressed();

private:
    void readEvents();

    _XDisplay *m_display = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    unsigned m_keycode = 0;
    unsigned m_modifiers = 0;
};

} // namespace platform
