#pragma once
// The decoder list: one row per decoder with a child row per message type; add, edit, delete and
// test. Used on the settings dialog's decoder page and in the decoder chooser.
#include "plugins/pluginlistframe.h"

#include <cstdint>

class QToolButton;

// A decoder message type by its decoder's id and its SID; looked up when used.
struct TDecoderMsgId
{
    std::int32_t DecoderIdx = -1;
    std::int32_t Sid = -1;
    bool IsSet() const { return DecoderIdx != -1 || Sid != -1; }
    friend bool operator==(const TDecoderMsgId &, const TDecoderMsgId &) = default;
};

class TDecoderSet_Frame : public TPluginListFrame
{
    Q_OBJECT
public:
    explicit TDecoderSet_Frame(QWidget *parent = nullptr);

    QToolButton *AddDecoder_TB, *EditDecoder_TB, *DelDecoder_TB, *TestDecoder_TB, *Expand_TB, *Collapse_TB;
    // The message to select at ShowList; after CloseList the message that was focused.
    TDecoderMsgId SelectedMsg;
    std::int32_t WidthSet = 0;

    void InitList() override;
    void ShowList() override;
    void CloseList() override;
    // The focused row's message: a decoder row gives its first message; none when it has none.
    TDecoderMsgId FocusedMsg() const;

    void AddDecoder_TBClick();
    void EditDecoder_TBClick();
    void DelDecoder_TBClick();
    void TestDecoder_TBClick();

private:
    // Fills the tree and focuses the row of Idx (with Sid: its message row); Idx -2: the first row.
    void fillTree(std::int32_t Idx = -2, std::int32_t Sid = -1, bool WithSid = false);
    void showFocusedInfo();
};
