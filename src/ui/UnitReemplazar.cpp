/*
 * Replaces the values of one chosen field across a set of table lines. The constructor lists
 * catalogue fields from 1 onwards in a combo, preselects the given position and offers three line
 * scopes: the shown lines, those observed in the field, or the selected ones. fieldChosen caps
 * both edits to the field's size whenever the field changes. BitBtn1Click converts the new value
 * through cellentry::accepted, takes the search text unless every value is to be replaced, and
 * passes both with chosenLines() to cellentry::replace, keeping its result in m_changed and the
 * request in m_replaced.
 */
#include "ui/UnitReemplazar.h"

#include "checks/Observations.h"
#include "model/CellEntry.h"
#include "model/FieldCatalogue.h"
#include "model/RecordTable.h"
#include "platform/ActionGuard.h"
#include "ui/widgets/Cp1252Validator.h"
#include "ui/widgets/DialogKit.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/WindowPlacement.h"
#include "util/Cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmReemplazar::TFrmReemplazar(RecordTable &table, linelayout::Layout layout,
                               const Observations &observations, std::vector<int> shown,
                               std::vector<int> selected, int position, QWidget *parent)
    : QDialog(parent, dialogkit::windowFlags()), m_table(table), m_layout(layout),
      m_observations(observations), m_shown(std::move(shown)), m_selected(std::move(selected))
{
    dialogkit::setUp(*this, "FrmReemplazar", QStringLiteral("Reemplazar"));

    CBCampo = new QComboBox(this);
    CBCampo->setObjectName(QStringLiteral("CBCampo"));
    // Field 0 is left out; each item's data is its field position, which position() reads back.
    for (int field = 1; field < catalogue::kFieldCount; ++field)
        CBCampo->addItem(catalogue::caption(field).toString(), field);
    // findData gives -1 for a position not listed, 0 for one, and max turns it into the first
    // item.
    CBCampo->setCurrentIndex(std::max(0, CBCampo->findData(position)));
    EdBuscar = new QLineEdit(this);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    new Cp1252Validator(Cp1252Validator::Capitals::None, EdBuscar);
    ChTodos = new QCheckBox(QStringLiteral("&Todos los valores"), this);
    ChTodos->setObjectName(QStringLiteral("ChTodos"));
    EdNuevo = new QLineEdit(this);
    EdNuevo->setObjectName(QStringLiteral("EdNuevo"));
    // Typed as into a grid cell.
    new Cp1252Validator(Cp1252Validator::Capitals::AsciiLetters, EdNuevo);
    // The first label says "Todas las mostradas" only when fewer lines are shown than the table
    // holds, say 40 of 100.
    RadioGroup1 = formfields::radioGroup(
        this, "RadioGroup1", QStringLiteral("Líneas"),
        {qsizetype(m_shown.size()) < table.rowCount() ? QStringLiteral("Todas las mostradas")
                                                      : QStringLiteral("Todas"),
         QStringLiteral("Con observación en el campo"), QStringLiteral("Seleccionadas")},
        1);
    RadioGroup1->setItemIndex(AllLines);
    // With nothing selected the "Seleccionadas" scope cannot be picked.
    RadioGroup1->button(SelectedLines)->setEnabled(!m_selected.empty());

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Campo"), CBCampo);
    fields->addRow(QStringLiteral("&Buscar"), EdBuscar);
    fields->addRow(QString(), ChTodos);
    fields->addRow(QStringLiteral("&Nuevo valor"), EdNuevo);

    BitBtn1 = dialogkit::button(this, "BitBtn1", QStringLiteral("&Aceptar"), QStyle::SP_DialogOkButton);
    BitBtn2 = dialogkit::button(this, "BitBtn2", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(fields);
    outer->addWidget(RadioGroup1);
    outer->addLayout(buttons);

    connect(CBCampo, &QComboBox::currentIndexChanged, this,
            guardedAction(this, &TFrmReemplazar::fieldChosen));
    connect(ChTodos, &QCheckBox::toggled, EdBuscar, &QWidget::setDisabled);
    connect(BitBtn1, &QPushButton::clicked, this, guardedAction(this, &TFrmReemplazar::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Run once by hand, since the combo's index was set before this connect, so the initial
    // field's limits apply.
    fieldChosen();
}

void TFrmReemplazar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnMainWindow(*this);
}

int TFrmReemplazar::position() const
{
    return CBCampo->currentData().toInt();
}

void TFrmReemplazar::fieldChosen()
{
    const FieldDef &field = catalogue::field(position());
    // Text fields are capped at their declared size; other kinds get 32767, QLineEdit's default
    // maximum.
    const int limit = field.kind == FieldKind::Text ? field.size : 32767;
    EdBuscar->setMaxLength(limit);
    EdNuevo->setMaxLength(limit);
}

std::vector<int> TFrmReemplazar::chosenLines() const
{
    switch (RadioGroup1->itemIndex()) {
    // The shown lines with an observation in the chosen field, kept in shown order.
    case ObservedLines: {
        std::vector<int> rows;
        for (const int row : m_shown) {
            if (m_observations.contains(row, position()))
                rows.push_back(row);
        }
        return rows;
    }
    case SelectedLines:
        return m_selected;
    // "Todas" and any other index take every shown line.
    default:
        return m_shown;
    }
}

void TFrmReemplazar::BitBtn1Click()
{
    const QByteArray value = cellentry::accepted(position(), m_layout, EdNuevo->text());
    std::optional<QByteArray> find;
    // No search value means every value is replaced; otherwise the search text is matched as
    // CP1252 bytes.
    if (!ChTodos->isChecked())
        find = cp1252::fromUnicode(EdBuscar->text());
    m_changed = cellentry::replace(m_table, position(), chosenLines(), find, value);
    // Keeps what was searched, the value written and the scope chosen, alongside the count in
    // m_changed.
    m_replaced = Replaced{find, value, Lines(RadioGroup1->itemIndex())};
    accept();
}
