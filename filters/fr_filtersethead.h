#pragma once
// The column header above the five slot rows of a page of the filter configuration dialog.
#include <QFrame>

class QLabel;

// Where the columns of a slot row stand, in pixels from the row's left edge; the header puts its
// captions over the same places.
namespace filterrow {
constexpr int Width = 540;
constexpr int Height = 48;
constexpr int EnableLeft = 12, EditLeft = 36, EditWidth = 300, NotLeft = 346, CaseLeft = 374;
constexpr int BkgndLeft = 402, FontLeft = 448, PickerWidth = 42, AddLeft = 496, AddWidth = 32;
} // namespace filterrow

class THeader_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit THeader_Frame(QWidget *parent = nullptr);

    QFrame *Header_Panel;

    // The frame takes the size of its panel: first the height, then the width.
    void FitToPanel();
};
