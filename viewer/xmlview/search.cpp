#include "search.h"

#include "searchhistory.h"
#include "xmlviewhelp.h"
#include "xmlviewsearch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xmlview {
namespace {

constexpr int fixedItems = SearchSettings::FirstExtraItem;

QListWidgetItem *addColumnItem(QListWidget *list, const QString &caption, bool ticked)
{
    auto *item = new QListWidgetItem(caption, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

TSearch_Form::TSearch_Form() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Search_Form"));
    setWindowTitle(QStringLiteral("Search"));
    setFixedSize(380, 290);
    auto *layout = new QVBoxLayout(this);

    Search_ComboBox = new QComboBox(this);
    Search_ComboBox->setObjectName(QStringLiteral("Search_ComboBox"));
    Search_ComboBox->setEditable(true);
    Search_ComboBox->setInsertPolicy(QComboBox::NoInsert);
    // The history opens below the text while it is typed.
    Search_ComboBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    Search_ComboBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    layout->addWidget(Search_ComboBox);

    auto *options = new QHBoxLayout;
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto *directionLayout = new QVBoxLayout(direction);
    Fore_RB = new QRadioButton(QStringLiteral("Forward"), direction);
    Fore_RB->setObjectName(QStringLiteral("Fore_RB"));
    Fore_RB->setChecked(true);
    Back_RB = new QRadioButton(QStringLiteral("Backward"), direction);
    Back_RB->setObjectName(QStringLiteral("Back_RB"));
    directionLayout->addWidget(Fore_RB);
    directionLayout->addWidget(Back_RB);
    directionLayout->addStretch();
    options->addWidget(direction);

    auto *marking = new QGroupBox(QStringLiteral("Options"), this);
    auto *markingLayout = new QVBoxLayout(marking);
    Mark_CB = new QCheckBox(QStringLiteral("Mark Result"), marking);
    Mark_CB->setObjectName(QStringLiteral("Mark_CB"));
    ClearMark_CB = new QCheckBox(QStringLiteral("Clear before"), marking);
    ClearMark_CB->setObjectName(QStringLiteral("ClearMark_CB"));
    ClearMark_CB->setChecked(true);
    SubStr_CB = new QCheckBox(QStringLiteral("Longname"), marking);
    SubStr_CB->setObjectName(QStringLiteral("SubStr_CB"));
    markingLayout->addWidget(Mark_CB);
    markingLayout->addWidget(ClearMark_CB);
    markingLayout->addWidget(SubStr_CB);
    options->addWidget(marking);
    layout->addLayout(options);

    layout->addWidget(new QLabel(QStringLiteral("Search in:"), this));
    Search_CLB = new QListWidget(this);
    Search_CLB->setObjectName(QStringLiteral("Search_CLB"));
    for (const char *caption : {"Parameter", "Value", "Description"})
        addColumnItem(Search_CLB, QLatin1String(caption), true);
    layout->addWidget(Search_CLB, 1);

    auto *buttons = new QHBoxLayout;
    Next_BitBtn = new QPushButton(QStringLiteral("Find Next"), this);
    Next_BitBtn->setObjectName(QStringLiteral("Next_BitBtn"));
    Next_BitBtn->setDefault(true);
    Longname_BitBtn = new QPushButton(QStringLiteral("Get Longname"), this);
    Longname_BitBtn->setObjectName(QStringLiteral("Longname_BitBtn"));
    Longname_BitBtn->setEnabled(false);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    buttons->addWidget(Next_BitBtn);
    buttons->addWidget(Longname_BitBtn);
    buttons->addStretch();
    buttons->addWidget(Cancel_BitBtn);
    layout->addLayout(buttons);

    connect(Next_BitBtn, &QPushButton::clicked, this, &TSearch_Form::Next_BitBtnClick);
    connect(Longname_BitBtn, &QPushButton::clicked, this, &TSearch_Form::Longname_BitBtnClick);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(Mark_CB, &QCheckBox::toggled, this, &TSearch_Form::markOptionChanged);
    connect(SubStr_CB, &QCheckBox::toggled, this, &TSearch_Form::markOptionChanged);
    connect(ClearMark_CB, &QCheckBox::toggled, this, [this] { m_newSearch = true; });
    connect(Search_CLB, &QListWidget::itemChanged, this, &TSearch_Form::columnTicked);
    connect(Search_ComboBox, &QComboBox::editTextChanged, this, &TSearch_Form::searchTextChanged);
    // Enter in the text runs the step as the default button would in a dialog.
    connect(Search_ComboBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (Next_BitBtn->isEnabled())
            Next_BitBtn->click();
    });
    markOptionChanged();
    m_newSearch = false;
    updateFindNext();
}

void TSearch_Form::setLongNamePicker(LongNamePicker picker)
{
    m_pickLongName = std::move(picker);
    Longname_BitBtn->setEnabled(bool(m_pickLongName));
}

SearchSettings TSearch_Form::settings() const
{
    SearchSettings settings;
    settings.text = Search_ComboBox->currentText();
    settings.forward = Fore_RB->isChecked();
    settings.markResult = Mark_CB->isChecked();
    settings.clearBefore = ClearMark_CB->isChecked();
    settings.longname = SubStr_CB->isChecked();
    settings.columns.clear();
    for (int i = 0; i < Search_CLB->count(); ++i)
        settings.columns.push_back(Search_CLB->item(i)->checkState() == Qt::Checked);
    return settings;
}

void TSearch_Form::setExtraColumns(const QStringList &captions)
{
    const QSignalBlocker quiet(Search_CLB);
    while (Search_CLB->count() > fixedItems)
        delete Search_CLB->takeItem(Search_CLB->count() - 1);
    for (const QString &caption : captions)
        addColumnItem(Search_CLB, caption, false);
}

void TSearch_Form::showEvent(QShowEvent *event)
{
    if (m_view) {
        setWindowTitle(QStringLiteral("Search - Result (1)"));
        m_view->searchWindowShown();
        m_newSearch = true;
    }
    ClearMark_CB->setEnabled(Mark_CB->isChecked());
    loadHistory();
    updateFindNext();
    Search_ComboBox->setFocus();
    QWidget::showEvent(event);
}

void TSearch_Form::loadHistory()
{
    const std::optional<QStringList> stored = LoadSearchHistory();
    if (!stored)
        return;
    m_history = *stored;
    const QString text = Search_ComboBox->currentText();
    const QSignalBlocker quiet(Search_ComboBox);
    Search_ComboBox->clear();
    Search_ComboBox->addItems(m_history);
    Search_ComboBox->setEditText(text);
}

void TSearch_Form::closeEvent(QCloseEvent *event)
{
    m_history = WithSearchText(m_history, Search_ComboBox->currentText());
    SaveSearchHistory(m_history);
    const QString text = Search_ComboBox->currentText();
    const QSignalBlocker quiet(Search_ComboBox);
    Search_ComboBox->clear();
    Search_ComboBox->addItems(m_history);
    Search_ComboBox->setEditText(text);
    QWidget::closeEvent(event);
}

void TSearch_Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowXmlViewHelp(helpContext, this);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSearch_Form::Next_BitBtnClick()
{
    Next_BitBtn->setEnabled(false);
    if (!m_view)
        return;
    if (m_newSearch && !Search_ComboBox->currentText().isEmpty()) {
        m_newSearch = false;
        m_view->MarkAllMatches();
    }
    m_view->FindNext();
    m_view->UpdateViewCounts();
}

void TSearch_Form::Longname_BitBtnClick()
{
    if (!m_pickLongName)
        return;
    // The picker opens modally for the view; this window must not stand over it meanwhile.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    const std::optional<QString> name = m_pickLongName(this);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    if (name && !name->isEmpty())
        Search_ComboBox->setEditText(*name);
    updateFindNext();
}

void TSearch_Form::markOptionChanged()
{
    ClearMark_CB->setEnabled(Mark_CB->isChecked());
    m_newSearch = Mark_CB->isChecked();
}

void TSearch_Form::columnTicked()
{
    m_newSearch = true;
    updateFindNext();
}

// A new text is a new search: its matches are marked before its first step.
void TSearch_Form::searchTextChanged(const QString &text)
{
    m_newSearch = Mark_CB->isChecked();
    Search_ComboBox->setToolTip(text);
    updateFindNext();
}

// A step needs a text and a column to compare it with.
void TSearch_Form::updateFindNext()
{
    bool anyTicked = false;
    for (int i = 0; i < Search_CLB->count() && !anyTicked; ++i)
        anyTicked = Search_CLB->item(i)->checkState() == Qt::Checked;
    Next_BitBtn->setEnabled(anyTicked && !Search_ComboBox->currentText().isEmpty());
}

} // namespace xmlview
