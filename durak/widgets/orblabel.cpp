#include "orblabel.h"

#include "pixels.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QTextDocument>

namespace durak {

TOrbLabel::TOrbLabel(QWidget* parent) : QLabel(parent) {
    // The caption is shown as it stands; the address opens only through OpenAddres.
    setTextFormat(Qt::PlainText);
    setOpenExternalLinks(false);
    showColor(fontColor_);
}

TOrbLabel::TOrbLabel(const QString& caption, QWidget* parent) : TOrbLabel(parent) {
    setText(caption);
}

void TOrbLabel::SetHotColor(TColor Value) {
    hotColor_ = Value;
}

void TOrbLabel::SetFontColor(TColor Value) {
    // The hot colour is never remembered: only a colour set while not hot is the normal one.
    if (!hot_) normalColor_ = Value;
    showColor(Value);
}

void TOrbLabel::showColor(TColor color) {
    fontColor_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(pal);
}

void TOrbLabel::enterEvent(QEnterEvent* event) {
    hot_ = true;
    showColor(hotColor_);
    QLabel::enterEvent(event);
}

void TOrbLabel::leaveEvent(QEvent* event) {
    showColor(normalColor_);
    hot_ = false;
    QLabel::leaveEvent(event);
}

void TOrbLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // The press is taken, so that the release comes here as well.
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
    }
}

void TOrbLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click && OnClick) OnClick(this);
}

QUrl LinkUrl(const QString& Addres) {
    const QUrl url(Addres.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty()) return {};
        return url;
    }
    if (scheme == QLatin1String("mailto")) {
        if (!url.path().contains(QLatin1Char('@'))) return {};
        return url;
    }
    return {};
}

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

bool OpenAddres(const QString& Addres) {
    const QUrl url = LinkUrl(Addres);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace durak
