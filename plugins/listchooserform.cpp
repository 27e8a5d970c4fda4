#include "plugins/listchooserform.h"

#include "engine/datadefs.h"
#include "routines/formplacement.h"
#include "plugins/dialogbuttonbar.h"
#include "plugins/pluginlistframe.h"
#include "plugins/pluginsetuphost.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TListChooserForm::TListChooserForm(TPluginListFrame *Frame, const QString &Caption, QString Placement, int FixedWidth,
                                   const QString &HelpTopic, QWidget *parent)
    : QDialog(parent), m_frame(Frame), m_placement(std::move(Placement))
{
    setWindowTitle(QStringLiteral("[%1] ").arg(GetInstanceNo()) + Caption);
    resize(FixedWidth > 0 ? FixedWidth : 550, 300);
    if (FixedWidth > 0)
        setFixedWidth(FixedWidth);
    m_frame->setParent(this);
    m_frame->InitList();
    m_frame->hide();
    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    Help_TB = new QToolButton(Bottom_Panel);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("Help"));
    const DialogButtonBar buttons = MakeDialogButtonBar(Help_TB, Bottom_Panel);
    OK_BitBtn = buttons.OK;
    Cancel_BitBtn = buttons.Cancel;
    buttons.Layout->setContentsMargins(4, 4, 8, 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame, 1);
    layout->addWidget(Bottom_Panel);
    connect(OK_BitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_TB, &QToolButton::clicked, this, [HelpTopic] { ShowPluginHelp(HelpTopic); });
}

void TListChooserForm::SetEditable(bool Value)
{
    m_editable = Value;
    m_frame->SetEditable(Value);
}

void TListChooserForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_placement.isEmpty()) {
        int top = 0, left = 0, width = 550, height = 300;
        RestoreFormBounds(m_placement, top, left, width, height);
        resize(minimumWidth() == maximumWidth() ? this->width() : width, height);
    }
    m_frame->show();
    toFrame();
    m_frame->ShowList();
    m_frame->Tree->expandAll();
    if (m_frame->Tree->currentItem())
        m_frame->Tree->scrollToItem(m_frame->Tree->currentItem(), QAbstractItemView::PositionAtCenter);
}

void TListChooserForm::done(int Result)
{
    if (m_frame->isVisible()) {
        m_frame->hide();
        m_frame->CloseList();
        fromFrame();
        if (!m_placement.isEmpty())
            SaveFormBounds(m_placement, 0, 0, width(), height());
    }
    QDialog::done(Result);
}

TEntryChooserForm::TEntryChooserForm(TEntryListFrame *Frame, const QString &Caption, QString Placement,
                                     int FixedWidth, const QString &HelpTopic, QWidget *parent)
    : TListChooserForm(Frame, Caption, std::move(Placement), FixedWidth, HelpTopic, parent), m_entryFrame(Frame)
{
}

std::optional<std::int32_t> TEntryChooserForm::Choose(std::optional<std::int32_t> Current)
{
    Selected = Current;
    SetEditable(false);
    exec();
    return Selected;
}

void TEntryChooserForm::toFrame()
{
    m_entryFrame->SelectedEntry = Selected;
}

void TEntryChooserForm::fromFrame()
{
    Selected = m_entryFrame->SelectedEntry;
}
