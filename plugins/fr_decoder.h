#pragma once
// The decoder message selector: "decoder [message]" or "none".
#include "plugins/fr_decoderset.h"
#include "plugins/selectorframe.h"

struct TDecoderMsgEntry;

class TDecoder_Frame : public TSelectorFrame
{
    Q_OBJECT
public:
    explicit TDecoder_Frame(QWidget *parent = nullptr);

    void SetSizeAndItem(std::int32_t DecoderIdx, std::int32_t Sid);
    void ShowItem(std::int32_t DecoderIdx, std::int32_t Sid);
    // The chosen message, looked up now; nullptr for none.
    TDecoderMsgEntry *Selected() const;
    // The chosen message's ids, (-1, -1) for none.
    TDecoderMsgId SelectedId() const;
    void Decoder_TBClick();

protected:
    void choose() override { Decoder_TBClick(); }

private:
    TDecoderMsgId m_id;
};
