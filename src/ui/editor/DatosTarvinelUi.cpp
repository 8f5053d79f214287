#include "ui/editor/DatosTarvinelUi.h"

#include "ui/editor/AfpPage.h"
#include "ui/editor/CcafPage.h"
#include "ui/editor/DatosTarvinelFields.h"
#include "ui/editor/PageControl.h"
#include "ui/editor/TrabajadorPage.h"
#include "ui/editor/VoluntarioPage.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(QDialog *form, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, form);
    button->setObjectName(QLatin1String(name));
    // No window of the program has a default button: Enter moves to the next field.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Cancelar")) + 40);
    return button;
}

} // namespace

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

    BitBtn1 = button(form, QStringLiteral("&Aceptar"), "BitBtn1");
    BitBtn2 = button(form, QStringLiteral("&Cancelar"), "BitBtn2");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addSpacing(12);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->setSpacing(8);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    orderTabs();
}

void DatosTarvinelUi::orderTabs()
{
    QList<QWidget *> order{PageControl1};
    for (int tab = 0; tab < datosfields::kTabCount; ++tab) {
        for (const datosfields::Field &f : datosfields::tab(tab))
            order << control<QWidget>(f.control);
    }
    order << BitBtn1 << BitBtn2;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
