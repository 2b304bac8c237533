#include "orblabel.h"
#include "panelhelp.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTextDocument>

namespace durak {
namespace {

using test::PaintCounter;

class OrbLabelTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
    static void Enter(QWidget& w) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&w, &enter);
    }
    static void Leave(QWidget& w) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&w, &leave);
    }
    static QColor Shown(const QLabel& label) { return label.palette().color(QPalette::WindowText); }
};

TEST_F(OrbLabelTest, NewLabelDefaults) {
    TOrbLabel label("Mail");
    EXPECT_EQ(label.HotColor(), clYellow);
    EXPECT_TRUE(label.Addres().isEmpty());
    EXPECT_FALSE(label.Hot());
    EXPECT_EQ(label.NormalColor(), label.FontColor());
}

TEST_F(OrbLabelTest, MouseOverShowsTheHotColourAndLeavingRestoresTheNormalOne) {
    TOrbLabel label("Mail");
    label.SetFontColor(clYellow);
    label.SetHotColor(clLime);
    Enter(label);
    EXPECT_TRUE(label.Hot());
    EXPECT_EQ(Shown(label), QColor(0, 255, 0));
    Leave(label);
    EXPECT_FALSE(label.Hot());
    EXPECT_EQ(Shown(label), QColor(255, 255, 0));
    EXPECT_EQ(label.NormalColor(), clYellow);
}

TEST_F(OrbLabelTest, ColourSetWhileHotIsShownButNotRemembered) {
    TOrbLabel label("Home page");
    label.SetFontColor(clAqua);
    Enter(label);
    label.SetFontColor(clRed);
    EXPECT_EQ(Shown(label), QColor(255, 0, 0));
    EXPECT_EQ(label.NormalColor(), clAqua);
    Leave(label);
    EXPECT_EQ(Shown(label), QColor(0, 255, 255));

    // Set while the mouse is away, a colour becomes the normal one.
    label.SetFontColor(clNavy);
    Enter(label);
    Leave(label);
    EXPECT_EQ(Shown(label), QColor(0, 0, 128));
}

TEST_F(OrbLabelTest, HotColourIsStoredWithoutRepainting) {
    TOrbLabel label("Mail");
    PaintCounter paints(&label);
    label.SetHotColor(clFuchsia);
    EXPECT_EQ(label.HotColor(), clFuchsia);
    EXPECT_EQ(paints.settle(), 0);
    label.SetAddres("mailto:someone@example.org");
    EXPECT_EQ(label.Addres(), "mailto:someone@example.org");
}

