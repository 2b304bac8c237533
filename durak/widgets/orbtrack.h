#pragma once
// A track bar without a selection range: a slider over Min..Max with tick marks every
// Frequency steps. As with the classic track bar, a vertical one has its minimum at the
// top.

#include <QSlider>

#include <functional>

namespace durak {

class TOrbTrack : public QSlider {
public:
    using TNotify = std::function<void(TOrbTrack* Sender)>;

    explicit TOrbTrack(QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Position() const { return value(); }
    int Frequency() const { return tickInterval(); }
    int PageSize() const { return pageStep(); }

    void SetMin(int Value);
    void SetMax(int Value);
    // Clamped to Min..Max; raises OnChange when the position changes.
    void SetPosition(int Value);
    void SetFrequency(int Value);
    void SetPageSize(int Value);
    void SetOrientation(Qt::Orientation Value);

    // Raised whenever the position changes, by the user or by the program.
    TNotify OnChange;

    // The thumb's rectangle for the present position.
    QRect ThumbRect() const;
    // The position a click at Point would choose.
    int PositionAt(const QPoint& Point) const;
};

} // namespace durak
