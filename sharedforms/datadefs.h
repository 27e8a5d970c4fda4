#pragma once
// The shared definitions of the log analyzer's windows: everything of the engine's datadefs, the
// program's question and error box, and the levels of the wait window.
#include "engine/datadefs.h"

#include <cstdint>

class QWidget;

// The program's question and error box. Results: 1 for the first caption's button, 2 for the
// second's, 7 for the third's; Escape and the close box give 2. While a responder is installed
// (SetMsgDialogResponder) it answers and nothing is shown.
std::int32_t MsgDialog(std::int32_t DlgType, const QString &Title, const QString &Text, const QString &Caption1,
                       const QString &Caption2, const QString &Caption3, std::int32_t Glyph1, std::int32_t Glyph2,
                       std::int32_t Glyph3, std::int32_t FocusButton);
std::int32_t MsgDialog(const MsgDialogQuestion &Question);
// The platform's own message box with one OK button, an error or else an information icon; while
// tests answer the program's dialogs they answer this one too.
void PlatformMessageBox(QWidget *Parent, bool Error, const QString &Title, const QString &Text);

// Open and close one level of waiting; the wait window shows while a level is open on a visible
// anchor. Every ShowWaitForm is matched by one HideWaitForm.
void ShowWaitForm(std::int32_t Mode, QWidget *Anchor);
void HideWaitForm();

// One open level of the wait window for the life of the object, so every way out closes it.
class TWaitFormLevel
{
public:
    TWaitFormLevel(std::int32_t Mode, QWidget *Anchor);
    ~TWaitFormLevel();
    TWaitFormLevel(const TWaitFormLevel &) = delete;
    TWaitFormLevel &operator=(const TWaitFormLevel &) = delete;
    // Closes the level now rather than at the end of the scope.
    void close();

private:
    bool m_open = true;
};
