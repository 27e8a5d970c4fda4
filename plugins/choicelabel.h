#pragma once
// A read-only label that shows one chosen list item by its ids: the stand-in the plug-in windows
// use until the selector frames with their choosers take its place. The ids are resolved on every
// show, so a deleted entry reads as "none" instead of dangling.
#include <QLabel>

#include <cstdint>
#include <functional>
#include <optional>

class TChoiceLabel : public QLabel
{
    Q_OBJECT
public:
    // Name(Idx, Sid): the item's name, nothing when no such item is listed.
    using NameOf = std::function<std::optional<QString>(std::int32_t Idx, std::int32_t Sid)>;
    TChoiceLabel(const QString &Name, NameOf Resolve, QWidget *parent);

    void SetItem(std::int32_t Idx, std::int32_t Sid = -1);
    // Whether an item is chosen, one that is still listed.
    bool HasItem() const;
    std::int32_t Idx() const { return HasItem() ? m_idx : -1; }
    std::int32_t Sid() const { return HasItem() ? m_sid : -1; }
    // The enabled look ($F0FCFF) or the disabled one ($EAEAEA).
    void SetSelected(bool Selected);

private:
    NameOf m_resolve;
    std::int32_t m_idx = -1, m_sid = -1;
};

// The names the labels show: "decoder [message]", a profile's, a processor's, a result viewer's;
// nothing for -1 or an id that is not listed.
std::optional<QString> DecoderChoiceName(std::int32_t DecoderIdx, std::int32_t Sid);
std::optional<QString> ProfileChoiceName(std::int32_t Idx, std::int32_t = -1);
std::optional<QString> PreprocChoiceName(std::int32_t Idx, std::int32_t = -1);
std::optional<QString> ResultViewerChoiceName(std::int32_t Idx, std::int32_t = -1);
