#pragma once
// The ten filters of the XML result view: per filter its condition rows (name, value,
// description and one per extra column of the loaded result) and its state.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace xmlview {

struct TFilterRow
{
    static constexpr int MaxCaption = 30;
    static constexpr int MaxText = 255;

    QString Caption;
    QString Text;
    std::uint8_t Flag = 0;
    bool NotFlag = false;

    // Cut to what the row can hold.
    void SetText(const QString &Value) { Text = Value.left(MaxText); }
};

struct TFilterEntry
{
    enum : std::int32_t { ParameterOrValue, ParameterAndValue, ParameterIsValue };
    enum : int { ParamRow, ValueRow, DescriptionRow, FirstExtraRow };

    std::vector<TFilterRow> Rows;
    bool Defined = false;
    bool Applied = false;
    std::int32_t Link = ParameterOrValue;

    // At least one row has text; kept up to date after every edit, load and reset.
    void UpdateDefined();
    bool HasText(int row) const { return row < int(Rows.size()) && !Rows[std::size_t(row)].Text.isEmpty(); }
};

inline constexpr int FilterCount = 10;
using TFilterEntries = std::array<TFilterEntry, FilterCount>;

// Exactly the rows "Param", "Value" and "Description"; the texts of rows that exist are kept.
void GiveFixedRows(TFilterEntries &filters);
// One row per extra column, captioned with the column's name cut to 30 characters.
void AppendExtraColumnRow(TFilterEntries &filters, const QString &caption);
// Empties every row of every filter; the Link values stay.
void ResetFilters(TFilterEntries &filters);
int DefinedCount(const TFilterEntries &filters);
bool AnyApplied(const TFilterEntries &filters);

// The button hint: one line per row with text, "caption : [NOT ]text".
QString FilterHint(const TFilterEntry &filter);

} // namespace xmlview
