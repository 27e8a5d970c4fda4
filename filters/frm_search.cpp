#include "filters/frm_search.h"

#include "engine/clTextList.h"
#include "sharedforms/instancecaption.h"
#include "engine/logloader.h"
#include "routines/appfolders.h"
#include "routines/formplacement.h"
#include "filters/filterhost.h"
#include "filters/frm_fltresult.h"
#include "filters/textsearch.h"
#include "platform/virtualgrid.h"
#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextStream>
#include <QLineEdit>
#include <QToolButton>

QPointer<TFltSearch_Form> FltSearch_Form;

TFltSearch_Form::TFltSearch_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FltSearch_Form"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
    setFixedSize(496, 143);

    Search_ComboBox = new QComboBox(this);
    Search_ComboBox->setObjectName(QStringLiteral("Search_ComboBox"));
    Search_ComboBox->setEditable(true);
    Search_ComboBox->setInsertPolicy(QComboBox::NoInsert);
    Search_ComboBox->setGeometry(8, 16, 481, 24);
    Fwd_RB = new QRadioButton(QStringLiteral("forward"), this);
    Fwd_RB->setObjectName(QStringLiteral("Fwd_RB"));
    Fwd_RB->setGeometry(8, 52, 100, 20);
    Fwd_RB->setChecked(true);
    Bkwd_RB = new QRadioButton(QStringLiteral("backward"), this);
    Bkwd_RB->setObjectName(QStringLiteral("Bkwd_RB"));
    Bkwd_RB->setGeometry(8, 76, 100, 20);
    Case_CB = new QCheckBox(QStringLiteral("case sensitive"), this);
    Case_CB->setObjectName(QStringLiteral("Case_CB"));
    Case_CB->setGeometry(140, 52, 160, 20);

    Bottom_Panel = new QLabel(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    static_cast<QLabel *>(Bottom_Panel)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bottom_Panel->setGeometry(0, height() - 37, width(), 37);
    Bottom_Panel->installEventFilter(this);
    BitBtn1 = new QPushButton(QStringLiteral("?"), Bottom_Panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(2, 2, 32, 32);
    BitBtn1->setAutoDefault(false);
    Search_Button = new QPushButton(QStringLiteral("Search"), Bottom_Panel);
    Search_Button->setObjectName(QStringLiteral("Search_Button"));
    Search_Button->setDefault(true);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), Bottom_Panel);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    Cancel_Button->setAutoDefault(false);
    layoutButtons();

    connect(Search_Button, &QPushButton::clicked, this, &TFltSearch_Form::SearchGrid);
    // Enter in the text runs the default button.
    connect(Search_ComboBox->lineEdit(), &QLineEdit::returnPressed, this, &TFltSearch_Form::SearchGrid);
    connect(Cancel_Button, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.6.12 Search"));
    });
    setWindowTitle(InstanceCaption(QStringLiteral("Search")));
}

void TFltSearch_Form::layoutButtons()
{
    const int w = Bottom_Panel->width();
    Cancel_Button->setGeometry(w - 75 - 8, 6, 75, 25);
    Search_Button->setGeometry(Cancel_Button->x() - 75 - 4, 6, 75, 25);
}

bool TFltSearch_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Bottom_Panel && event->type() == QEvent::Resize)
        layoutButtons();
    return QWidget::eventFilter(watched, event);
}

QString TFltSearch_Form::HistoryFileName()
{
    return GetAppDataDir() + QStringLiteral("search.txt");
}

QString TFltSearch_Form::positionName() const
{
    return QStringLiteral("tessaly_search_") + QString::number(GetInstanceNo());
}

void TFltSearch_Form::loadHistory()
{
    m_history.clear();
    QByteArray content = platform::readOwnFile(HistoryFileName()).content;
    QTextStream in(&content, QIODevice::ReadOnly | QIODevice::Text);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        m_history.append(line);
    }
}

void TFltSearch_Form::saveHistory() const
{
    // Several instances share the file; writing a whole new file and renaming it over the old
    // one means a reader never sees half of one.
    QByteArray lines;
    for (const QString &text : m_history)
        lines += text.toUtf8() + '\n';
    platform::replaceFileContents(HistoryFileName(), lines);
}

