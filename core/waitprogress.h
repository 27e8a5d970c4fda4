#pragma once
// One level of the wait window around a long loop on the GUI thread: opened with a progress bar
// (or text only), closed on every path. Reports post the bar's position and let pending events
// run, all but user input, so no second command can start inside the loop.
#include <cstdint>

class QWidget;

class TWaitProgress
{
public:
    // Total < 0: text only (mode 1); otherwise a progress bar that reaches Total.
    TWaitProgress(QWidget *Anchor, std::int64_t Total);
    ~TWaitProgress();
    TWaitProgress(const TWaitProgress &) = delete;
    TWaitProgress &operator=(const TWaitProgress &) = delete;

    void Report(std::int64_t Done) const;
};
