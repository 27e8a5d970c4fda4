#pragma once
// A selector frame of one list entry, shown by name or "none".
#include "plugins/selectorframe.h"

class TProfile_Frame : public TEntrySelectorFrame
{
    Q_OBJECT
public:
    explicit TProfile_Frame(QWidget *parent = nullptr);
    void Profile_TBClick() { choose(); }

protected:
    std::optional<QString> nameOf(std::int32_t Idx) const override;
    std::optional<std::int32_t> runChooser(std::optional<std::int32_t> Current) override;
};
