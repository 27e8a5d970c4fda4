#pragma once
// The dialog of one decoder profile.
#include <QDialog>
#include <QPointer>

class TDecoderProf_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TDecoderProf_Form(QWidget *parent = nullptr);
};

extern QPointer<TDecoderProf_Form> DecoderProf_Form;
