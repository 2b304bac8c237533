#include "orblabel.h"

#include "pixels.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QRegularExpression>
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

namespace {

// One mail address and nothing more: letters, digits and ". _ + -" before the "@", a host
// name of dotted labels after it. No second address, no query or header can hide in it.
bool IsMailAddress(const QString& text) {
    static const QRegularExpression address(
        QStringLiteral("^[A-Za-z0-9._+-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return address.match(text).hasMatch();
}

// A mail link with one address and at most a subject and a body. Other fields (attach, cc,
// bcc, to and the rest) could make a mail client attach a local file or write to others, so
// any of them, in any spelling or encoding, refuses the link. What is opened is built again
// from the checked parts, every mark in the texts encoded.
QUrl MailUrl(const QString& text) {
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    const QString rawAddress = question < 0 ? text : text.left(question);
    if (text.contains(QLatin1Char('#'))) return {};
    const QString address = QUrl::fromPercentEncoding(rawAddress.toUtf8());
    if (!IsMailAddress(address)) return {};
    QByteArray encoded = "mailto:" + address.toLatin1();
    if (question >= 0) {
        bool subject = false, body = false;
        const QString query = text.mid(question + 1);
        char joint = '?';
        for (const QString& item : query.split(QLatin1Char('&'))) {
            if (item.isEmpty()) continue;
            const qsizetype equals = item.indexOf(QLatin1Char('='));
            const QString key =
                QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8())
                    .toLower();
            const QString value =
                equals < 0 ? QString() : QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
            bool& seen = key == QLatin1String("subject") ? subject : body;
            if ((key != QLatin1String("subject") && key != QLatin1String("body")) || seen)
                return {};
            seen = true;
            encoded += joint + key.toLatin1() + '=' + QUrl::toPercentEncoding(value);
            joint = '&';
        }
    }
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

// A web address as written: no blanks or control characters anywhere, no user name or
// password before the host, a host name of letters, digits, dots and hyphens.
QUrl WebUrl(const QString& text) {
    for (const QChar c : text)
        if (c.isSpace() || c.category() == QChar::Other_Control) return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty() || url.authority().contains(QLatin1Char('@')))
        return {};
    static const QRegularExpression host(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    if (!host.match(url.host(QUrl::FullyEncoded)).hasMatch()) return {};
    return url;
}

} // namespace

QUrl LinkUrl(const QString& Addres) {
    const QString text = Addres.trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) return {};
    const QString scheme = text.left(colon).toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return WebUrl(text);
    if (scheme == QLatin1String("mailto")) return MailUrl(text.mid(colon + 1));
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
