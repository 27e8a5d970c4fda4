#pragma once
// The exchange with another program's window: a system-wide hot key chooses the target (the
// foreground window, noted by window id and process id), then bytes go there as pasted hex text
// and come back as copied text, through the clipboard and simulated keystrokes. Keys are sent
// only while the keyboard focus is in that target, so no other program's text is overwritten.
#include "hexdump/SysHtKey.h"
#include "platform/keysim.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace nibblet {

class TargetExchange : public QObject
{
    Q_OBJECT
public:
    TargetExchange();
    ~TargetExchange() override;

    static constexpr const char *HotkeyText = "Strg+#";

    enum class Armed { Waiting, Taken, NoKey, NotAvailable };
    // Grabs the hot key; OnTargetChosen comes when it is pressed.
    Armed Connect();
    void Disconnect();
    // The foreground window when the hot key was pressed; Title empty and Id 0 for none.
    std::function<void(std::uint32_t Id, const QString &Title)> OnTargetChosen;

    bool HasTarget() const { return m_targetId != 0; }
    // Whether the window noted at Connect is still there as the same program's.
    bool TargetExists() const;
    QString TargetTitle() const { return m_title; }

    enum class Outcome { Done, TargetGone, FocusElsewhere, NotAvailable };
    // The clipboard holds the text already. Replace selects the target's whole text first.
    Outcome Paste(bool Replace);
    // Selects (Ctrl+A with CtrlA, else Ctrl+Home and Ctrl+Shift+End) when Select, then copies
    // into the clipboard.
    Outcome Copy(bool Select, bool CtrlA);

    // Runs the event loop for Ms milliseconds: the target may be asking us for the clipboard.
    static void Pause(int Ms);

private:
    void HotkeyPressed();
    Outcome FocusTarget();
    void Stroke(std::uint16_t Key, bool Ctrl, bool Shift);
    void SelectWholeText();

    TSystemHotkey m_hotkey;
    std::unique_ptr<platform::KeyEventSink> m_keys;
    std::uint32_t m_targetId = 0;
    std::uint32_t m_targetPid = 0;
    QString m_title;
};

} // namespace nibblet
