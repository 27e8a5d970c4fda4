// Renders the byte views, labels, panels and frames offscreen in their main states and saves the
// pictures under the build folder, for a person to look at.
#include "components/BevelLabel.h"
#include "components/CFrames.h"
#include "components/CanvasPanelEx.h"
#include "components/HexGrid.h"
#include "components/fr_HexGrid.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

void save(QWidget &widget, const QString &name)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    ASSERT_TRUE(widget.grab().toImage().save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

// A light grey sheet that controls are put on in a row.
struct Sheet
{
    explicit Sheet(QSize size)
    {
        panel.resize(size);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
    }
    template <class Control>
    Control *add(QSize size, const std::function<void(Control &)> &setup)
    {
        auto *control = new Control(&panel);
        control->setGeometry(QRect(QPoint(next, 8), size));
        next += size.width() + 8;
        setup(*control);
        return control;
    }
    QWidget panel;
    int next = 8;
};

QByteArray sampleBytes()
{
    QByteArray bytes = "Corvana64 byte view: offsets, hex digits and the ASCII pane.";
    for (int i = 0; i < 40; ++i)
        bytes.append(char(i * 7));
    return bytes;
}

} // namespace

TEST(Screenshots, HexGridStates)
{
    THexGrid grid;
    grid.resize(560, 200);
    grid.SetStream(std::make_shared<MemoryByteSource>(sampleBytes()));
    grid.SetSelStart(10);
    grid.SetSelLength(14);
    grid.GoToOffset(40);
    grid.setFocus();
    save(grid, "hexgrid_hex_marked");
    grid.SetGridMode(gmDec);
    grid.SetBlockMarker(true);
    grid.SetBlockSize(4);
    grid.SetSelLength(0);
    save(grid, "hexgrid_dec_blocks");
}

TEST(Screenshots, HexGridFrameStates)
{
    THexGrid_Frame frame;
    frame.HexText = sampleBytes().toHex();
    frame.ShowValueRange = true;
    frame.MouseRange = true;
    frame.ShowAscii = true;
    frame.SetBytesPerRow(16);
    frame.Setup();
    frame.HandleCommand(hexgridnotify::CodeOffset, 1, 0, 0, 0, 0, 18);
    frame.HandleCommand(hexgridnotify::CodeRange, hexgridnotify::RangeYellowFlag, 0, 0, 6, 0, 0);
    save(frame, "hexgridframe_value_range");
    frame.ShowValueRange = false;
    QTest::mouseClick(frame.HexGrid()->viewport(), Qt::RightButton, {}, frame.HexGrid()->CellRect(3, 3).center());
    QTest::mouseClick(frame.HexGrid()->viewport(), Qt::RightButton, {}, frame.HexGrid()->CellRect(8, 4).center());
    QTest::mouseClick(frame.Dec_TB(), Qt::LeftButton);
    save(frame, "hexgridframe_dec_mouse_range");
}

TEST(Screenshots, BevelLabelStates)
{
    using namespace bevellabel;
    Sheet sheet({8 + 6 * 98, 56});
    const QSize size(90, 40);
    sheet.add<TBevelLabel>(size, [](TBevelLabel &l) {
        l.SetCaption("plain");
        l.LabelFill()->SetfpColor1(0xF0F0F0);
        l.LabelBevelOuter()->SetbpWidth(1);
        l.LabelBevelInner()->SetbpWidth(1);
    });
    sheet.add<TBevelLabel>(size, [](TBevelLabel &l) {
        l.SetCaption("gradient");
        l.LabelFill()->SetfpKind(fkGrad);
        l.LabelFill()->SetfpColor1(0x804000);
        l.LabelFill()->SetfpColor2(0xFFE0C0);
        l.LabelBorder()->SetfpWidth(1);
        l.CaptionProp()->cpShadow()->SetspShadow(true);
        l.CaptionProp()->cpShadow()->SetspColor(0xFFFFFF);
    });
    sheet.add<TBevelLabel>(size, [](TBevelLabel &l) {
        l.SetCaption("cushion");
        l.LabelShape()->SetshShape(psRoundRect);
        l.LabelShape()->SetshEdge(14);
        l.LabelFill()->SetfpKind(fkGrad);
        l.LabelFill()->SetfpStyle(gs3D);
        l.LabelFill()->SetfpColor1(0x006000);
        l.LabelFill()->SetfpColor2(0xA0FFA0);
    });
    sheet.add<TBevelLabel>(size, [](TBevelLabel &l) {
        l.SetCaption("ellipse");
        l.LabelShape()->SetshShape(psEllipse);
        l.LabelFill()->SetfpKind(fkSym);
        l.LabelFill()->SetfpStyle(gsHorizontal);
        l.LabelFill()->SetfpColor1(0x0000C0);
        l.LabelFill()->SetfpColor2(0x80FFFF);
    });
    sheet.add<TBevelLabel>(size, [](TBevelLabel &l) {
        l.SetCaption("frame 3D");
        l.LabelFill()->SetfpColor1(0xD0D0D0);
        l.Label3DFrame()->SetfrKind(fkSym);
        l.Label3DFrame()->SetfrWidth(8);
        l.Label3DFrame()->SetfrColor1(0x404040);
    });
    sheet.add<TBevelLabel>(size, [](TBevelLabel &l) {
        l.SetCaption("disabled");
        l.LabelFill()->SetfpColor1(0xD0D0D0);
        l.LabelBevelOuter()->SetbpWidth(1);
        l.setEnabled(false);
    });
    save(sheet.panel, "bevellabel_states");

    Sheet stacked({8 + 3 * 38, 120});
    for (TCaptionAlignment alignment : {caLeft, caCenter, caRight}) {
        stacked.add<TBevelLabel>({30, 104}, [&](TBevelLabel &l) {
            l.SetCaption(QString::fromUtf8("W\xC3\xA4i"));
            l.LabelFill()->SetfpColor1(0xF0F0F0);
            l.LabelBorder()->SetfpWidth(1);
            l.CaptionProp()->SetcpStyle(cdHorizontal);
            l.CaptionProp()->SetcpAlignment(alignment);
        });
    }
    save(stacked.panel, "bevellabel_stacked");
}

