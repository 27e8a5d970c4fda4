#pragma once
// The XML view's modal "Settings" dialog: copies the settings into its controls when shown and
// back on OK; the filter file chosen with "..." takes effect at once, even on Cancel.
#include "xmlviewsettings.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace xmlview {

class TMainSetting_Form : public QDialog
{
    Q_OBJECT

public:
    TMainSetting_Form(XmlViewSettings &settings, QString dataFolder, QWidget *parent = nullptr);

    int Mode = 0;
    bool FontChanged = false;

    QTabWidget *Pages = nullptr;
    QCheckBox *No_CB = nullptr, *Pos_CB = nullptr, *Len_CB = nullptr, *Description_CB = nullptr;
    QCheckBox *SmallFont_CB = nullptr, *Images_CB = nullptr, *Root_CB = nullptr;
    QRadioButton *NoIniTree_RB = nullptr, *IniThresh_RB = nullptr;
    QSpinBox *Threshold_SpinEdit = nullptr;
    QGroupBox *SaveOptions_Group = nullptr, *ToolWindows_Group = nullptr;
    QCheckBox *SaveInput_CB = nullptr, *Input_CB = nullptr, *Value_CB = nullptr, *Info_CB = nullptr,
              *ToolDisplay_CB = nullptr;
    QCheckBox *InputFront_CB = nullptr, *HexMode_CB = nullptr, *ShowAscii_CB = nullptr;
    QCheckBox *LoadFilter_CB = nullptr, *OnlyFileMode_CB = nullptr;
    QLabel *Filter_Label = nullptr;
    QPushButton *Filter_Button = nullptr, *OK_Button = nullptr, *Cancel_Button = nullptr, *Help_Button = nullptr;

    // The file the "..." button picks, nothing when cancelled; an open dialog by default.
    std::function<std::optional<QString>(const QString &startFolder)> AskFilterFile;

    // The column boxes, the input-data box and the "Input Data" page apply to decoder results
    // alone: enabled and shown for them, disabled and hidden otherwise.
    void EnableDecoderResultControls(bool on);

    // The help context of the page shown (1011 to 1013).
    int helpContext() const;
    // Where the help pages are looked for; the folder beside the program by default.
    QString HelpFolder;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void copyToSettings();
    void showFilterFile();

    static constexpr int inputPage = 1;
    XmlViewSettings &m_settings;
    QString m_dataFolder;
};

} // namespace xmlview
