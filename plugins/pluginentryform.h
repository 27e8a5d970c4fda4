#pragma once
// What the decoder and processor entry dialogs share: name, library line with its browse button,
// parameters and information, and the Help, OK and Cancel bar. They collect input only.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class TPluginEntryForm : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *Name_Edit;
    QWidget *Dll_Panel;
    QLabel *File_Label;
    QToolButton *DllFn_TB;
    QPlainTextEdit *Param_Memo, *AddInfo_Memo;
    QPushButton *Help_TB, *OK_BitBtn, *Cancel_BitBtn;

    // The library chosen or being edited.
    QString DllFileName;
    // Test seam: answers the open dialog (empty for Cancel) while set.
    std::function<QString()> FilePicker;

    void DllFn_TBClick();

protected:
    TPluginEntryForm(const char *Name, const QString &DesignCaption, const QString &LibraryGroup,
                     const QString &ParamGroup, QString StartFolder, QString HelpTopic, QWidget *parent);
    // Empties every field and shows the library panel in cream; Caption after the instance prefix.
    void clearFields(const QString &Caption);
    void setCaption(const QString &Caption);
    void showLibrary();
    // A chosen file; the decoder dialog previews it.
    virtual void libraryChosen(const QString &Path) = 0;
    // Adds a group box holding Content at Position of the column (Stretch as in QBoxLayout).
    void insertGroup(int Position, const QString &Title, QWidget *Content, int Stretch);
    QVBoxLayout *m_column;

private:
    QString m_startFolder;
};
