#pragma once
// One level of the wait window around a long loop on the GUI thread: opened with a progress bar
// (or text only), closed on every path. Reports post the bar's position and let pending events
// run, all but user input, so no second command can start inside the loop. A loop that the user
// may stop gets its stop key (Ctrl+X) through: it sets the loop's stop flag, and every other key
// and mouse input is dropped while the loop runs.
#include <QObject>

#include <cstdint>
#include <memory>

class QWidget;

class TWaitProgress
{
public:
    // Total < 0: text only (mode 1); otherwise a progress bar that reaches Total. With StopFlag,
    // Ctrl+X sets it.
    TWaitProgress(QWidget *Anchor, std::int64_t Total, bool *StopFlag = nullptr);
    ~TWaitProgress();
    TWaitProgress(const TWaitProgress &) = delete;
    TWaitProgress &operator=(const TWaitProgress &) = delete;

    void Report(std::int64_t Done) const;

private:
    class StopKeyFilter;
    std::unique_ptr<StopKeyFilter> m_stopKey;
};
