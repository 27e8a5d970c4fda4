#pragma once
// The editor of one user tool on the settings dialog's Tools page. It edits a private copy of the
// tool; the settings dialog takes it over on OK and drops it otherwise.
#include "engine/mainsettings.h"

#include <QFrame>

class QLineEdit;
class QToolButton;
class TPreProcessor_Frame;

class TTool_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TTool_Frame(QWidget *parent = nullptr);

    void SetEntry(const TToolSettings &Tool);
    // The tool as edited; a processor that is no longer listed comes back as -1.
    void GetEntry(TToolSettings &Tool);
    void SpeedButton1Click();

    TToolSettings Entry;
    QLineEdit *Name_Edit, *Caption_Edit, *FileParam_Edit, *Params_Edit, *App_Edit, *AddToFile_Edit, *FileExt_Edit;
    QToolButton *SpeedButton1;
    TPreProcessor_Frame *PreProcessor_Frame1;

private:
    QLineEdit *edit(const char *Name, const QString &Label, int Row, int MaxLength, QString TToolSettings::*Field);
};
