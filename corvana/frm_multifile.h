#pragma once
// The multi-file dialog: the files of one view and their order, before they are loaded.
#include <QDialog>
#include <QPointer>

class QPushButton;
class QToolButton;
class QTreeWidget;
class QWidget;

class TMultiFile_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TMultiFile_Form(QWidget *parent = nullptr);

    QWidget *Top_Panel, *Bottom_Panel;
    QToolButton *Up_TB, *Down_TB, *Add_TB, *Del_TB, *Path_TB;
    QTreeWidget *File_VST;
    QPushButton *Open_Button, *Cancel_Button, *Help_Button;

    // MultiFileList in the order of the tree.
    void StoreFileOrder();
    void FillFileTree();
    void Add_TBClick();
    void Del_TBClick();
    // Moves the focused file one place (Delta -1 up, 1 down).
    void MoveFocusedFile(int Delta);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void FormShow();
    void LoadColumnWidths();
    void SaveColumnWidths();
    void RenumberPositions();
    void RefreshFileNames();
};

extern QPointer<TMultiFile_Form> MultiFile_Form;
