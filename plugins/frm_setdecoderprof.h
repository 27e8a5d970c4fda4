#pragma once
// The chooser of a decoder profile from the profile list.
#include <QDialog>
#include <QPointer>

class TSetDecoderProf_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TSetDecoderProf_Form(QWidget *parent = nullptr);
};

extern QPointer<TSetDecoderProf_Form> SetDecoderProf_Form;
