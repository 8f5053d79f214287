#pragma once

#include <QLatin1StringView>
#include <QWidget>

class AfpPage;
class CcafPage;
class PageControl;
class QDialog;
class QPushButton;
class TrabajadorPage;
class VoluntarioPage;

// The controls of the record editor: its four tabs, each a page of its own that makes and places
// the controls its table of DatosTarvinelFields declares, and the buttons at its foot. The pages
// point at the RUTs, periods and radio groups, which the editor binds by rules of its own; the
// other controls are found by name. The form owns every control.
struct DatosTarvinelUi {
    // The tabs, in order.
    enum Tab { TabTrabajador, TabAfp, TabVoluntario, TabCcaf };

    PageControl *PageControl1;
    TrabajadorPage *trabajador;
    AfpPage *afp;
    VoluntarioPage *voluntario;
    CcafPage *ccaf;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    // Builds the tabs and the buttons into `form`, whose font must already be set, and chains the
    // tab order through the tables.
    void setupUi(QDialog *form);

    // The control of that object name, of the class its table gives it.
    template <class T> T *control(const char *name) const
    {
        return m_form->findChild<T *>(QLatin1StringView(name));
    }

private:
    void orderTabs();

    QWidget *m_form = nullptr;
};
