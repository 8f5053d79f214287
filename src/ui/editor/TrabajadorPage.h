#pragma once

#include "ui/editor/EditorPage.h"

class PictureEdit;
class RadioGroup;

// The tab "Datos Trabajador": the worker in an upper panel, the payment and family allowance in a
// lower one.
class TrabajadorPage : public EditorPage {
    Q_OBJECT

public:
    explicit TrabajadorPage(QWidget *parent);

    PictureEdit *EdRut;
    RadioGroup *RGpSexo;
    RadioGroup *RGNacionalidad;
    PictureEdit *EdPerDesde;
    PictureEdit *EdPerHasta;
    RadioGroup *RGpRegPrevi;
    RadioGroup *RGSubsiTrabajador;
};
