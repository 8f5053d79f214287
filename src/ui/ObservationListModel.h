#pragma once

#include "checks/Observations.h"
#include "io/FileNotes.h"

#include <QAbstractTableModel>
#include <QList>

class RecordTable;

// The observations of a table as a list to read, one row per observation in line order: the
// line's "N°", the field's caption, its value as the grid shows it and the reason. The cells are
// taken when the model is made (the list is read while the table stands still); each reason is
// asked for only when its row is shown, so a list of 100 000 lines opens at once. What the load did
// to the file as a whole comes first, one row per file note with only its reason, which its first
// column holds too, so that a view can span the row with it. It may list only some of the
// observations instead.
class ObservationListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Line, Field, Value, Reason, ColumnCount };

    ObservationListModel(const RecordTable &table, const Observations &observations,
                         const FileNotes &fileNotes = {}, QObject *parent = nullptr);

    // Lists only `cells` (in line order, each with an observation), without the file notes.
    void showOnly(const QList<ObservationCell> &cells);
    // Lists every observation again, after the file notes.
    void showAll();

    // The cell of the list's row `row`; none outside the list and for a file note.
    std::optional<ObservationCell> cell(int row) const;
    // The row of `cell`; when it is not listed, the row of the next cell listed in line order, or
    // the last row; -1 when the list is empty.
    int rowNearest(const ObservationCell &cell) const;
    // The rows of the file notes, which come first.
    int noteCount() const { return int(m_shownNotes.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const RecordTable &m_table;
    const Observations &m_observations;
    FileNotes m_fileNotes;
    FileNotes m_shownNotes;
    QList<ObservationCell> m_cells;
};
