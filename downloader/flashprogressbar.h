#pragma once
// The downloader's progress bar, painted by itself: a dark trough and a glossy bar whose length
// is the value's share of the range.
#include <QWidget>

#include <cstdint>

class TFlashProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit TFlashProgressBar(QWidget *parent = nullptr);

    std::int64_t MinValue() const { return m_min; }
    std::int64_t MaxValue() const { return m_max; }
    std::int64_t Value() const { return m_value; }
    void SetRange(std::int64_t Min, std::int64_t Max);
    // Kept within the range.
    void SetValue(std::int64_t Value);
    // The width of the bar in pixels inside the trough.
    int BarWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::int64_t m_min = 0;
    std::int64_t m_max = 100;
    std::int64_t m_value = 0;
};
