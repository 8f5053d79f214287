/*
 * Lays out the "Datos Trabajador" tab. The base constructor makes every control of the tab's table
 * first, so the member lookups by name that follow already find them. The upper panel takes the
 * group 0 fields and the lower panel the group 1 fields. The RUT with its DV, the radio groups and
 * the Desde/Hasta period are then placed by hand into the same two grids.
 */
#include "ui/editor/TrabajadorPage.h"

#include "ui/editor/DatosTarvinelUi.h"
#include "ui/widgets/FormGrid.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/UpperCaseEdit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace formgrid;

TrabajadorPage::TrabajadorPage(QWidget *parent)
    : EditorPage(DatosTarvinelUi::TabTrabajador, parent), EdRut(control<PictureEdit>("EdRut")),
      RGpSexo(control<RadioGroup>("RGpSexo")), RGNacionalidad(control<RadioGroup>("RGNacionalidad")),
      EdPerDesde(control<PictureEdit>("EdPerDesde")), EdPerHasta(control<PictureEdit>("EdPerHasta")),
      RGpRegPrevi(control<RadioGroup>("RGpRegPrevi")),
      RGSubsiTrabajador(control<RadioGroup>("RGSubsiTrabajador"))
{
    auto *column = pageColumn(this);

    auto *upper = panel(this);
    Pairs top(upper);
    top.pair(0, 0, QStringLiteral("RUT"), EdRut,
             twoFields(EdRut, QStringLiteral("DV"), control<UpperCaseEdit>("EdDV")));
    placeFields(top, 0);
    top.whole(0, 1, RGpSexo, 1, 2);
    top.whole(2, 1, RGNacionalidad, 1, 2);
    // Only grid column 1 takes any spare width.
    top.grid()->setColumnStretch(1, 1);
    column->addWidget(upper);

    auto *lower = panel(this);
    Pairs low(lower);
    placeFields(low, 1);
    low.whole(0, 2, RGpRegPrevi, 1, 2);
    auto *periodo = new QHBoxLayout;
    periodo->setSpacing(kSpacing);
    periodo->addWidget(buddyLabel(QStringLiteral("Desde"), EdPerDesde));
    periodo->addLayout(twoFields(EdPerDesde, QStringLiteral("Hasta"), EdPerHasta));
    // The label "Período Remuneraciones" is given EdPerDesde as its control, while the cell holds
    // the whole Desde–Hasta row.
    low.pair(1, 0, QStringLiteral("Período Remuneraciones"), EdPerDesde, periodo, 2);
    low.whole(6, 2, RGSubsiTrabajador, 1, 2);
    low.grid()->setColumnStretch(1, 1);
    column->addWidget(lower);
    // The stretch keeps both panels at the top when the page is taller than they need.
    column->addStretch(1);
}
