#pragma once
// The recent-files window: the remembered files that still exist, with date and size; choosing
// one opens it in the main view.
#include <QDialog>
#include <QPointer>

#include <vector>

#include "engine/recentfiles.h"

class QPushButton;
class QTreeWidget;
class QWidget;

class TFileList_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFileList_Form(QWidget *parent = nullptr);

    QTreeWidget *List_VST;
    QWidget *Bottom_Panel;
    QPushButton *BitBtn1, *OK_BitBtn, *Cancel_BitBtn;

    // The focused row's file into the main view, when it still exists; it then goes to the top
    // of the list and the window closes. Returns whether a file was opened.
    bool OpenSelectedRecentFile();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void FormShow();
    void FillRows();
    void RefreshPathTexts();
    void ReadFileListColumnWidths();
    // Room for the modification time in the locale's short form.
    int DateColumnWidth() const;
    void WriteFileListColumnWidths();
    void OK_BitBtnClick();

    std::vector<TRecentFileRow> m_rows;
};

extern QPointer<TFileList_Form> FileList_Form;
