#pragma once

#include "ui/editor/EditorPage.h"

class PictureEdit;
class RadioGroup;

// The tab "Datos Afi. Voluntario - INP - Salud": three group boxes, one above the other, their
// columns lined up.
class VoluntarioPage : public EditorPage {
    Q_OBJECT

public:
    explicit VoluntarioPage(QWidget *parent);

    PictureEdit *PFRutAfiVol;
    RadioGroup *RGpMonedaPlan;
};