TEST_F(OrbLabelTest, ClickIsALeftPressAndReleaseOverTheLabel) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPointF release;
        int clicks;
    };
    const Case cases[] = {
        {"left inside", Qt::LeftButton, {5, 5}, 1},
        {"released outside", Qt::LeftButton, {500, 5}, 0},
        {"right button", Qt::RightButton, {5, 5}, 0},
    };
    for (const auto& c : cases) {
        TOrbLabel label("Mail");
        label.resize(60, 20);
        int clicks = 0;
        label.OnClick = [&](TOrbLabel* sender) {
            EXPECT_EQ(sender, &label);
            ++clicks;
        };
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), c.button,
                          c.button, Qt::NoModifier);
        QApplication::sendEvent(&label, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, c.release, c.release, c.button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST(LinkUrl, OnlyWebPagesAndMailAddressesMayBeOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/durak/", true},
        {"https://example.org/a?b=c#d", true},
        {"HTTP://EXAMPLE.ORG", true},
        {"mailto:durak@example.org", true},
        {" mailto:durak@example.org ", true},
        {"", false},
        {"example.org", false},
        {"durak@example.org", false},
        {"http://", false},
        {"mailto:", false},
        {"mailto:nobody", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"smb://host/share", false},
        {"http://example.org/ ; rm -rf ~", false},
        {"x-scheme-handler:anything", false},
        // Mail: one address, at most a subject and a body.
        {"mailto:a@b.c?subject=Durak", true},
        {"mailto:a@b.c?subject=Hi%20there&body=Line%0Aone", true},
        {"mailto:a@b.c?SUBJECT=x", true},
        {"mailto:a@b.c?", true},
        {"mailto:a@b.c?body=x%26attach%3D%2Fetc%2Fshadow", true}, // a text, not a field
        {"mailto:%61@b.c", true},
        {"mailto:a@b.c?attach=/etc/shadow", false},
        {"mailto:a@b.c?Attach=/etc/shadow", false},
        {"mailto:a@b.c?%61ttach=/etc/shadow", false},
        {"mailto:a@b.c?subject=x&attach=/etc/shadow", false},
        {"mailto:a@b.c?attachment=file:///etc/shadow", false},
        {"mailto:a@b.c?cc=c@d.e", false},
        {"mailto:a@b.c?bcc=c@d.e", false},
        {"mailto:a@b.c?to=c@d.e", false},
        {"mailto:a@b.c?subject=a&subject=b", false},
        {"mailto:a@b.c%3Fattach=/etc/shadow", false},
        {"mailto:a@b.c%3fattach%3d%2fetc%2fshadow", false},
        {"mailto:a@b.c,c@d.e", false},
        {"mailto:a@b.c%2Cc@d.e", false},
        {"mailto:a@b.c#attach=/etc/shadow", false},
        {"mailto:?to=a@b.c", false},
        {"mailto:a b@c.d", false},
        {"mailto:a@b", false},
        // Web: well-formed only.
        {"http://user:secret@example.org/", false},
        {"http://user@example.org/", false},
        {"https://:@example.org/", false},
        {"http://example.org@evil.example/", false},
        {"http://example.org/a b", false},
        {"http://exa mple.org/", false},
        {"http://example.org/\tx", false},
        {"http://example.org/\nx", false},
        {"http://example.org/a%20b", true},
        {"https://example.org:8443/path?q=1", true},
        {"http:example.org", false},
        {"http:///etc/passwd", false},
        {"http://-bad-.org/", false},
        {"http://exa_mple.org/", false},
    };
    for (auto [address, allowed] : cases) {
        EXPECT_EQ(LinkUrl(address).isValid(), allowed) << address;
        if (!allowed) {
            EXPECT_FALSE(OpenAddres(address)) << address;
        }
    }
}

// What is handed to the desktop is built again from the checked parts: texts stay texts.
TEST(LinkUrl, AMailLinkIsOpenedAsCheckedWithItsTextsEncoded) {
    EXPECT_EQ(
        LinkUrl("mailto:a@b.c?body=x%26attach%3D%2Fetc%2Fshadow").toString(QUrl::FullyEncoded),
        "mailto:a@b.c?body=x%26attach%3D%2Fetc%2Fshadow");
    EXPECT_EQ(LinkUrl("MAILTO:%61@b.c?Subject=a b").toString(QUrl::FullyEncoded),
              "mailto:a@b.c?subject=a%20b");
    EXPECT_EQ(LinkUrl("mailto:a@b.c?").toString(QUrl::FullyEncoded), "mailto:a@b.c");
}

TEST(PlainToolTip, ATextShowsAsItStandsWhateverMarkupItHolds) {
    const char* const texts[] = {
        "Mail",
        "a < b & c > d",
        "<b>bold</b>",
        "<a href='file:///etc/shadow'>open</a>",
        "<img src=\"/etc/passwd\">",
        "<qt>x</qt>",
        "  two  spaces  ",
    };
    for (const char* raw : texts) {
        const QString text = QString::fromUtf8(raw);
        const QString tip = PlainToolTip(text);
        // A tooltip label decides as Qt does: markup it finds is rendered.
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        EXPECT_EQ(shown.toPlainText(), text) << raw;
        if (!Qt::mightBeRichText(text)) {
            EXPECT_EQ(tip, text) << raw;
        }
    }
}

} // namespace
} // namespace durak
