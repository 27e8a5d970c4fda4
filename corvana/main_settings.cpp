// The main window's side of the settings dialog: the grids take the display settings.
#include "corvana/main.h"

#include "engine/mainsettings.h"
#include "filters/frm_fltresult.h"
#include "platform/colorref.h"
#include "platform/virtualgrid.h"

#include <QFontMetrics>

void TMain_Form::ApplyDisplaySettings()
{
    const QColor background = platform::toQColor(platform::ColorRef(IniSettings.MainBkgndColor));
    QPalette gridPalette = Main_Grid->palette();
    gridPalette.setColor(QPalette::Window, background);
    gridPalette.setColor(QPalette::Base, background);
    gridPalette.setColor(QPalette::WindowText, platform::toQColor(platform::ColorRef(IniSettings.MainFontColor)));
    Main_Grid->setPalette(gridPalette);
    Main_Grid->setAutoFillBackground(true);
    const QFont font(IniSettings.MainFontName, IniSettings.MainFontSize);
    Main_Grid->setFont(font);
    // The rows are measured with the font they are now drawn in.
    UpdateMainGridMetrics();
    if (FilterResult_Form) {
        QFont resultFont = FilterResult_Form->Filter_Grid->font();
        resultFont.setPointSize(IniSettings.MainFontSize);
        FilterResult_Form->Filter_Grid->setFont(resultFont);
        FilterResult_Form->Filter_Grid->setRowHeight(QFontMetrics(resultFont).height() + 2);
    }
    InvalidateMainGrid();
}
