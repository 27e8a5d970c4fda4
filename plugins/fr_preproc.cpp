#include "plugins/fr_preproc.h"

#include "plugins/decoderbinding.h"
#include "plugins/frm_preprocset.h"

TPreProcessor_Frame::TPreProcessor_Frame(QWidget *parent)
    : TEntrySelectorFrame("PreProcessor_Frame", "Proc_Label", "Preproc_TB", QStringLiteral("Get Data-Processor"), parent)
{
    ShowItem(-2);
}

std::optional<QString> TPreProcessor_Frame::nameOf(std::int32_t Idx) const
{
    // A remembered entry whose library is away stays shown, so that using it can say so.
    const auto *entry = FindPreprocEntry(Idx);
    return entry ? std::optional<QString>(entry->sName) : std::nullopt;
}

std::optional<std::int32_t> TPreProcessor_Frame::runChooser(std::optional<std::int32_t> Current)
{
    return TPreProcSet_Form::Instance(window()).Choose(Current);
}
