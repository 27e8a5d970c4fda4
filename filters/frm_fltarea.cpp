#include "filters/frm_fltarea.h"

#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "sharedforms/instancecaption.h"
#include "routines/textroutines.h"
#include "sharedforms/waitprogress.h"
#include "engine/areatext.h"
#include "filters/filterhost.h"
#include "filters/filterwidgets.h"
#include "platform/colorref.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>

QPointer<TFltArea_Form> FltArea_Form;

namespace {

constexpr platform::ColorRef kConfirmed = 0xEBFFD7;
constexpr platform::ColorRef kNotConfirmed = 0xCCCCFF;

QString grouped(std::int64_t value)
{
    return QString::fromLatin1(GroupDigits(QByteArray::number(value), 3, '.'));
}

QLabel *panel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint, const QRect &geometry)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setGeometry(geometry);
    return button;
}

QLineEdit *edit(QWidget *parent, const char *name, const QRect &geometry, bool readOnly = false)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(geometry);
    line->setReadOnly(readOnly);
    return line;
}

} // namespace

TFltArea_Form::TFltArea_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FltArea_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Filter Area")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(576, 255);

    const auto group = [this](const char *name, const QString &title, int top) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(8, top, 560, 82);
        return box;
    };
    GroupBox1 = group("GroupBox1", QStringLiteral("Begin"), 4);
    Begin_SpinEdit = new QSpinBox(GroupBox1);
    Begin_SpinEdit->setObjectName(QStringLiteral("Begin_SpinEdit"));
    Begin_SpinEdit->setGeometry(10, 22, 120, 24);
    First_TB = toolButton(GroupBox1, "First_TB", QStringLiteral("|<"), QStringLiteral("goto begin"), {134, 22, 28, 24});
    Begin_Edit = edit(GroupBox1, "Begin_Edit", {170, 22, 316, 24});
    BeginCheck_TB = toolButton(GroupBox1, "BeginCheck_TB", QStringLiteral("Check"), QStringLiteral("Check"), {492, 22, 58, 24});
    BeginPrev_Edit = edit(GroupBox1, "BeginPrev_Edit", {10, 52, 540, 22}, true);

    GroupBox2 = group("GroupBox2", QStringLiteral("End"), 88);
    End_SpinEdit = new QSpinBox(GroupBox2);
    End_SpinEdit->setObjectName(QStringLiteral("End_SpinEdit"));
    End_SpinEdit->setGeometry(10, 22, 120, 24);
    Last_TB = toolButton(GroupBox2, "Last_TB", QStringLiteral(">|"), QStringLiteral("goto end"), {134, 22, 28, 24});
    End_Edit = edit(GroupBox2, "End_Edit", {170, 22, 316, 24});
    EndCheck_TB = toolButton(GroupBox2, "EndCheck_TB", QStringLiteral("Check"), QStringLiteral("Check"), {492, 22, 58, 24});
    EndPrev_Edit = edit(GroupBox2, "EndPrev_Edit", {10, 52, 540, 22}, true);

    const char *const captions[] = {"Begin", "End", "Lines"};
    for (int k = 0; k < 3; ++k) {
        auto *caption = new QLabel(QLatin1String(captions[k]), this);
        caption->setGeometry(16 + k * 186, 176, 48, 22);
    }
    Begin_Panel = panel(this, "Begin_Panel", {64, 176, 120, 22});
    End_Panel = panel(this, "End_Panel", {250, 176, 120, 22});
    Lines_Panel = panel(this, "Lines_Panel", {436, 176, 120, 22});

    const auto strip = filterwidgets::makeHelpOkCancelStrip(this, 576, 255, 80);
    Bottom_Panel = strip.Panel;
    BitBtn1 = strip.Help;
    OK_Button = strip.OK;
    Cancel_Button = strip.Cancel;

    connect(Begin_SpinEdit, &QSpinBox::valueChanged, this, &TFltArea_Form::Begin_SpinEditChange);
    connect(End_SpinEdit, &QSpinBox::valueChanged, this, &TFltArea_Form::End_SpinEditChange);
    connect(Begin_Edit, &QLineEdit::textEdited, this, [this] { MarkTextEdit(Begin_Edit, false); });
    connect(End_Edit, &QLineEdit::textEdited, this, [this] { MarkTextEdit(End_Edit, false); });
    connect(First_TB, &QToolButton::clicked, this, [this] { Begin_SpinEdit->setValue(0); });
    connect(Last_TB, &QToolButton::clicked, this, [this] { End_SpinEdit->setValue(End_SpinEdit->maximum()); });
    connect(BeginCheck_TB, &QToolButton::clicked, this, &TFltArea_Form::BeginCheck_TBClick);
    connect(EndCheck_TB, &QToolButton::clicked, this, &TFltArea_Form::EndCheck_TBClick);
    connect(OK_Button, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.6.13 Filter Area"));
    });
}

