#pragma once
// The settings of one decoder button: active or not, its hint, and whether it decodes with a
// decoder message type or with a profile.
#include <QFrame>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TDecoder_Frame;
class TProfile_Frame;
struct TDecoderBtn;

class TDecoderBtn_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TDecoderBtn_Frame(QWidget *parent = nullptr);

    // Shows Entry; nothing for a null entry.
    void SetEntry(const TDecoderBtn *Entry);
    // The controls back into Entry (the down flags stay as they are).
    void GetEntry(TDecoderBtn &Entry) const;
    void Profile_RBClick();
    void Decoder_RBClick();

    QCheckBox *Act_CB;
    QLineEdit *Hint_Edit;
    QRadioButton *Decoder_RB, *Profile_RB;
    TDecoder_Frame *Decoder_Frame1;
    TProfile_Frame *Profile_Frame1;
};
