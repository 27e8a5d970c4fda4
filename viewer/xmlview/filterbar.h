#pragma once
// The filter bar of the XML result view: "*" removes every filter, "R" filters within the
// result, "01" to "10" switch the ten filters. A button's border colour is its state.
#include "filterentry.h"
#include "platform/colorref.h"

#include <QFrame>

#include <array>

namespace pagelyn {
class TColorButton;
}

namespace xmlview {

class TFilterBar : public QFrame
{
    Q_OBJECT

public:
    // COLORREF values of the states.
    static constexpr platform::ColorRef Lime = 0x00FF00;
    static constexpr platform::ColorRef Red = 0x0000FF;
    static constexpr platform::ColorRef Gray = 0x808080;
    static constexpr platform::ColorRef ResultOffBackground = 0xE8EAEE;
    static constexpr int ShownHeight = 24;

    explicit TFilterBar(QWidget *parent = nullptr);

    pagelyn::TColorButton *All_CoBu() const { return m_all; }
    pagelyn::TColorButton *Filter_CoBu() const { return m_result; }
    pagelyn::TColorButton *FilterCoBu(int n) const { return m_filters[std::size_t(n)]; }

    // Colours and hints from the filters' state.
    void ShowState(const TFilterEntries &filters, bool filterWithinResult);
    // 24 pixels with a raised frame, or a 1-pixel line.
    void ShowFilterBar();
    void HideFilterBar();
    bool IsShown() const { return m_shown; }

signals:
    void allClicked();
    void resultClicked();
    void filterClicked(int n);
    void filterRightClicked(int n);

private:
    pagelyn::TColorButton *addButton(const QString &name, const QString &caption, const QString &hint);

    pagelyn::TColorButton *m_all;
    pagelyn::TColorButton *m_result;
    std::array<pagelyn::TColorButton *, FilterCount> m_filters{};
    bool m_shown = true;
};

} // namespace xmlview
