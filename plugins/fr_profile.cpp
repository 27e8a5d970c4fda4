#include "plugins/fr_profile.h"

#include "plugins/decoderbinding.h"
#include "plugins/frm_setdecoderprof.h"

TProfile_Frame::TProfile_Frame(QWidget *parent)
    : TEntrySelectorFrame("Profile_Frame", "Profile_Label", "Profile_TB", QStringLiteral("Setup Decoder Profile"), parent)
{
    ShowItem(-2);
}

std::optional<QString> TProfile_Frame::nameOf(std::int32_t Idx) const
{
    const auto *entry = FindProfileById(Idx);
    return entry ? std::optional<QString>(entry->sName) : std::nullopt;
}

std::optional<std::int32_t> TProfile_Frame::runChooser(std::optional<std::int32_t> Current)
{
    return TSetDecoderProf_Form::Instance(window()).Choose(Current);
}
