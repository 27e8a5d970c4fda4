#include "plugins/choicelabel.h"

#include "core/engine/configlists.h"
#include "plugins/decoderbinding.h"

TChoiceLabel::TChoiceLabel(const QString &Name, NameOf Resolve, QWidget *parent)
    : QLabel(parent), m_resolve(std::move(Resolve))
{
    setObjectName(Name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    SetItem(-1);
}

void TChoiceLabel::SetItem(std::int32_t Idx, std::int32_t Sid)
{
    m_idx = Idx;
    m_sid = Sid;
    setText(HasItem() ? *m_resolve(m_idx, m_sid) : QStringLiteral("none"));
}

bool TChoiceLabel::HasItem() const
{
    return m_idx >= 0 && m_resolve(m_idx, m_sid).has_value();
}

void TChoiceLabel::SetSelected(bool Selected)
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Selected ? QColor(0xFF, 0xFC, 0xF0) : QColor(0xEA, 0xEA, 0xEA));
    setPalette(look);
    setEnabled(Selected);
}

std::optional<QString> DecoderChoiceName(std::int32_t DecoderIdx, std::int32_t Sid)
{
    const TDecoderMsgEntry *message = DecoderIdx >= 0 ? FindDecoderMsg(DecoderIdx, Sid) : nullptr;
    if (!message || !message->pDecoder)
        return std::nullopt;
    return message->pDecoder->sName + QStringLiteral(" [") + message->sName + QLatin1Char(']');
}

std::optional<QString> ProfileChoiceName(std::int32_t Idx, std::int32_t)
{
    const TProfileEntry *entry = Idx >= 0 ? FindProfileById(Idx) : nullptr;
    return entry ? std::optional<QString>(entry->sName) : std::nullopt;
}

std::optional<QString> PreprocChoiceName(std::int32_t Idx, std::int32_t)
{
    const TPreprocEntry *entry = Idx >= 0 ? FindPreprocById(Idx) : nullptr;
    return entry ? std::optional<QString>(entry->sName) : std::nullopt;
}

std::optional<QString> ResultViewerChoiceName(std::int32_t Idx, std::int32_t)
{
    const TResultViewerEntry *entry = Idx > 0 ? FindResultViewerEntry(Idx) : nullptr;
    return entry ? std::optional<QString>(entry->sName) : std::nullopt;
}
