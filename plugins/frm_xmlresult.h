#pragma once
// Shows the XML text of a decoder result.
#include <QDialog>
#include <QPointer>

class TResultXml_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TResultXml_Form(QWidget *parent = nullptr);
};

extern QPointer<TResultXml_Form> ResultXml_Form;
