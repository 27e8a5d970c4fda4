#include "components/OwnMsgDlg.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kCustom = 4;
constexpr int kError = 1;

std::unique_ptr<TMsgDlg> makeDialog(const QString &text, const QString &c1, const QString &c2, const QString &c3,
                                    int focus = 0, int glyph = 0, int type = kCustom)
{
    auto dlg = std::make_unique<TMsgDlg>(type, "Corvana64", text, c1, c2, c3, focus, glyph, glyph, glyph);
    TMsgDlg *raw = dlg.get();
    dlg->form()->OnShow = [raw](QObject *sender) { raw->DialogShow(sender); };
    return dlg;
}

QStringList captionsOf(const TMsgDlg &dlg)
{
    QStringList captions;
    for (int k = 1; k <= 3; ++k)
        if (QPushButton *b = dlg.button(k))
            captions << b->text();
    return captions;
}

// Runs the dialog modally while `act` works on it from inside the loop.
int runModal(TMsgDlg &dlg, std::function<void(TMsgDlgForm *)> act)
{
    QTimer::singleShot(0, dlg.form(), [&dlg, act] { act(dlg.form()); });
    return dlg.form()->exec();
}

} // namespace

TEST(MsgDlg, ButtonCountFollowsTheTrimmedSecondAndThirdCaption)
{
    struct Case { QString c1, c2, c3; QStringList captions; };
    const Case cases[] = {
        {"OK", "", "", {"OK"}},
        {"Yes", "Cancel", "", {"Yes", "Cancel"}},
        {"Replace", "Add", "Cancel", {"Replace", "Add", "Cancel"}},
        {"OK", "", "Never", {"OK"}},
        {"OK", "   ", "Never", {"OK"}},
        {"Yes", "No", "  ", {"Yes", "No"}},
        {"", "", "", {""}},
    };
    for (const Case &c : cases) {
        const auto dlg = makeDialog("text", c.c1, c.c2, c.c3);
        EXPECT_EQ(captionsOf(*dlg), c.captions) << c.c1.toStdString() << "|" << c.c2.toStdString() << "|"
                                                << c.c3.toStdString();
        EXPECT_EQ(dlg->form()->findChildren<QPushButton *>().size(), c.captions.size());
    }
}

TEST(MsgDlg, ButtonsFormACentredRowOfFixedSize)
{
    const QString longText(300, QLatin1Char('W'));
    struct Case { QString text; int buttons; int expectedWidth; };
    const Case cases[] = {{"x", 1, 120}, {"x", 2, 220}, {"x", 3, 320}, {longText, 3, -1}, {longText, 2, -1}};
    for (const Case &c : cases) {
        const auto dlg = makeDialog(c.text, "A", c.buttons > 1 ? "B" : "", c.buttons > 2 ? "C" : "");
        const int width = dlg->form()->width();
        if (c.expectedWidth > 0) {
            EXPECT_EQ(width, c.expectedWidth);
        } else {
            EXPECT_GT(width, 320) << "a long text widens the form";
        }
        const int rowWidth = c.buttons * 80 + (c.buttons - 1) * 20;
        EXPECT_EQ(dlg->button(1)->x(), (width - rowWidth) / 2);
        for (int k = 1; k <= c.buttons; ++k) {
            QPushButton *b = dlg->button(k);
            EXPECT_EQ(b->size(), QSize(80, 25));
            EXPECT_EQ(b->y(), dlg->button(1)->y());
            if (k > 1) {
                EXPECT_EQ(b->x(), dlg->button(k - 1)->x() + 80 + 20);
            }
        }
        EXPECT_LE(dlg->button(c.buttons)->geometry().bottom(), dlg->form()->height());
    }
}

TEST(MsgDlg, FormLooksAsAsked)
{
    const auto dlg = makeDialog("<b>file</b> <img src=\"/etc/x.png\">", "OK", "", "", 0, 0, kError);
    TMsgDlgForm *form = dlg->form();
    EXPECT_EQ(form->windowTitle(), "Corvana64");
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto *message = form->findChild<QLabel *>("Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), "<b>file</b> <img src=\"/etc/x.png\">");
    EXPECT_NE(form->findChild<QLabel *>("Image"), nullptr);
    EXPECT_EQ(makeDialog("t", "OK", "", "")->form()->findChild<QLabel *>("Image"), nullptr);
}

TEST(MsgDlg, GlyphMinusOneAlwaysShowsTheImage)
{
    const auto always = makeDialog("t", "Replace", "Add", "Cancel", 0, msgdlg::GlyphAlways);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(always->button(k)->icon().isNull()) << "button " << k;
    const auto byStyle = makeDialog("t", "OK", "Cancel", "", 0, 0);
    const bool styleShows = byStyle->form()->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons);
    EXPECT_EQ(byStyle->button(1)->icon().isNull(), !styleShows);
}

TEST(MsgDlg, FocusGoesToTheNamedButtonOnly)
{
    for (int focus : {0, 1, 2, 3, 4}) {
        const auto dlg = makeDialog("t", "A", "B", "", focus);
        dlg->form()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg->form()));
        QWidget *focused = dlg->form()->focusWidget();
        if (focus == 1 || focus == 2) {
            EXPECT_EQ(focused, dlg->button(focus)) << "focus " << focus;
        } else {
            EXPECT_EQ(qobject_cast<QPushButton *>(focused), nullptr) << "focus " << focus;
        }
        dlg->form()->hide();
    }
}

TEST(MsgDlg, ClickedButtonGivesItsResult)
{
    struct Case { QString c2, c3; int click; int result; };
    const Case cases[] = {{"", "", 1, 1}, {"B", "", 1, 1}, {"B", "", 2, 2},
                          {"B", "C", 1, 1}, {"B", "C", 2, 2}, {"B", "C", 3, 7}};
    for (const Case &c : cases) {
        const auto dlg = makeDialog("t", "A", c.c2, c.c3);
        const int result = runModal(*dlg, [&](TMsgDlgForm *) { QTest::mouseClick(dlg->button(c.click), Qt::LeftButton); });
        EXPECT_EQ(result, c.result) << "button " << c.click << " of " << captionsOf(*dlg).size();
    }
}

TEST(MsgDlg, EscapeAndCloseBoxCountAsNo)
{
    const auto escaped = makeDialog("t", "Yes", "Cancel", "Other", 1);
    EXPECT_EQ(runModal(*escaped, [](TMsgDlgForm *form) { QTest::keyClick(form, Qt::Key_Escape); }), 2);
    const auto closed = makeDialog("t", "OK", "", "");
    EXPECT_EQ(runModal(*closed, [](TMsgDlgForm *form) { form->close(); }), 2);
}
