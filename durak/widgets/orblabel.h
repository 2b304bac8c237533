#pragma once
// A label that stands for an address (a mail address or a web page) and changes its font
// colour while the mouse is over it. Its user opens the address, through OpenAddres.

#include "tcolor.h"

#include <QLabel>
#include <QUrl>

#include <functional>

namespace durak {

class TOrbLabel : public QLabel {
public:
    explicit TOrbLabel(QWidget* parent = nullptr);
    explicit TOrbLabel(const QString& caption, QWidget* parent = nullptr);

    // Font colour while the mouse is over the label; set without repainting.
    TColor HotColor() const { return hotColor_; }
    virtual void SetHotColor(TColor Value);
    const QString& Addres() const { return addres_; }
    void SetAddres(const QString& Value) { addres_ = Value; }
    // The colour to return to when the mouse leaves.
    TColor NormalColor() const { return normalColor_; }
    bool Hot() const { return hot_; }

    // The font colour now shown. Set by a program while the mouse is away, it becomes the
    // normal colour; set while hot, it shows until the mouse leaves.
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor Value);

    // Raised when the left button is pressed and released over the label.
    std::function<void(TOrbLabel* Sender)> OnClick;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showColor(TColor color);

    TColor hotColor_ = clYellow;
    QString addres_;
    TColor fontColor_ = clWindowText;
    TColor normalColor_ = clWindowText;
    bool hot_ = false;
    bool pressed_ = false;
};

// The address as something the desktop may open: well-formed web pages (http, https; no
// user name or password, no blanks) and one mail address (mailto) with at most a subject and
// a body; anything else, a local file, a program among it, or mail fields that could attach
// a file or add addressees, gives an invalid address.
QUrl LinkUrl(const QString& Addres);

// A tooltip that shows `text` as it stands. Qt takes a tooltip that looks like markup as
// rich text; texts from a library or the champions file are escaped so that they never do.
QString PlainToolTip(const QString& text);

// Opens a web page or mail address with the desktop's handler; False when the address is
// not one of those or nothing could open it.
bool OpenAddres(const QString& Addres);

} // namespace durak
