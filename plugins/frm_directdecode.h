#pragma once
// The direct decoder tool: decodes a message typed or pasted by the user.
#include <QWidget>
#include <QPointer>

class TDirectDecode_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TDirectDecode_Form(QWidget *parent = nullptr);
};

extern QPointer<TDirectDecode_Form> DirectDecode_Form;
