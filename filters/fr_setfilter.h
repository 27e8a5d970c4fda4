#pragma once
// One row of the filter configuration dialog: edits a working copy of one slot (pattern, flags,
// colours) and opens the slot's additional patterns. The global slot table is never touched; the
// owner fills the copy with SetConfig and reads it back with Config.
#include "sharedforms/datadefs.h"

#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TColorPickButton;

// Pen of the status shape: the additional patterns are in force, or not.
constexpr platform::ColorRef StatusShapeActive = 0x38DF00;
constexpr platform::ColorRef StatusShapeInactive = 0x808080;

class TFilter_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TFilter_Frame(QWidget *parent = nullptr);

    QGroupBox *Filter_GB;
    QCheckBox *Enable_CB, *Not_CB, *Case_CB;
    QLineEdit *Str_Edit;
    TColorPickButton *Bkgnd_CPB, *Font_CPB;
    QToolButton *AddStr_Button;
    QFrame *Status_Shape;

    // Shows Record; afterwards the controls show exactly its colours and flags and Config
    // equals it.
    void SetConfig(const TFilterConfig &Record);
    const TFilterConfig &Config() const { return m_config; }
    void UpdateStatusShape(const TFilterConfig &Record);
    platform::ColorRef StatusShapeColor() const { return m_shapeColor; }

private:
    void showColors();
    void Bkgnd_CPBColorChanged(platform::ColorRef Color);
    void Font_CPBColorChanged(platform::ColorRef Color);
    void AddStr_ButtonClick();

    TFilterConfig m_config;
    platform::ColorRef m_shapeColor = StatusShapeInactive;
};
