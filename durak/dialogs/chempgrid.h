#pragma once
// The grid of the champions table: a heading row that stays in place and one row per player,
// every cell drawn by the program (black and yellow headings framed in red, the selected row
// in lime, the others in navy on silver), whole rows selected, fixed-height rows.

#include <QTableWidget>

namespace durak {

class TChempGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 17;

    explicit TChempGrid(QWidget* parent = nullptr);

    // Sets column widths from the grid's width: 33, 24, 20 and 20 hundredths of it. The
    // width is the part beside the scroll bar, so that no column hides under it.
    void FitColumns();

    void SetHeadings(const QStringList& headings);

    // Replaces the data rows; an empty list leaves one empty row.
    void SetRows(const QList<QStringList>& rows);

    // The selected data row (0 for the first player), or -1.
    int SelectedRow() const;
    void SelectRow(int row);

    // The data row shown at the top.
    int TopRow() const;
    void SetTopRow(int row);
};

} // namespace durak
