#pragma once
// The downloader's message dialog: the suite's message box with the program name as caption,
// centred on the chosen monitor and kept above all windows. Tests answer it through a responder.
#include <QString>

#include <cstdint>
#include <functional>

namespace downloader {

struct TDialogQuestion
{
    std::int32_t DlgType = 0; // 0 warning, 1 error, 2 information, 3 confirmation
    QString Caption, Text, Button1, Button2, Button3;
};
using TDialogResponder = std::function<std::int32_t(const TDialogQuestion &)>;

// While a responder is set, nothing is shown and its answer is returned; returns the one before.
TDialogResponder SetDialogResponder(TDialogResponder Responder);

// The modal result: 1 for the first button, 2 for the second, 7 for the third.
std::int32_t MsgDialog(std::int32_t MonIdx, const TDialogQuestion &Question);

// Waits Milliseconds, letting pending events run every 10 ms.
void Delay(int Milliseconds);

} // namespace downloader
