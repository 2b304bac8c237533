/*
 * Wraps QSlider as a track bar whose setters pass straight to the slider. The valueChanged
 * connection made in the constructor forwards every change to OnChange. ThumbRect and PositionAt
 * ask the current style for the handle and groove rectangles, so they follow the slider's style
 * and orientation.
 */
#include "orbtrack.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace durak {

TOrbTrack::TOrbTrack(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, 10);
    setPageStep(2);
    setTickInterval(1);
    setTickPosition(QSlider::TicksBelow);
    // Connected once here, so SetPosition and user drags both reach OnChange. An empty handler is
    // skipped.
    connect(this, &QSlider::valueChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

void TOrbTrack::SetMin(int Value) {
    setMinimum(Value);
}

void TOrbTrack::SetMax(int Value) {
    setMaximum(Value);
}

void TOrbTrack::SetPosition(int Value) {
    setValue(Value);
}

void TOrbTrack::SetFrequency(int Value) {
    setTickInterval(Value);
}

void TOrbTrack::SetPageSize(int Value) {
    setPageStep(Value);
}

void TOrbTrack::SetOrientation(Qt::Orientation Value) {
    setOrientation(Value);
    // Minimum at the top and the Down key moving towards the maximum, as the classic
    // vertical track bar does; ticks on the right or below.
    const bool vertical = Value == Qt::Vertical;
    // Appearance and keys are inverted together so that mouse and keyboard agree. A horizontal
    // track turns both back off.
    setInvertedAppearance(vertical);
    setInvertedControls(vertical);
    setTickPosition(vertical ? QSlider::TicksRight : QSlider::TicksBelow);
}

QRect TOrbTrack::ThumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

int TOrbTrack::PositionAt(const QPoint& Point) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? handle.width() : handle.height();
    const int start = horizontal ? groove.x() : groove.y();
    // Span is how far the handle's leading edge can travel: the groove less one handle length.
    const int span = (horizontal ? groove.width() : groove.height()) - length;
    // Half the handle is subtracted so the handle's centre lands on the point. With the groove at
    // x=0, 100 wide, a handle 10 wide and range 0..10, a click at 50 gives at=45 of span 90, which
    // is value 5.
    const int at = (horizontal ? Point.x() : Point.y()) - start - length / 2;
    // upsideDown is filled in by initStyleOption, so the mapping runs in the direction the style
    // draws.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), at, span, option.upsideDown);
}

} // namespace durak
