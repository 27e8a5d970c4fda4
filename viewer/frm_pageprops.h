#pragma once
// The HTML view's page properties: title, address, size and dates of the shown file.
#include <QDialog>
#include <QUrl>

class QLabel;

class TPageProperties_Form : public QDialog
{
    Q_OBJECT
public:
    TPageProperties_Form(const QString &Title, const QUrl &Address, QWidget *parent = nullptr);

    QLabel *Title_Label;
    QLabel *Address_Label;
    QLabel *Size_Label;
    QLabel *Created_Label;
    QLabel *Modified_Label;
};
