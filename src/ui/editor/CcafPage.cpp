/*
 * Builds the CCAF tab. The CCAF, mutual and unemployment fund groups are placed from field-table
 * groups 0, 1 and 2 and stacked. Under them, the subsidy payer and cost centre sit side by side
 * with widths in a 1:2 ratio.
 */
#include "ui/editor/CcafPage.h"

#include "ui/editor/DatosTarvinelUi.h"
#include "ui/widgets/FormGrid.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/UpperCaseEdit.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace formgrid;

CcafPage::CcafPage(QWidget *parent)
    : EditorPage(DatosTarvinelUi::TabCcaf, parent), EdRutPagSub(control<PictureEdit>("EdRutPagSub"))
{
    auto *column = pageColumn(this);
    const Pairs c = placedGroup(column, QStringLiteral("Datos CCAF"), 0);
    const Pairs m = placedGroup(column, QStringLiteral("Datos Mutual de Seguridad"), 1);
    const Pairs s = placedGroup(column, QStringLiteral("Datos Adm. Fondos de Cesantía"), 2);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(pagadorGroup(), 1);
    bottom->addWidget(centroGroup(), 2);
    column->addLayout(bottom);
    // The three stacked grids are passed together, after all of them have been filled.
    alignColumns({c.grid(), m.grid(), s.grid()});
    column->addStretch(1);
}

QWidget *CcafPage::pagadorGroup()
{
    // Table group 3 has only the payer's RUT and check character, both without a position, so this
    // group is built by hand as a single RUT row.
    auto *pagador = group(this, QStringLiteral("Datos Pagador de Subsidios"));
    Pairs p(pagador);
    auto *rut = new QHBoxLayout;
    rut->setSpacing(4);
    rut->addWidget(EdRutPagSub);
    // The short raised bar between the RUT and its check character stands for the hyphen.
    auto *hyphen = new QFrame(this);
    hyphen->setFrameShape(QFrame::HLine);
    hyphen->setFrameShadow(QFrame::Raised);
    hyphen->setFixedWidth(8);
    rut->addWidget(hyphen);
    rut->addWidget(control<UpperCaseEdit>("EdDVPagSub"));
    rut->addStretch(1);
    // The label goes with EdRutPagSub, while the row layout holds the RUT, the bar and the check
    // character.
    p.pair(0, 0, QStringLiteral("RUT"), EdRutPagSub, rut);
    p.grid()->setColumnStretch(1, 1);
    return pagador;
}

QWidget *CcafPage::centroGroup()
{
    auto *centro = group(this, QStringLiteral("Datos Centro de Costo, Sucursal o Región"));
    Pairs k(centro);
    // Group 4 holds only the cost centre field, at row 0, column 0.
    placeFields(k, 4);
    k.grid()->setColumnStretch(1, 1);
    return centro;
}
