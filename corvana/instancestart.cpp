#include "corvana/instancestart.h"

#include <QRegularExpression>

namespace {

bool parseWholeNumber(const QString &text, std::int32_t &number)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return false;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        number = value;
    return ok;
}

} // namespace

QString InstanceServerId(std::int32_t n)
{
    return QStringLiteral("Quarbeck_Corvana64_") + QString::number(n);
}

TInstanceRequest ParseInstanceRequest(const QStringList &Params)
{
    TInstanceRequest request;
    bool numberFollows = false;
    for (const QString &param : Params) {
        if (numberFollows) {
            std::int32_t number = 0;
            if (parseWholeNumber(param, number))
                request = {true, number};
            numberFollows = false;
        }
        // "-M" and "-IPC" are accepted and change nothing.
        if (param.toUpper() == QLatin1String("-I"))
            numberFollows = true;
    }
    return request;
}

std::int32_t ChooseInstanceNo(const TInstanceRequest &Request, const std::function<bool(std::int32_t)> &IsRunning)
{
    if (!Request.Asked) {
        for (std::int32_t n = 1; n <= MaxInstanceNo; ++n)
            if (!IsRunning(n))
                return n;
        return InstanceAllTaken;
    }
    if (Request.Number < 1)
        return InstanceOutOfRange;
    if (IsRunning(Request.Number))
        return InstanceAlreadyRunning;
    return Request.Number > MaxInstanceNo ? InstanceOutOfRange : Request.Number;
}

QString InstanceRefusalMessage(std::int32_t InstanceNo)
{
    switch (InstanceNo) {
    case InstanceAllTaken:
        return QStringLiteral("Corvana64 could not be started - too many instances!\r\nNote: max. 10 instances allowed");
    case InstanceAlreadyRunning:
        return QStringLiteral("Corvana64 could not be started - instance already running! ");
    case InstanceOutOfRange:
        return QStringLiteral("Corvana64 could not be started - invalid instance!\r\nNote: instance 1..10 allowed");
    default:
        return InstanceNo > 0 ? QString() : InstanceRefusalMessage(InstanceAllTaken);
    }
}
