#pragma once
// Opens a log file through a data processor: the user picks the file and the processor, the
// processor writes a processed copy, and that copy is opened as the current log.
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TPreProcessor_Frame;
struct TPreprocEntry;

class TFilePreProc_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFilePreProc_Form(QWidget *parent = nullptr);

    // Opens the processor's output as the current log (the main window's open, with the recent list).
    std::function<void(const QString &FileName)> OpenLog;
    std::function<void(const QString &Keyword)> ShowHelp;

    // The processor the selector shows; an idx no longer listed shows "none".
    void ChooseProcessor(std::int32_t Idx);
    const TPreprocEntry *ChosenProcessor() const;

    QLineEdit *File_Edit;
    QToolButton *Open_TB, *Help_TB;
    TPreProcessor_Frame *PreProcessor_Frame1;
    QPlainTextEdit *Info_Memo;
    QWidget *Bottom_Panel;
    QPushButton *OK_BitBtn, *Cancel_BitBtn;

    void Open_TBClick();
    void OK_BitBtnClick();

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowProcessorInfo();
    void RememberProcessor();
    void Bottom_PanelResize();
};

extern QPointer<TFilePreProc_Form> FilePreProc_Form;
