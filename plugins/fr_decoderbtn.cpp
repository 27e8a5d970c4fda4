#include "plugins/fr_decoderbtn.h"

#include "engine/configlists.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_profile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TDecoderBtn_Frame::TDecoderBtn_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("DecoderBtn_Frame"));
    Act_CB = new QCheckBox(QStringLiteral("Active"), this);
    Act_CB->setObjectName(QStringLiteral("Act_CB"));
    Act_CB->setGeometry(8, 8, 120, 22);
    auto *hint = new QLabel(QStringLiteral("Hint"), this);
    hint->setGeometry(8, 38, 60, 22);
    Hint_Edit = new QLineEdit(this);
    Hint_Edit->setObjectName(QStringLiteral("Hint_Edit"));
    Hint_Edit->setGeometry(70, 38, 420, 24);
    Decoder_RB = new QRadioButton(QStringLiteral("Decoder"), this);
    Decoder_RB->setObjectName(QStringLiteral("Decoder_RB"));
    Decoder_RB->setGeometry(8, 72, 100, 22);
    Decoder_Frame1 = new TDecoder_Frame(this);
    Decoder_Frame1->setObjectName(QStringLiteral("Decoder_Frame1"));
    Decoder_Frame1->move(110, 70);
    Profile_RB = new QRadioButton(QStringLiteral("Profile"), this);
    Profile_RB->setObjectName(QStringLiteral("Profile_RB"));
    Profile_RB->setGeometry(8, 102, 100, 22);
    Profile_Frame1 = new TProfile_Frame(this);
    Profile_Frame1->setObjectName(QStringLiteral("Profile_Frame1"));
    Profile_Frame1->move(110, 100);
    connect(Decoder_RB, &QRadioButton::clicked, this, &TDecoderBtn_Frame::Decoder_RBClick);
    connect(Profile_RB, &QRadioButton::clicked, this, &TDecoderBtn_Frame::Profile_RBClick);
}

void TDecoderBtn_Frame::SetEntry(const TDecoderBtn *Entry)
{
    if (!Entry)
        return;
    Act_CB->setChecked(Entry->bActive);
    Hint_Edit->setText(Entry->sHint);
    Decoder_RB->setChecked(Entry->bDecoder);
    Profile_RB->setChecked(!Entry->bDecoder);
    Profile_Frame1->SetSizeAndItem(Entry->idxProfile);
    Decoder_Frame1->SetSizeAndItem(Entry->idxDecoder, Entry->iSid);
    Profile_Frame1->SetSelected(!Entry->bDecoder);
    Decoder_Frame1->SetSelected(Entry->bDecoder);
    if (Entry->idxProfile == -1 && Entry->idxDecoder == -1)
        Act_CB->setChecked(false);
}

void TDecoderBtn_Frame::GetEntry(TDecoderBtn &Entry) const
{
    Entry.bActive = Act_CB->isChecked();
    Entry.sHint = Hint_Edit->text();
    Entry.bDecoder = Decoder_RB->isChecked();
    Entry.idxProfile = Profile_Frame1->SelectedIdxOr(-1);
    const TDecoderMsgId message = Decoder_Frame1->SelectedId();
    Entry.idxDecoder = message.DecoderIdx;
    Entry.iSid = message.Sid;
}

void TDecoderBtn_Frame::Profile_RBClick()
{
    Profile_Frame1->SetSelected(true);
    Decoder_Frame1->SetSelected(false);
}

void TDecoderBtn_Frame::Decoder_RBClick()
{
    Profile_Frame1->SetSelected(false);
    Decoder_Frame1->SetSelected(true);
}
