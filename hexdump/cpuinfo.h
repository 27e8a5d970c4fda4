#pragma once
// The processor line of the About box: the vendor text of the processor identification and the
// clock estimated from the time-stamp counter over a stretch of time, measured without raising
// any priority and without holding the caller up (it reads the counter at both ends only).
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace nibblet {

// The 12-character vendor text; nothing when the processor does not identify itself.
std::optional<QString> ProcessorVendor();

// "on a '<vendor>' processor at ~<GHz> GHz", or "on a not identified processor".
QString CpuLabelText(const std::optional<QString> &Vendor, std::optional<double> Mhz);
// GHz in fixed notation with three decimals after rounding to three significant digits.
QString GigahertzText(double Mhz);

class ClockMeasurement
{
public:
    // Reads the counter and the clock now; nothing works without a time-stamp counter.
    ClockMeasurement();
    bool Available() const { return m_available; }
    // The counter's rate since construction, in MHz; nothing without a counter or elapsed time.
    std::optional<double> Mhz() const;

private:
    bool m_available = false;
    std::uint64_t m_startTicks = 0;
    std::chrono::steady_clock::time_point m_startTime;
};

} // namespace nibblet
