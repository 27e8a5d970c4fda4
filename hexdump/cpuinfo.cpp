#include "hexdump/cpuinfo.h"

#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define NIBBLET_HAS_TSC 1
#endif

namespace nibblet {

namespace {

std::optional<std::uint64_t> readCounter()
{
#ifdef NIBBLET_HAS_TSC
    return __rdtsc();
#else
    return std::nullopt;
#endif
}

} // namespace

std::optional<QString> ProcessorVendor()
{
#ifdef NIBBLET_HAS_TSC
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return std::nullopt;
    char vendor[13] = {};
    std::memcpy(vendor, &ebx, 4);
    std::memcpy(vendor + 4, &edx, 4);
    std::memcpy(vendor + 8, &ecx, 4);
    return QString::fromLatin1(vendor, 12);
#else
    return std::nullopt;
#endif
}

QString GigahertzText(double Mhz)
{
    const double ghz = Mhz / 1000.0;
    if (ghz <= 0)
        return QStringLiteral("0.000");
    const int magnitude = int(std::floor(std::log10(ghz)));
    const double scale = std::pow(10.0, 2 - magnitude);
    return QString::number(std::round(ghz * scale) / scale, 'f', 3);
}

QString CpuLabelText(const std::optional<QString> &Vendor, std::optional<double> Mhz)
{
    if (!Vendor)
        return QStringLiteral("on a not identified processor");
    return QStringLiteral("on a '") + *Vendor + QStringLiteral("' processor at ~")
        + GigahertzText(Mhz ? std::round(*Mhz) : 0.0) + QStringLiteral(" GHz");
}

ClockMeasurement::ClockMeasurement()
    : m_startTime(std::chrono::steady_clock::now())
{
    if (const auto ticks = readCounter()) {
        m_available = true;
        m_startTicks = *ticks;
    }
}

std::optional<double> ClockMeasurement::Mhz() const
{
    const auto ticks = readCounter();
    const auto elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_startTime);
    if (!m_available || !ticks || elapsed.count() <= 0)
        return std::nullopt;
    return double(*ticks - m_startTicks) / elapsed.count();
}

} // namespace nibblet
