#include "BevCtrl.h"

TBevelControl::TBevelControl(QWidget *parent)
    : TOwnControl(parent)
    , m_action(std::make_unique<TAction>())
    , m_main(std::make_unique<TBevelMainCtrl>())
    , m_sub(std::make_unique<TBevelSubCtrl>())
    , m_caption(std::make_unique<TCaptionSubCtrl>())
    , m_click(std::make_unique<TBevelClick>())
{
}

TBevelControl::~TBevelControl() = default;
