#pragma once
// Shows the XML text of a decoder result; one window for the program run, filled on request by
// any result window. Closing it only hides it.
#include <QDialog>
#include <QPointer>

class QPlainTextEdit;

class TResultXml_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TResultXml_Form(QWidget *parent = nullptr);
    QPlainTextEdit *Xml_Memo() const { return m_memo; }
    void SetXmlText(const QByteArray &Text);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString BoundsName() const;
    QPlainTextEdit *m_memo = nullptr;
};

extern QPointer<TResultXml_Form> ResultXml_Form;
