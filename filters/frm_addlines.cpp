#include "filters/frm_addlines.h"

#include "sharedforms/instancecaption.h"
#include "engine/mainsettings.h"
#include "routines/formplacement.h"
#include "filters/filterhost.h"
#include "filters/frm_fltresult.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QPointer<TAddLines_Form> AddLines_Form;

TAddLines_Form::TAddLines_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddLines_Form"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
    resize(304, 161);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 0);
    grid->setVerticalSpacing(4);
    const auto spin = [this](const char *name) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 30);
        return s;
    };
    const auto picker = [this](const char *name) {
        auto *b = new TColorPickButton(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Before_SpinEdit = spin("Before_SpinEdit");
    Before_CPB = picker("Before_CPB");
    BeforeFont_CPB = picker("BeforeFont_CPB");
    After_SpinEdit = spin("After_SpinEdit");
    After_CPB = picker("After_CPB");
    AfterFont_CPB = picker("AfterFont_CPB");
    Label1 = new QLabel(QStringLiteral("Filter Line"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAutoFillBackground(true);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::Window, platform::toQColor(0xE6CCFF));
    Label1->setPalette(palette);

    const auto row = [&](int r, QSpinBox *count, const QString &what, TColorPickButton *back, TColorPickButton *font) {
        grid->addWidget(new QLabel(QStringLiteral("add"), this), r, 0);
        grid->addWidget(count, r, 1);
        grid->addWidget(new QLabel(what, this), r, 2);
        grid->addWidget(new QLabel(QStringLiteral("Bkgnd"), this), r, 3);
        grid->addWidget(back, r, 4);
        grid->addWidget(new QLabel(QStringLiteral("Font"), this), r, 5);
        grid->addWidget(font, r, 6);
    };
    row(0, Before_SpinEdit, QStringLiteral("lines before"), Before_CPB, BeforeFont_CPB);
    grid->addWidget(Label1, 1, 0, 1, 7);
    row(2, After_SpinEdit, QStringLiteral("lines after"), After_CPB, AfterFont_CPB);

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    Bottom_Panel->setFixedHeight(34);
    Bottom_Panel->installEventFilter(this);
    grid->addWidget(Bottom_Panel, 3, 0, 1, 7);
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, Bottom_Panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(60, 25);
        b->setAutoDefault(false);
        return b;
    };
    Help_Button = button("Help_Button", QStringLiteral("Help"));
    Reset_Button = button("Reset_Button", QStringLiteral("Reset"));
    OK_Button = button("OK_Button", QStringLiteral("Apply"));
    OK_Button->setDefault(true);
    Cancel_Button = button("Cancel_Button", QStringLiteral("Close"));

    connect(Before_SpinEdit, &QSpinBox::valueChanged, this, [](int v) { IniSettings.BeforeLines = v; });
    connect(After_SpinEdit, &QSpinBox::valueChanged, this, [](int v) { IniSettings.AfterLines = v; });
    connect(Before_CPB, &TColorPickButton::ColorChanged, this, [](platform::ColorRef c) { IniSettings.BeforeColor = std::int32_t(c); });
    connect(BeforeFont_CPB, &TColorPickButton::ColorChanged, this,
            [](platform::ColorRef c) { IniSettings.BeforeFontColor = std::int32_t(c); });
    connect(After_CPB, &TColorPickButton::ColorChanged, this, [](platform::ColorRef c) { IniSettings.AfterColor = std::int32_t(c); });
    connect(AfterFont_CPB, &TColorPickButton::ColorChanged, this,
            [](platform::ColorRef c) { IniSettings.AfterFontColor = std::int32_t(c); });
    connect(OK_Button, &QPushButton::clicked, this, [] {
        if (FilterResult_Form)
            FilterResult_Form->AddContextLines();
    });
    connect(Reset_Button, &QPushButton::clicked, this, [] {
        if (FilterResult_Form)
            FilterResult_Form->RebuildResult();
    });
    connect(Cancel_Button, &QPushButton::clicked, this, &QWidget::close);
    connect(Help_Button, &QPushButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.5.1 Add Lines Tool"));
    });

    setWindowTitle(InstanceCaption(QStringLiteral("Additional Lines")));
    ExpandedHeight = height();
}

QString TAddLines_Form::positionName() const
{
    return QStringLiteral("add_lines_") + QString::number(GetInstanceNo());
}

void TAddLines_Form::layoutButtons()
{
    const int w = Bottom_Panel->width();
    Help_Button->move(4, 4);
    Reset_Button->move(Help_Button->x() + Help_Button->width() + 4, 4);
    Cancel_Button->move(w - Cancel_Button->width() - 4, 4);
    OK_Button->move(Cancel_Button->x() - OK_Button->width() - 4, 4);
}

bool TAddLines_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Bottom_Panel && event->type() == QEvent::Resize)
        layoutButtons();
    return QWidget::eventFilter(watched, event);
}

void TAddLines_Form::ShowTool()
{
    RestoreExpandedHeight();
    show();
    raise();
}

void TAddLines_Form::RestoreExpandedHeight()
{
    if (height() <= 0 || height() != ExpandedHeight)
        resize(width(), ExpandedHeight);
}

void TAddLines_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    int left = 50, top = 50;
    if (QWidget *main = m_host ? m_host->HostWindow() : nullptr) {
        left = main->x() + 50;
        top = main->y() + 50;
    }
    RestoreFormPos(positionName(), left, top);
    move(left, top);
    Before_SpinEdit->setValue(IniSettings.BeforeLines);
    After_SpinEdit->setValue(IniSettings.AfterLines);
    Before_CPB->SetColor(platform::ColorRef(IniSettings.BeforeColor));
    BeforeFont_CPB->SetColor(platform::ColorRef(IniSettings.BeforeFontColor));
    After_CPB->SetColor(platform::ColorRef(IniSettings.AfterColor));
    AfterFont_CPB->SetColor(platform::ColorRef(IniSettings.AfterFontColor));
}

void TAddLines_Form::closeEvent(QCloseEvent *event)
{
    SaveFormPos(positionName(), x(), y());
    // Context lines never outlive the tool that made them.
    if (FilterResult_Form)
        FilterResult_Form->RebuildResult();
    resize(width(), ExpandedHeight);
    event->accept();
}