TEST(Screenshots, CanvasPanelStates)
{
    using namespace canvaspanelex;
    Sheet sheet({8 + 4 * 193, 56});
    const QSize size(185, 40);
    sheet.add<TCanvasPanelEx>(size, [](TCanvasPanelEx &p) { p.SetCaption("Corvana64 Player"); });
    sheet.add<TCanvasPanelEx>(size, [](TCanvasPanelEx &p) {
        p.SetCaption("cushion, round");
        p.Shape()->SetshShape(psRoundRect);
        p.Shape()->SetshEdgeX(20);
        p.Shape()->SetshEdgeY(12);
        p.Fill()->SetfpKind(fkGrad);
        p.Fill()->SetfpStyle(gs3D);
        p.Fill()->SetfpColor1(0x603000);
        p.Fill()->SetfpColor2(0xF0C090);
        p.CaptionProp()->SetcpVertAlign(cvMiddle);
        p.PanelMain()->SetbmBorderLineWidth(2);
    });
    sheet.add<TCanvasPanelEx>(size, [](TCanvasPanelEx &p) {
        p.SetCaption("picture");
        p.Shape()->SetshShape(psEllipse);
        p.Fill()->SetfpKind(fkGrad);
        p.Fill()->SetfpStyle(gsVertical);
        p.Fill()->SetfpColor1(0x00C0FF);
        p.Fill()->SetfpColor2(0xFFFFFF);
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int i = 0; i < 24; ++i) {
            picture.setPixelColor(i, i, Qt::red);
            picture.setPixelColor(23 - i, i, Qt::blue);
        }
        picture.setPixelColor(0, 23, Qt::white); // the bottom-left pixel names the transparent colour
        p.SetPicture(picture);
        p.ImageProp()->SetipImage(true);
        p.ImageProp()->SetipLeft(14);
        p.ImageProp()->SetipTop(8);
    });
    sheet.add<TCanvasPanelEx>(size, [](TCanvasPanelEx &p) {
        p.SetCaption("disabled");
        p.BevelProp()->SetbpWidth(2);
        p.setEnabled(false);
    });
    save(sheet.panel, "canvaspanel_states");
}

TEST(Screenshots, ColourFramesStates)
{
    Sheet sheet({8 + 4 * 193, 70});
    const QSize size(185, 54);
    sheet.add<TColorFrames>(size, [](TColorFrames &) {});
    sheet.add<TColorFrames>(size, [](TColorFrames &f) {
        f.BevelOuterSub()->SetbpColor1(0xFFFFFF);
        f.BevelOuterSub()->SetbpColor2(0x000000);
        f.BevelMain()->SetbmBkgndColor(0xFFFFFF);
    });
    sheet.add<TColorFrames>(size, [](TColorFrames &f) {
        f.BevelMain()->SetbmShape(bsPolyButton);
        f.BevelMain()->SetbmBorderLineWidth(2);
        f.BevelOuterSub()->SetbpWidth(6);
        f.BevelOuterSub()->SetbpFill(bfSymm);
        f.BevelDistanceSub()->SetbpWidth(4);
        f.BevelInnerSub()->SetbpWidth(4);
        f.BevelInnerSub()->SetbpFill(bfUnsymm);
        f.BevelInnerSub()->SetbpColor1(0x804000);
    });
    TColorFrames *hover = sheet.add<TColorFrames>(size, [](TColorFrames &f) {
        f.BevelMain()->SetbmShape(bsRoundRect);
        f.BevelMain()->SetbmEdge(20);
        f.BevelOuterSub()->SetbpWidth(8);
        f.BevelOuterAction()->SetacOn(true);
        f.BevelOuterAction()->SetacColor1(0x000080);
        f.BevelOuterAction()->SetacColor2(0x80C0FF);
    });
    save(sheet.panel, "colorframes_states");
    QCursor::setPos(hover->mapToGlobal(QPoint(90, 27)));
    QTest::mouseMove(hover, QPoint(90, 27));
    EXPECT_TRUE(hover->HoverActive());
    save(sheet.panel, "colorframes_hovered");
}
