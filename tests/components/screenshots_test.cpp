// Renders each control in its main states offscreen and saves the pictures under the build
// folder, for a person to look at.
#include "components/CButton.h"
#include "components/LedLabel.h"

#include <QDir>
#include <QFont>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString screenshotDir()
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

// A light grey panel of controls laid out in a row.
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
    TMyColorButton *button(const QString &caption, const std::function<void(TMyColorButton &)> &setup = {})
    {
        auto *b = new TMyColorButton(&panel);
        b->move(next, 8);
        next += b->width() + 8;
        b->SetCaption(caption);
        if (setup)
            setup(*b);
        return b;
    }
    TLedLabel *led(const std::function<void(TLedLabel &)> &setup)
    {
        auto *l = new TLedLabel(&panel);
        l->setGeometry(next, 8, 16, 16);
        next += 24;
        setup(*l);
        return l;
    }
    void save(const QString &name)
    {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        const QImage image = panel.grab().toImage();
        const QString path = screenshotDir() + "/" + name + ".png";
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
    QWidget panel;
    int next = 8;
};

} // namespace

TEST(Screenshots, ColourButtonStates)
{
    Sheet sheet({8 + 6 * 83, 40});
    sheet.button("normal");
    TMyColorButton *hovered = sheet.button("hover", [](TMyColorButton &b) {
        b.ButtonAction()->SetacOn(true);
        b.ButtonAction()->SetacColor1(0x404040);
        b.ButtonAction()->SetacColor2(0xF0F0F0);
    });
    sheet.button("latched", [](TMyColorButton &b) {
        b.ButtonSub()->SetbpLock(true);
        b.ButtonSub()->SetbpDown(true);
    });
    sheet.button("border 3", [](TMyColorButton &b) {
        b.ButtonMain()->SetbmBorderLineWidth(3);
        b.ButtonMain()->SetbmBorderLineColor(0x0000FF);
    });
    sheet.button("slot", [](TMyColorButton &b) {
        b.resize(25, 16);
        b.SetCaption("01");
        QFont font = b.font();
        font.setBold(true);
        font.setPixelSize(9);
        b.setFont(font);
        b.ButtonMain()->SetbmBorderLineWidth(1);
        b.ButtonMain()->SetbmBorderLineColor(0x38DF00);
        b.ButtonMain()->SetbmBkgndColor(0x80FFFF);
    });
    sheet.button("disabled", [](TMyColorButton &b) { b.setEnabled(false); });
    sheet.save("colorbutton_states");
    QTest::mouseMove(hovered, QPoint(10, 10));
    EXPECT_TRUE(hovered->Hover());
    sheet.save("colorbutton_states_hovered");
}

TEST(Screenshots, ColourButtonShapes)
{
    Sheet sheet({8 + 6 * 83, 40});
    const auto shaped = [](TBevelShape shape, int width, bool fill) {
        return [=](TMyColorButton &b) {
            b.ButtonMain()->SetbmShape(shape);
            b.ButtonMain()->SetbmEdge(shape == bsRoundRect ? 12 : 6);
            b.ButtonSub()->SetbpWidth(width);
            b.ButtonSub()->SetbpFill(fill);
            b.ButtonMain()->SetbmBkgndColor(0xD8C8A0);
        };
    };
    sheet.button("rect 3", shaped(bsRect, 3, false));
    sheet.button("poly", shaped(bsPolyButton, 2, false));
    sheet.button("round", shaped(bsRound, 3, false));
    sheet.button("roundrect", shaped(bsRoundRect, 2, false));
    sheet.button("filled", shaped(bsRect, 5, true));
    sheet.button("poly fill", shaped(bsPolyButton, 4, true));
    sheet.save("colorbutton_shapes");
}

TEST(Screenshots, ColourButtonSideForms)
{
    Sheet sheet({8 + 6 * 83, 40});
    const auto ends = [](TColorButtonSideForm form, TColorButtonSideColor side, TColorButtonSideStyle style) {
        return [=](TMyColorButton &b) {
            b.ButtonMain()->SetbmShape(bsVariable);
            b.ButtonMain()->SetbmEdge(10);
            b.ButtonSub()->SetbpWidth(2);
            TButtonSub *sub = b.ButtonSub();
            sub->SetbpLeftForm(form);
            sub->SetbpRightForm(form);
            sub->SetbpLeftSide(side);
            sub->SetbpRightSide(side);
            sub->SetbpLeftStyle(style);
            sub->SetbpRightStyle(style);
        };
    };
    sheet.button("rect", ends(fdRect, fdClosed, fdConvex));
    sheet.button("tri vex", ends(fdTriangle, fdClosed, fdConvex));
    sheet.button("tri cave", ends(fdTriangle, fdClosed, fdConcave));
    sheet.button("diag vex", ends(fdDiagonal, fdClosed, fdConvex));
    sheet.button("diag cave", ends(fdDiagonal, fdClosed, fdConcave));
    sheet.button("open", ends(fdTriangle, fdOpen, fdConvex));
    sheet.save("colorbutton_sideforms");
}

TEST(Screenshots, LedStates)
{
    using namespace ledlabel;
    Sheet sheet({8 + 20 * 24, 32});
    for (const TColorLed colour : {lcdRed, lcdGreen, lcdYellow, lcdGray, lcdOrange, lcdBlue, lcdCustom})
        for (const bool on : {false, true})
            sheet.led([=](TLedLabel &l) {
                l.LedColor()->SetllColor(colour);
                l.SetLedOn(on);
            });
    sheet.led([](TLedLabel &l) {
        l.LedShape()->SetshShape(psEllipse);
        l.LedFill()->SetfpKind(fkGrad);
        l.LedFill()->SetfpStyle(gs3D);
        l.LedColor()->SetllColor(lcdGreen);
        l.SetLedOn(true);
    });
    sheet.led([](TLedLabel &l) {
        l.LedShape()->SetshShape(psRoundRect);
        l.LedFill()->SetfpKind(fkSym);
        l.LedFill()->SetfpStyle(gsHorizontal);
        l.LedColor()->SetllColor(lcdOrange);
        l.SetLedOn(true);
    });
    sheet.led([](TLedLabel &l) {
        l.LedBorder()->SetfpWidth(1);
        l.LedBevelOuter()->SetbpWidth(1);
        l.LedBevelInner()->SetbpWidth(1);
        l.LedColor()->SetllColor(lcdBlue);
        l.LedColor()->SetllBorder(2);
        l.SetLedOn(true);
    });
    sheet.led([](TLedLabel &l) {
        l.LedShape()->SetshShape(psEllipse);
        l.LedBorder()->SetfpWidth(2);
        l.LedColor()->SetllColor(lcdYellow);
        l.SetLedOn(true);
    });
    sheet.save("led_states");
}
