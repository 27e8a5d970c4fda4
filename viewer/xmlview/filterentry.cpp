#include "filterentry.h"

#include <QStringList>

#include <algorithm>

namespace xmlview {

void TFilterEntry::UpdateDefined()
{
    Defined = std::any_of(Rows.begin(), Rows.end(), [](const TFilterRow &row) { return !row.Text.isEmpty(); });
}

void GiveFixedRows(TFilterEntries &filters)
{
    static const QString captions[] = {QStringLiteral("Param"), QStringLiteral("Value"), QStringLiteral("Description")};
    for (TFilterEntry &filter : filters) {
        filter.Rows.resize(TFilterEntry::FirstExtraRow);
        for (int k = 0; k < TFilterEntry::FirstExtraRow; ++k)
            filter.Rows[std::size_t(k)].Caption = captions[k];
        filter.UpdateDefined();
    }
}

void AppendExtraColumnRow(TFilterEntries &filters, const QString &caption)
{
    for (TFilterEntry &filter : filters)
        filter.Rows.push_back({caption.left(TFilterRow::MaxCaption), {}, 0, false});
}

void ResetFilters(TFilterEntries &filters)
{
    for (TFilterEntry &filter : filters) {
        for (TFilterRow &row : filter.Rows) {
            row.Text.clear();
            row.Flag = 1;
            row.NotFlag = false;
        }
        filter.Defined = filter.Applied = false;
    }
}

int DefinedCount(const TFilterEntries &filters)
{
    return int(std::count_if(filters.begin(), filters.end(), [](const TFilterEntry &f) { return f.Defined; }));
}

bool AnyApplied(const TFilterEntries &filters)
{
    return std::any_of(filters.begin(), filters.end(), [](const TFilterEntry &f) { return f.Applied; });
}

QString FilterHint(const TFilterEntry &filter)
{
    QStringList lines;
    for (const TFilterRow &row : filter.Rows)
        if (!row.Text.isEmpty())
            lines << row.Caption + QStringLiteral(" : ") + (row.NotFlag ? QStringLiteral("NOT ") : QString()) + row.Text;
    return lines.join(QLatin1Char('\n'));
}

} // namespace xmlview
