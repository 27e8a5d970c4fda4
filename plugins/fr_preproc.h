#pragma once
// A selector frame of one list entry, shown by name or "none".
#include "plugins/selectorframe.h"

class TPreProcessor_Frame : public TEntrySelectorFrame
{
    Q_OBJECT
public:
    explicit TPreProcessor_Frame(QWidget *parent = nullptr);
    void Preproc_TBClick() { choose(); }

protected:
    std::optional<QString> nameOf(std::int32_t Idx) const override;
    std::optional<std::int32_t> runChooser(std::optional<std::int32_t> Current) override;
};
