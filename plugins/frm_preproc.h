#pragma once
// The dialog of one data processor list entry. It only collects input; the processor list
// frame applies it.
#include "plugins/pluginentryform.h"
#include "plugins/pluginsetup.h"

#include <QPointer>

class TPreProc_Form : public TPluginEntryForm
{
    Q_OBJECT
public:
    explicit TPreProc_Form(QWidget *parent = nullptr);

    QToolButton *Clear_TB2;
    bool IsNewEntry = false;

    void PrepareAdd();
    void PrepareEdit(const TPreprocEntry &Entry);
    TPreprocDraft Draft() const;
    void OK_BitBtnClick();

protected:
    void libraryChosen(const QString &Path) override;
};

extern QPointer<TPreProc_Form> PreProc_Form;
