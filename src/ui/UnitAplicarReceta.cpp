/*
 * Builds the dialog that lets the clerk pick which steps of a recipe to apply. For each step it
 * asks recipereplay::reach what the step would touch in the target, and lists the step beside that
 * text with a check box, checked when the count is above zero. After the dialog is accepted,
 * chosen() walks the rows in order and copies the checked steps from the stored recipe, matching
 * row i to step i. Nothing is applied here; the caller applies what chosen() returns.
 */
#include "ui/UnitAplicarReceta.h"

#include "platform/ActionGuard.h"
#include "ui/widgets/DialogKit.h"
#include "ui/widgets/WindowPlacement.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAplicarReceta::TFrmAplicarReceta(const recipe::Recipe &recipe, const recipereplay::Target &target,
                                     QWidget *parent)
    : QDialog(parent, dialogkit::windowFlags()), m_recipe(recipe)
{
    dialogkit::setUp(*this, "FrmAplicarReceta", QStringLiteral("Aplicar receta"));

    auto *label = new QLabel(QStringLiteral("&Pasos de la receta y lo que tocan en este archivo:"), this);
    ListaPasos = new QListWidget(this);
    ListaPasos->setObjectName(QStringLiteral("ListaPasos"));
    label->setBuddy(ListaPasos);
    for (const recipe::Step &step : m_recipe) {
        const recipereplay::Reach reach = recipereplay::reach(step, target);
        auto *item = new QListWidgetItem(QStringLiteral("%1 · %2").arg(recipe::describe(step), reach.text),
                                         ListaPasos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A step that reaches nothing (count 0) starts unchecked, so accepting without touching
        // the boxes skips it.
        item->setCheckState(reach.count > 0 ? Qt::Checked : Qt::Unchecked);
    }
    ListaPasos->setCurrentRow(0);

    BitBtn1 = dialogkit::button(this, "BitBtn1", QStringLiteral("&Aplicar"), QStyle::SP_DialogOkButton);
    BitBtn2 = dialogkit::button(this, "BitBtn2", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
    connect(BitBtn1, &QPushButton::clicked, this, guardedAction(this, [this] { accept(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guardedAction(this, [this] { reject(); }));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ListaPasos);
    layout->addLayout(dialogkit::buttonRow({BitBtn1, BitBtn2}));
    resize(620, 320);
}

recipe::Recipe TFrmAplicarReceta::chosen() const
{
    recipe::Recipe steps;
    for (int i = 0; i < ListaPasos->count(); ++i) {
        // The constructor adds exactly one row per step, in the recipe's order, so row i stands
        // for m_recipe[i].
        if (ListaPasos->item(i)->checkState() == Qt::Checked)
            steps.push_back(m_recipe[std::size_t(i)]);
    }
    return steps;
}

void TFrmAplicarReceta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnMainWindow(*this);
}