void TFltSearch_Form::ShowSearchWindow(platform::VirtualGrid *Grid, const TStringObjectArray &Records,
                                       const TCardinalArray *List, bool MainPanel)
{
    m_grid = Grid;
    m_records = &Records;
    m_list = MainPanel ? nullptr : List;
    m_mainPanel = MainPanel;
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana64 - Search :: ")
                                   + (MainPanel ? QStringLiteral("Main-Panel") : QStringLiteral("Filter-Panel"))));
    if (isVisible()) {
        raise();
        return;
    }
    show();
}

void TFltSearch_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        int left = screen->geometry().width() / 2 - width() / 2;
        int top = screen->geometry().height() / 2 - height() / 2;
        RestoreFormPos(positionName(), left, top);
        move(left, top);
    }
    loadHistory();
    Search_ComboBox->clear();
    Search_ComboBox->addItems(m_history);
    Search_ComboBox->setCurrentText(QString());
    Search_ComboBox->setFocus();
}

void TFltSearch_Form::closeEvent(QCloseEvent *event)
{
    if (isMinimized()) {
        showNormal();
        event->ignore();
        return;
    }
    saveHistory();
    SaveFormPos(positionName(), x(), y());
    if (m_host)
        m_host->SetFindButtonDown(false);
    if (FilterResult_Form)
        FilterResult_Form->FltSerarch_TB->setChecked(false);
    event->accept();
}

void TFltSearch_Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        SearchGrid();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFltSearch_Form::Find_TBClick(bool Down)
{
    if (!TextList) {
        if (m_host)
            m_host->SetFindButtonDown(false);
        return;
    }
    if (Down) {
        platform::VirtualGrid *mainGrid = m_host ? m_host->MainGrid() : nullptr;
        // Nothing to search opens no window, so the button does not stay down.
        if (TextList->Count() < 1 || LineRecords.empty() || !mainGrid) {
            m_host->SetFindButtonDown(false);
            return;
        }
        ShowSearchWindow(mainGrid, LineRecords, nullptr, true);
        if (FilterResult_Form)
            FilterResult_Form->FltSerarch_TB->setChecked(false);
        return;
    }
    if (isMinimized()) {
        showNormal();
        if (m_host)
            m_host->SetFindButtonDown(true);
    } else {
        close();
    }
}

void TFltSearch_Form::SearchGrid()
{
    m_position = -1;
    const QString text = Search_ComboBox->currentText();
    if (text.isEmpty() || !m_grid || !m_records || !TextList)
        return;
    if (filters::AddToSearchHistory(m_history, text))
        saveHistory();

    filters::TextSearchRequest request;
    request.Text = text;
    request.CaseSensitive = Case_CB->isChecked();
    request.Forward = Fwd_RB->isChecked();
    request.CurrentRow = m_grid->currentRow();
    request.RowCount = m_grid->rowCount();
    filters::TextSearchOutcome outcome;
    {
        TWaitFormLevel wait(1, m_host ? m_host->HostWindow() : nullptr);
        outcome = filters::SearchGridRows(*TextList, *m_records, m_list, request);
    }
    if (!outcome.Scanned)
        return;
    m_position = request.Forward ? request.CurrentRow + 1 : request.CurrentRow - 1;
    if (outcome.Row) {
        m_position = *outcome.Row;
        if (FilterResult_Form && m_grid == FilterResult_Form->Filter_Grid) {
            FilterResult_Form->SelectRow(int(*outcome.Row));
        } else {
            m_grid->setCurrentRow(int(*outcome.Row));
            if (m_host)
                m_host->CenterGridRow(m_grid);
        }
    } else {
        MsgDialog(2, QStringLiteral("Corvana64"),
                  request.Forward ? QStringLiteral(">>> end of data reached <<<")
                                  : QStringLiteral(">>> begin of data reached <<<"),
                  QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
    }
    activateWindow();
    Search_ComboBox->setFocus();
}
