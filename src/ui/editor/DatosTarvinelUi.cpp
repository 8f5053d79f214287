/*
 * Builds the record editor's dialog: the four tab pages are added to a PageControl in the order of
 * DatosTarvinelUi::Tab, the two buttons go in a row beneath it, and orderTabs() then chains one
 * tab order through them. The pages must exist before that chain is built, because every control
 * in it is looked up by name under the form.
 */
#include "ui/editor/DatosTarvinelUi.h"

#include "ui/editor/AfpPage.h"
#include "ui/editor/CcafPage.h"
#include "ui/editor/DatosTarvinelFields.h"
#include "ui/editor/PageControl.h"
#include "ui/editor/TrabajadorPage.h"
#include "ui/editor/VoluntarioPage.h"
#include "ui/widgets/DialogKit.h"

#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

void DatosTarvinelUi::setupUi(QDialog *form)
{
    m_form = form;
    PageControl1 = new PageControl(form);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    trabajador = new TrabajadorPage(form);
    PageControl1->addPage(trabajador, QStringLiteral("Datos Trabajador"));
    afp = new AfpPage(form);
    PageControl1->addPage(afp, QStringLiteral("Datos AFP - APVI - APVC"));
    voluntario = new VoluntarioPage(form);
    PageControl1->addPage(voluntario, QStringLiteral("Datos Afi. Voluntario - INP - Salud"));
    ccaf = new CcafPage(form);
    PageControl1->addPage(ccaf, QStringLiteral("Datos CCAF - Mutual - Cesantía - Centro Costo"));

    BitBtn1 = dialogkit::button(form, "BitBtn1", QStringLiteral("&Aceptar"), QStyle::SP_DialogOkButton);
    BitBtn2 = dialogkit::button(form, "BitBtn2", QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);

    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->setSpacing(8);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(dialogkit::buttonRow({BitBtn1, BitBtn2}));

    // Runs last, once every page has made its controls; before that the lookups by name would find
    // nothing.
    orderTabs();
}

void DatosTarvinelUi::orderTabs()
{
    // The chain starts at the tab control, then takes each tab's table in tab order and each table
    // in its own order, and ends on Aceptar and Cancelar.
    QList<QWidget *> order{PageControl1};
    for (int tab = 0; tab < datosfields::kTabCount; ++tab) {
        for (const datosfields::Field &f : datosfields::tab(tab))
            order << control<QWidget>(f.control);
    }
    order << BitBtn1 << BitBtn2;
    // Each call puts an item right after the one before it, so the tab order follows the list
    // exactly.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
