#include "filters/fr_setfilter.h"

#include "filters/addstr.h"
#include "filters/colorpickbutton.h"
#include "filters/editselect.h"
#include "filters/fr_filtersethead.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

void setWindowColor(QWidget *widget, platform::ColorRef color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::toQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

TFilter_Frame::TFilter_Frame(QWidget *parent) : QFrame(parent)
{
    using namespace filterrow;
    resize(Width, Height);
    Filter_GB = new QGroupBox(this);
    Filter_GB->setObjectName(QStringLiteral("Filter_GB"));
    Filter_GB->setGeometry(0, 0, Width, Height);
    setWindowColor(Filter_GB, 0xF0FBFF); // cream

    const int top = 18;
    const auto check = [this, top](const char *name, const QString &hint, int left) {
        auto *box = new QCheckBox(Filter_GB);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(hint);
        box->setGeometry(left, top + 2, 20, 20);
        return box;
    };
    Enable_CB = check("Enable_CB", QStringLiteral("Enable Filter"), EnableLeft);
    Str_Edit = new QLineEdit(Filter_GB);
    Str_Edit->setObjectName(QStringLiteral("Str_Edit"));
    Str_Edit->setToolTip(QStringLiteral("Filter Text"));
    Str_Edit->setGeometry(EditLeft, top, EditWidth, 24);
    SelectAllOnEnter(Str_Edit);
    Not_CB = check("Not_CB", QStringLiteral("Negate"), NotLeft + 4);
    Case_CB = check("Case_CB", QStringLiteral("Case Sensitive"), CaseLeft + 4);
    const auto picker = [this, top](const char *name, int left) {
        auto *button = new TColorPickButton(Filter_GB);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, top + 1, PickerWidth, 22);
        return button;
    };
    Bkgnd_CPB = picker("Bkgnd_CPB", BkgndLeft);
    Font_CPB = picker("Font_CPB", FontLeft);
    Status_Shape = new QFrame(Filter_GB);
    Status_Shape->setObjectName(QStringLiteral("Status_Shape"));
    Status_Shape->setGeometry(AddLeft, top - 1, AddWidth, 26);
    AddStr_Button = new QToolButton(Status_Shape);
    AddStr_Button->setObjectName(QStringLiteral("AddStr_Button"));
    AddStr_Button->setToolTip(QStringLiteral("Additional Filter Settings"));
    AddStr_Button->setText(QStringLiteral("+"));
    AddStr_Button->setAutoRaise(true);
    AddStr_Button->setGeometry(3, 3, AddWidth - 6, 20);

    connect(Str_Edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_config.sFilter = text; });
    connect(Enable_CB, &QCheckBox::toggled, this, [this](bool on) { m_config.bEnabled = on; });
    connect(Not_CB, &QCheckBox::toggled, this, [this](bool on) { m_config.bNot = on; });
    connect(Case_CB, &QCheckBox::toggled, this, [this](bool on) { m_config.bCase = on; });
    connect(Bkgnd_CPB, &TColorPickButton::ColorChanged, this, &TFilter_Frame::Bkgnd_CPBColorChanged);
    connect(Font_CPB, &TColorPickButton::ColorChanged, this, &TFilter_Frame::Font_CPBColorChanged);
    connect(AddStr_Button, &QToolButton::clicked, this, &TFilter_Frame::AddStr_ButtonClick);
    UpdateStatusShape(m_config);
}

void TFilter_Frame::SetConfig(const TFilterConfig &Record)
{
    Font_CPB->SetColor(Record.FontColor);
    Bkgnd_CPB->SetColor(Record.BkgndColor);
    Enable_CB->setChecked(Record.bEnabled);
    Case_CB->setChecked(Record.bCase);
    Not_CB->setChecked(Record.bNot);
    Str_Edit->setText(Record.sFilter);
    UpdateStatusShape(Record);
    // Last: whatever the control updates wrote on the way, the copy is the record.
    m_config = Record;
    showColors();
}

void TFilter_Frame::showColors()
{
    QPalette palette = Str_Edit->palette();
    palette.setColor(QPalette::Base, platform::toQColor(m_config.BkgndColor));
    palette.setColor(QPalette::Text, platform::toQColor(m_config.FontColor));
    Str_Edit->setPalette(palette);
}

void TFilter_Frame::UpdateStatusShape(const TFilterConfig &Record)
{
    m_shapeColor = Record.bAddFilter && Record.bEnabled ? StatusShapeActive : StatusShapeInactive;
    Status_Shape->setStyleSheet(QStringLiteral("#Status_Shape { border: 2px solid %1; background: transparent; }")
                                    .arg(platform::toQColor(m_shapeColor).name()));
}

void TFilter_Frame::Bkgnd_CPBColorChanged(platform::ColorRef Color)
{
    m_config.BkgndColor = Color;
    // A picked background brings the font colour that reads best on it.
    m_config.FontColor = ContrastTextColor(Color);
    Font_CPB->SetColor(m_config.FontColor);
    showColors();
}

void TFilter_Frame::Font_CPBColorChanged(platform::ColorRef Color)
{
    m_config.FontColor = Color;
    showColors();
}

void TFilter_Frame::AddStr_ButtonClick()
{
    if (!Addition_Form)
        return;
    Addition_Form->Config = m_config;
    Addition_Form->exec();
    // Back whichever button closed the dialog: its Reset changes the copy at once.
    m_config = Addition_Form->Config;
    UpdateStatusShape(m_config);
}
