#pragma once
// The list of the stored filter configurations: picks one for the configuration dialog, edits
// an entry's name and information, or deletes an entry with its file. Every change is written
// to the list file at once.
#include "engine/configlists.h"

#include <QDialog>
#include <QPointer>

class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class TFilterHost;
class TFltListModel;

class TFltList_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFltList_Form(QWidget *parent = nullptr);

    void SetHost(TFilterHost *Host) { m_host = Host; }

    QWidget *Top_Panel;
    QToolButton *Edit_TB, *Del_TB, *Help_TB;
    QTreeView *FltList_VST;
    QPlainTextEdit *Info_Memo;
    QPushButton *OK_BitBtn, *Cancel_BitBtn;
    TFltListModel *Model;

    // The entry chosen with OK, looked up again by its id; nullptr when none.
    TFltFileListEntry *SelectedEntry() const;

    void FillTree();
    // Focuses and selects Row with its information; -1: the first row when there is one.
    void SelectNode(int Row);
    void ShowNodeInfo(int Row);
    void SelectByIdx(std::int32_t Idx);
    // The focused row; -1 when none.
    int FocusedRow() const;

    void Edit_TBClick();
    void Del_TBClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OK_BitBtnClick();
    QString boundsName() const;

    std::int32_t m_selectedIdx = -1;
    TFilterHost *m_host = nullptr;
};

extern QPointer<TFltList_Form> FltList_Form;