std::int32_t TFltArea_Form::BeginLine() const
{
    return Begin_SpinEdit->value();
}

std::int32_t TFltArea_Form::EndLine() const
{
    return End_SpinEdit->value();
}

void TFltArea_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    const int lines = int(LineRecords.size());
    for (QSpinBox *spin : {Begin_SpinEdit, End_SpinEdit}) {
        const QSignalBlocker quiet(spin);
        spin->setMaximum(std::max(lines - 1, 0));
        spin->setValue(0);
    }
    UpdateRangePanels();
    UpdatePreview();
    MarkTextEdit(Begin_Edit, false);
    MarkTextEdit(End_Edit, false);
    UpdateOkButton();
}

void TFltArea_Form::UpdatePreview()
{
    const auto lineText = [](QSpinBox *spin) {
        if (spin->value() > int(LineRecords.size()))
            spin->setValue(0);
        const std::size_t line = std::size_t(spin->value());
        if (!TextList || line >= LineRecords.size())
            return QString();
        return QString::fromUtf8(TextList->GetLine(std::int32_t(line), LineRecords[line].iChunk));
    };
    BeginPrev_Edit->setText(lineText(Begin_SpinEdit));
    EndPrev_Edit->setText(lineText(End_SpinEdit));
}

void TFltArea_Form::UpdateRangePanels()
{
    Begin_Panel->setText(grouped(BeginLine()));
    End_Panel->setText(grouped(EndLine()));
    Lines_Panel->setText(grouped(std::int64_t(EndLine()) - BeginLine()));
}

void TFltArea_Form::UpdateOkButton()
{
    const bool range = EndLine() - BeginLine() > 0;
    OK_Button->setEnabled(range);
    (range ? OK_Button : Cancel_Button)->setFocus();
}

void TFltArea_Form::MarkTextEdit(QLineEdit *Edit, bool Confirmed)
{
    if (!Edit->isEnabled())
        return;
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Base, platform::toQColor(Confirmed ? kConfirmed : kNotConfirmed));
    Edit->setPalette(palette);
    Edit->setProperty("confirmed", Confirmed);
}

void TFltArea_Form::Begin_SpinEditChange()
{
    if (BeginLine() > EndLine())
        End_SpinEdit->setValue(BeginLine());
    UpdatePreview();
    UpdateRangePanels();
    MarkTextEdit(Begin_Edit, false);
    UpdateOkButton();
}

void TFltArea_Form::End_SpinEditChange()
{
    if (BeginLine() > EndLine())
        Begin_SpinEdit->setValue(EndLine());
    UpdatePreview();
    UpdateRangePanels();
    MarkTextEdit(End_Edit, false);
    UpdateOkButton();
}

std::int32_t TFltArea_Form::findText(const QLineEdit *Edit, std::int32_t Start)
{
    if (!TextList)
        return -1;
    const TWaitProgress wait(this, -1);
    return engine::FindAreaText(*TextList, LineRecords, Edit->text().toUtf8(), Start);
}

void TFltArea_Form::BeginCheck_TBClick()
{
    const std::int32_t found = findText(Begin_Edit, BeginLine());
    if (found >= 0) {
        Begin_SpinEdit->setValue(found);
        UpdatePreview();
        MarkTextEdit(Begin_Edit, true);
    } else {
        MsgDialog(2, QStringLiteral("Corvana64"), QStringLiteral(">>> not found <<<"), QStringLiteral("OK"), QString(),
                  QString(), 0, 0, 0, 1);
        MarkTextEdit(Begin_Edit, false);
    }
    UpdateOkButton();
}

void TFltArea_Form::EndCheck_TBClick()
{
    // The end is looked for from the begin of the range on.
    const std::int32_t found = findText(End_Edit, BeginLine());
    if (found >= 0) {
        End_SpinEdit->setValue(found);
        UpdatePreview();
        UpdateRangePanels();
        MarkTextEdit(End_Edit, true);
    } else {
        MsgDialog(2, QStringLiteral("Corvana64"), QStringLiteral(">>> not found <<<"), QStringLiteral("OK"), QString(),
                  QString(), 0, 0, 0, 1);
        MarkTextEdit(End_Edit, false);
    }
    UpdateOkButton();
}
