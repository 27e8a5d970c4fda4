#pragma once
// The XML view's "Search" window: a search text with the history of the latest ten, direction,
// marking options and the columns to compare. It stays on top beside the view, which reads its
// settings at every step and does the searching itself.
#include "searchmatcher.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace xmlview {

class XmlViewSearch;

class TSearch_Form : public QWidget
{
    Q_OBJECT

public:
    static constexpr int helpContext = 1023;
    // The long-name picker: opened modally over the window, the chosen name or nothing.
    using LongNamePicker = std::function<std::optional<QString>(QWidget *over)>;

    TSearch_Form();

    // The view's search side, set before the view shows the window; without it the window's
    // requests do nothing.
    void setOwningView(XmlViewSearch *view) { m_view = view; }
    XmlViewSearch *owningView() const { return m_view; }
    // Without a picker "Get Longname" stays disabled.
    void setLongNamePicker(LongNamePicker picker);

    // What the view reads at every step.
    SearchSettings settings() const;
    // The column list's items after the three fixed ones: one per extra column, unticked.
    void setExtraColumns(const QStringList &captions);
    bool isNewSearch() const { return m_newSearch; }
    const QStringList &history() const { return m_history; }

    QComboBox *Search_ComboBox = nullptr;
    QRadioButton *Fore_RB = nullptr;
    QRadioButton *Back_RB = nullptr;
    QCheckBox *Mark_CB = nullptr;
    QCheckBox *ClearMark_CB = nullptr;
    QListWidget *Search_CLB = nullptr;
    QCheckBox *SubStr_CB = nullptr;
    QPushButton *Next_BitBtn = nullptr;
    QPushButton *Cancel_BitBtn = nullptr;
    QPushButton *Longname_BitBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Next_BitBtnClick();
    void Longname_BitBtnClick();
    void markOptionChanged();
    void columnTicked();
    void searchTextChanged(const QString &text);
    void updateFindNext();
    void loadHistory();

    QPointer<XmlViewSearch> m_view;
    LongNamePicker m_pickLongName;
    QStringList m_history;
    bool m_newSearch = false;
};

} // namespace xmlview
