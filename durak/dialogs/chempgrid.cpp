/*
 * Builds the four-column table widget for the champions list and draws its headings and cells
 * itself. The constructor fixes the row and heading heights at kRowHeight, allows only one whole
 * row to be selected, turns off editing and scrolls by whole rows. SetHeadings and SetRows fill
 * the table. FitColumns reads width() when it is called, so it belongs after the grid has its
 * final size. Because scrolling moves by rows, the vertical scroll bar's value is the index of the
 * top row, which TopRow and SetTopRow use directly.
 */
#include "chempgrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <cmath>

namespace durak {
namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// Headings: yellow bold text centred on black, framed in red.
class HeadingRow : public QHeaderView {
public:
    explicit HeadingRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        painter->save();
        painter->fillRect(rect, Qt::black);
        QFont font = painter->font();
        font.setBold(true);
        font.setItalic(false);
        painter->setFont(font);
        painter->setPen(kYellow);
        const QVariant text = model()->headerData(logicalIndex, Qt::Horizontal);
        painter->drawText(rect, Qt::AlignCenter, text.toString());
        painter->setPen(kRed);
        // The rectangle is shrunk by one pixel on the right and bottom so that the far edges of
        // the red frame fall inside the section instead of being cut off.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

// Data cells: the selected row bold black on lime, the others navy on the grid's colour; the
// name left-aligned, the numbers right-aligned, 5 pixels from the edge.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->fillRect(option.rect, selected ? kLime : kSilver);
        QFont font = option.font;
        font.setBold(selected);
        font.setItalic(false);
        painter->setFont(font);
        painter->setPen(selected ? QColor(Qt::black) : kNavy);
        // The text is inset 5 pixels on both sides, so a right-aligned number ends 5 pixels before
        // the next column.
        const QRect text = option.rect.adjusted(5, 0, -5, 0);
        const Qt::Alignment align =
            (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        painter->drawText(text, align, index.data().toString());
        painter->restore();
    }
};

} // namespace

TChempGrid::TChempGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("StringGrid1"));
    setColumnCount(4);
    setHorizontalHeader(new HeadingRow(this));
    horizontalHeader()->setFixedHeight(kRowHeight);
    // Fixed sections keep the widths FitColumns sets, and the user cannot drag them.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    setItemDelegate(new CellPainter(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by item makes the scroll bar count rows rather than pixels, and TopRow depends on
    // that.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // A narrow face keeps a rating of four decimals within its column.
    QFont small = font();
    small.setStretch(QFont::Condensed);
    small.setPixelSize(11);
    setFont(small);
    horizontalHeader()->setFont(small);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, kSilver);
    setPalette(pal);
}

void TChempGrid::FitColumns() {
    // The scroll bar is always shown; the widget need not be laid out yet.
    const double w = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    const double shares[4] = {0.33, 0.24, 0.2, 0.2};
    // For example, w = 282 gives 93, 68, 56 and 56 pixels, because 0.24 × 282 = 67.68 rounds up to
    // 68. The shares add up to 0.97, so a few pixels stay free at the right.
    for (int c = 0; c < 4; ++c) setColumnWidth(c, static_cast<int>(std::nearbyint(shares[c] * w)));
}

void TChempGrid::SetHeadings(const QStringList& headings) {
    setHorizontalHeaderLabels(headings);
}

void TChempGrid::SetRows(const QList<QStringList>& rows) {
    clearSelection();
    // Dropping to zero rows first means that, for an empty list, the one row left has no items
    // instead of keeping the old first row's text.
    setRowCount(0);
    setRowCount(rows.isEmpty() ? 1 : static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            // A row with fewer than four strings gets empty cells for the missing ones, and
            // strings after the fourth are ignored.
            setItem(r, c, new QTableWidgetItem(c < rows[r].size() ? rows[r][c] : QString()));
        }
    }
}

int TChempGrid::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Whole-row single selection leaves at most one selected row, so the first entry is the
    // answer.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TChempGrid::SelectRow(int row) {
    // Out-of-range values, including the -1 that SelectedRow gives, clear the selection instead.
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TChempGrid::TopRow() const {
    return verticalScrollBar()->value();
}

void TChempGrid::SetTopRow(int row) {
    // The scroll range follows the rows only once the view has laid them out.
    updateGeometries();
    // The scroll bar clamps the value to its range, so a row past the last possible top row shows
    // the last page.
    verticalScrollBar()->setValue(row);
}

} // namespace durak
