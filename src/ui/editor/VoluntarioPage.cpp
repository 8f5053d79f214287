/*
 * Lays out the voluntary-affiliate tab. The EditorPage base supplies the named controls, and the
 * constructor places them in three group boxes stacked in one column. It adds controls only to the
 * first and third groups, then aligns the columns of all three grids so their labels and fields
 * line up.
 */
#include "ui/editor/VoluntarioPage.h"

#include "ui/editor/DatosTarvinelUi.h"
#include "ui/widgets/FormGrid.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/UpperCaseEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace formgrid;

VoluntarioPage::VoluntarioPage(QWidget *parent)
    : EditorPage(DatosTarvinelUi::TabVoluntario, parent), PFRutAfiVol(control<PictureEdit>("PFRutAfiVol")),
      RGpMonedaPlan(control<RadioGroup>("RGpMonedaPlan"))
{
    auto *column = pageColumn(this);
    Pairs v = placedGroup(column, QStringLiteral("Datos Afiliado Voluntario"), 0);
    v.pair(0, 0, QStringLiteral("RUT"), PFRutAfiVol,
           twoFields(PFRutAfiVol, QStringLiteral("DV"), control<UpperCaseEdit>("EdDVAfiVol")));
    // The field column takes the spare width.
    v.grid()->setColumnStretch(1, 1);

    const Pairs n = placedGroup(column, QStringLiteral("Datos INP - ISL - Fonasa"), 1);
    Pairs s = placedGroup(column, QStringLiteral("Datos Institución de Salud"), 2);
    s.whole(1, 1, RGpMonedaPlan, 1, 2);
    alignColumns({v.grid(), n.grid(), s.grid()});
    // The trailing stretch keeps the groups at the top of the page.
    column->addStretch(1);
}
