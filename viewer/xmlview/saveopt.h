#pragma once
// The "Save Result" options of the XML view: the output format and the messages to save. The
// save command keeps its choices here; it writes XML without showing the dialog.
#include <QDialog>

class QGroupBox;
class QRadioButton;

namespace xmlview {

class TSaveOpt_Form : public QDialog
{
    Q_OBJECT

public:
    enum Format { XmlFormat, HtmlFormat, CustomFormat };
    enum Scope { AllMessages, VisibleMessages, CurrentMessage, MarkedMessages };

    explicit TSaveOpt_Form(QWidget *parent = nullptr);

    // The save command's choices: scopes by what exists, the format back to XML.
    void Prepare(int messageCount, int visibleCount, int markCount);
    Scope scope() const;

    int OutputFormat = XmlFormat;
    QGroupBox *Format_Group;
    QRadioButton *XML_RB, *HTML_RB, *Custom_RB;
    QGroupBox *Messages_Group;
    QRadioButton *All_RB, *Msg_RB, *Mark_RB, *Visible_RB;
    QGroupBox *PostProcessor_Group;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace xmlview
