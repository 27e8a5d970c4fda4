#include "sharedforms/datadefs.h"

#include "components/OwnMsgDlg.h"
#include "sharedforms/frm_wait.h"
#include "sharedforms/waitnesting.h"

#include <QMessageBox>

#include <utility>

namespace {

WaitNesting waitLevels(WaitCount);

} // namespace

void PlatformMessageBox(QWidget *Parent, bool Error, const QString &Title, const QString &Text)
{
    if (MsgDialogResponderInstalled()) {
        MsgDialogQuestion question;
        question.DlgType = Error ? 1 : 2;
        question.Title = Title;
        question.Text = Text;
        question.Caption1 = QStringLiteral("OK");
        AnswerByResponder(question);
        return;
    }
    QMessageBox box(Error ? QMessageBox::Critical : QMessageBox::Information, Title, Text, QMessageBox::Ok, Parent);
    box.exec();
}

std::int32_t MsgDialog(const MsgDialogQuestion &Question)
{
    if (MsgDialogResponderInstalled())
        return AnswerByResponder(Question);

    TMsgDlg dialog(Question.DlgType, Question.Title, Question.Text, Question.Caption1, Question.Caption2,
                   Question.Caption3, Question.FocusButton, Question.Glyph1, Question.Glyph2, Question.Glyph3);
    dialog.form()->OnShow = [&dialog](QObject *sender) { dialog.DialogShow(sender); };
    return dialog.form()->exec();
}

std::int32_t MsgDialog(std::int32_t DlgType, const QString &Title, const QString &Text, const QString &Caption1,
                       const QString &Caption2, const QString &Caption3, std::int32_t Glyph1, std::int32_t Glyph2,
                       std::int32_t Glyph3, std::int32_t FocusButton)
{
    return MsgDialog({DlgType, Title, Text, Caption1, Caption2, Caption3, Glyph1, Glyph2, Glyph3, FocusButton});
}

void ShowWaitForm(std::int32_t Mode, QWidget *Anchor)
{
    if (!waitLevels.open(Anchor && Anchor->isVisible()))
        return;
    if (Wait_Form && !Wait_Form->isVisible()) {
        Wait_Form->WaitMode = Mode;
        Wait_Form->WaitAnchor = Anchor;
        Wait_Form->show();
        Wait_Form->repaint();
        Anchor->repaint();
    }
}

void HideWaitForm()
{
    if (waitLevels.close() && Wait_Form && Wait_Form->isVisible())
        Wait_Form->close();
}

TWaitFormLevel::TWaitFormLevel(std::int32_t Mode, QWidget *Anchor)
{
    ShowWaitForm(Mode, Anchor);
}

TWaitFormLevel::~TWaitFormLevel()
{
    close();
}

void TWaitFormLevel::close()
{
    if (std::exchange(m_open, false))
        HideWaitForm();
}
