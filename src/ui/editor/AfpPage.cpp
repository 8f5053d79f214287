/*
 * Builds the AFP tab: the AFP group from the field table across the top, the APVI and APVC groups
 * below it side by side with equal stretch, and free space underneath.
 */
#include "ui/editor/AfpPage.h"

#include "ui/editor/DatosTarvinelUi.h"
#include "ui/widgets/FormGrid.h"
#include "ui/widgets/RadioGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace formgrid;

AfpPage::AfpPage(QWidget *parent)
    : EditorPage(DatosTarvinelUi::TabAfp, parent), RGFormaPagoAPVI(control<RadioGroup>("RGFormaPagoAPVI")),
      RGFormaPAgoAPVC(control<RadioGroup>("RGFormaPAgoAPVC"))
{
    auto *column = pageColumn(this);
    placedGroup(column, QStringLiteral("Datos de la AFP"), 0);

    auto *apv = new QHBoxLayout;
    apv->setSpacing(6);
    apv->addWidget(apvGroup(QStringLiteral("Datos APVI"), 1, RGFormaPagoAPVI), 1);
    apv->addWidget(apvGroup(QStringLiteral("Datos APVC"), 2, RGFormaPAgoAPVC), 1);
    column->addLayout(apv);
    column->addStretch(1);
}

QWidget *AfpPage::apvGroup(const QString &title, int group, RadioGroup *forma)
{
    auto *box = formgrid::group(this, title);
    Pairs pairs(box);
    placeFields(pairs, group);
    // The table's APVI and APVC entries use rows 0, 1, 3 and 4, which leaves row 2 empty for the
    // payment form radio group.
    pairs.whole(2, 0, forma);
    pairs.grid()->setColumnStretch(1, 1);
    return box;
}
