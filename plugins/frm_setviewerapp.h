#pragma once
// The dialog of one result viewer program: name, program, parameter line and information. It
// edits its own fields only; the list frame writes them into the entry after a successful OK.
#include "plugins/pluginsetup.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TViewerEntry_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TViewerEntry_Form(QWidget *parent = nullptr);

    QLineEdit *Name_Edit, *Viewer_Edit, *Param_Edit;
    QToolButton *DllFn_TB;
    QPlainTextEdit *AddInfo_Memo;
    QPushButton *Help_TB, *OK_BitBtn, *Cancel_BitBtn;
    // Test seam: answers the open dialog (empty for Cancel) while set.
    std::function<QString()> FilePicker;

    // Shows Entry's values, or the defaults of a new entry for none.
    void Prepare(const TResultViewerEntry *Entry);
    TResultViewerDraft Draft() const;
    void DllFn_TBClick();
    void OK_BitBtnClick();
};

extern QPointer<TViewerEntry_Form> ViewerEntry_Form;
