#include "plugins/fr_viewer.h"

#include "plugins/decoderbinding.h"
#include "plugins/frm_setviewerlist.h"

TResultViewer_Frame::TResultViewer_Frame(QWidget *parent)
    : TEntrySelectorFrame("ResultViewer_Frame", "Viewer_Label", "Resview_TB", QStringLiteral(""), parent)
{
    ShowItem(-2);
}

std::optional<QString> TResultViewer_Frame::nameOf(std::int32_t Idx) const
{
    const auto *entry = FindResultViewerEntry(Idx);
    return entry ? std::optional<QString>(entry->sName) : std::nullopt;
}

std::optional<std::int32_t> TResultViewer_Frame::runChooser(std::optional<std::int32_t> Current)
{
    return TSetupViewer_Form::Instance(window()).Choose(Current);
}
