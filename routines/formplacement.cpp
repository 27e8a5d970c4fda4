#include "routines/formplacement.h"

#include "routines/guarded.h"
#include "routines/routinessetup.h"
#include "routines/versionroutines.h"
#include "platform/registry.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

QString &cachedInstanceKey()
{
    static QString key;
    return key;
}

std::unique_ptr<platform::RegistryKey> openInstanceKey(bool create)
{
    const QString key = GetInstanceRegKey();
    if (key.isEmpty())
        return nullptr;
    return platform::RegistryKey::open(key, create);
}

// Writes the values together: one lock and one rewrite of the shared file for all of them.
void writeValues(std::vector<std::pair<QString, int>> values)
{
    guarded(false, [&] {
        const std::unique_ptr<platform::RegistryKey> key = openInstanceKey(true);
        if (!key)
            return false;
        return key->writeInts({values.begin(), values.end()});
    });
}

// Reads the values in order into their variables; false at the first one that is missing or not
// an integer, the variables read before it keeping their new values.
bool readValues(std::initializer_list<std::pair<QString, int *>> values)
{
    return guarded(false, [&] {
        const std::unique_ptr<platform::RegistryKey> key = openInstanceKey(false);
        if (!key)
            return false;
        for (const auto &[name, variable] : values) {
            const std::optional<std::int32_t> value = key->valueExists(name) ? key->readInt(name) : std::nullopt;
            if (!value)
                return false;
            *variable = *value;
        }
        return true;
    });
}

// The corner's rule: a coordinate before the virtual desktop's edge becomes 0.
std::int64_t notBefore(std::int64_t value, int desktopEdge)
{
    return value < desktopEdge ? 0 : value;
}

// Moves a window that sticks out past the work area's far edge back so that it ends there.
std::int64_t endingBy(std::int64_t start, int size, int workAreaEnd)
{
    return start + size <= workAreaEnd ? start : std::int64_t(workAreaEnd) - size;
}

} // namespace

QString GetInstanceRegKey()
{
    return guarded(QString(), [] {
        QString &cache = cachedInstanceKey();
        if (!cache.isEmpty())
            return cache;
        const QString major = GetMajorVersion();
        if (major.isEmpty())
            return QString();
        const TRoutinesSetup &setup = RoutinesSetup();
        cache = setup.instanceKeyPattern.arg(major, QString::number(setup.instanceNo()));
        return cache;
    });
}

void ReleaseInstanceRegKey()
{
    cachedInstanceKey().clear();
}

void SaveFormBounds(const QString &Name, int Top, int Left, int Width, int Height, TRegInts Along)
{
    std::vector<std::pair<QString, int>> values{{QStringLiteral("PosTop_") + Name, Top},
                                                {QStringLiteral("PosLeft_") + Name, Left},
                                                {QStringLiteral("DimWidth_") + Name, Width},
                                                {QStringLiteral("DimHeight_") + Name, Height}};
    values.insert(values.end(), Along.begin(), Along.end());
    writeValues(std::move(values));
}

bool RestoreFormBounds(const QString &Name, int &Top, int &Left, int &Width, int &Height,
                       const platform::MonitorSource &Source)
{
    return guarded(false, [&] {
        if (!readValues({{QStringLiteral("PosTop_") + Name, &Top},
                         {QStringLiteral("PosLeft_") + Name, &Left},
                         {QStringLiteral("DimWidth_") + Name, &Width},
                         {QStringLiteral("DimHeight_") + Name, &Height}}))
            return false;
        ClampFormSize(Top, Left, Width, Height, Source);
        FitFormBounds(Top, Left, Width, Height, Source);
        return true;
    });
}

void SaveFormPos(const QString &Name, int Left, int Top)
{
    writeValues({{QStringLiteral("leftPos_") + Name, Left}, {QStringLiteral("topPos_") + Name, Top}});
}

bool RestoreFormPos(const QString &Name, int &Left, int &Top, const platform::MonitorSource &Source)
{
    return guarded(false, [&] {
        if (!readValues({{QStringLiteral("leftPos_") + Name, &Left}, {QStringLiteral("topPos_") + Name, &Top}}))
            return false;
        FitFormPos(Left, Top, Source);
        return true;
    });
}

int ReadRegInt(const QString &Name, int Default)
{
    int value = Default;
    return readValues({{Name, &value}}) ? value : Default;
}

int ReadRegExtent(const QString &Name, int Default, ExtentAxis Axis, const platform::MonitorSource &Source)
{
    int value = ReadRegInt(Name, -1);
    if (value < 0)
        return Default;
    const std::vector<platform::MonitorInfo> monitors = Source.monitors();
    if (monitors.empty())
        return value;
    int largest = 0;
    for (const platform::MonitorInfo &info : monitors)
        largest = std::max(largest, Axis == ExtentAxis::Vertical ? info.workArea.height() : info.workArea.width());
    return std::min(value, largest);
}

bool InstanceRegKeyOpens()
{
    return guarded(false, [] { return openInstanceKey(false) != nullptr; });
}

void WriteRegInt(const QString &Name, int Value)
{
    writeValues({{Name, Value}});
}

void WriteRegInts(TRegInts Values)
{
    writeValues({Values.begin(), Values.end()});
}

void FitFormBounds(int &Top, int &Left, int &Width, int &Height, const platform::MonitorSource &Source)
{
    const int desktopLeft = VirtualDesktopLeft(Source);
    const int desktopTop = VirtualDesktopTop(Source);
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    // 64 bits: stored values are outside input, and a sum near the int range must not wrap.
    std::int64_t top = notBefore(Top, desktopTop);
    std::int64_t left = notBefore(Left, desktopLeft);
    if (const std::optional<platform::MonitorInfo> nearest = NearestMonitor(int(left), int(top), Source)) {
        top = endingBy(top, Height, nearest->workArea.bottom);
        left = endingBy(left, Width, nearest->workArea.right);
    }
    // The far-edge move may push the corner out again; the corner wins.
    Top = int(notBefore(top, desktopTop));
    Left = int(notBefore(left, desktopLeft));
}

void ClampFormSize(int Top, int Left, int &Width, int &Height, const platform::MonitorSource &Source)
{
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    const std::optional<platform::MonitorInfo> nearest = NearestMonitor(
        int(notBefore(Left, VirtualDesktopLeft(Source))), int(notBefore(Top, VirtualDesktopTop(Source))), Source);
    if (!nearest)
        return;
    Width = std::min(Width, std::max(nearest->workArea.width(), 0));
    Height = std::min(Height, std::max(nearest->workArea.height(), 0));
}

void FitFormPos(int &Left, int &Top, const platform::MonitorSource &Source)
{
    int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    VirtualDesktopBounds(left, top, right, bottom, width, height, Source);
    if (Left < left || Left >= right)
        Left = 0;
    if (Top < top || Top >= bottom)
        Top = 0;
}
