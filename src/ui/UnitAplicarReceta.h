#pragma once

#include "recipe/RecipeReplay.h"
#include "recipe/RecipeStep.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// "Aplicar receta": the steps of a recipe, each with a check box and what it would touch in this
// file ("Corregir todas: número con punto decimal · 110 celdas"), checked where it touches
// something. "&Aplicar" closes with the checked steps chosen, which the listing applies, each one
// undo step; "&Cancelar" changes nothing. Nothing of the table changes here.
class TFrmAplicarReceta : public QDialog {
    Q_OBJECT

public:
    TFrmAplicarReceta(const recipe::Recipe &recipe, const recipereplay::Target &target,
                      QWidget *parent = nullptr);

    // The checked steps, in the recipe's order.
    recipe::Recipe chosen() const;

    QListWidget *ListaPasos;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    recipe::Recipe m_recipe;
};
