#pragma once

#include "ui/editor/EditorPage.h"

class RadioGroup;

// The tab "Datos AFP - APVI - APVC": the AFP group above, the APVI and APVC groups side by side.
class AfpPage : public EditorPage {
    Q_OBJECT

public:
    explicit AfpPage(QWidget *parent);

    RadioGroup *RGFormaPagoAPVI;
    RadioGroup *RGFormaPAgoAPVC;

private:
    // The group `group` of an APV with its payment form under its table-placed fields.
    QWidget *apvGroup(const QString &title, int group, RadioGroup *forma);
};
