#pragma once

#include "model/LineLayout.h"

#include <QByteArray>
#include <QDialog>

#include <optional>
#include <vector>

class Observations;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class RecordTable;

// "Reemplazar": a new value into one field of the lines chosen. `CBCampo` names the field (any of
// the 105, the grid's current one first); `EdBuscar` the value to find as the grid shows it, or
// `ChTodos` every value; `EdNuevo` the new value, refused as the grid refuses it; `RadioGroup1` the
// lines: every one shown (`shown`, the table's rows the grid shows), those of them with an
// observation in the field, or `selected`. "&Aceptar" replaces and
// closes, or names what the field refuses and stays; "&Cancelar" changes nothing.
class TFrmReemplazar : public QDialog {
    Q_OBJECT

public:
    // The lines to choose from, in the order of RadioGroup1.
    enum Lines { AllLines, ObservedLines, SelectedLines };

    TFrmReemplazar(RecordTable &table, linelayout::Layout layout, const Observations &observations,
                   std::vector<int> shown, std::vector<int> selected, int position,
                   QWidget *parent = nullptr);

    // The field chosen, and how many lines the replacement changed.
    int position() const;
    int changed() const { return m_changed; }
    // What it replaced (none: every value) and by what, as typed, and on which lines; none before
    // "&Aceptar".
    struct Replaced {
        std::optional<QByteArray> found;
        QByteArray value;
        Lines lines;
    };
    const std::optional<Replaced> &replaced() const { return m_replaced; }

    void BitBtn1Click();

    QComboBox *CBCampo;
    QLineEdit *EdBuscar;
    QCheckBox *ChTodos;
    QLineEdit *EdNuevo;
    RadioGroup *RadioGroup1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fieldChosen();
    std::vector<int> chosenLines() const;

    RecordTable &m_table;
    linelayout::Layout m_layout;
    const Observations &m_observations;
    std::vector<int> m_shown;
    std::vector<int> m_selected;
    int m_changed = 0;
    std::optional<Replaced> m_replaced;
};
