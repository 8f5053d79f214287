#pragma once

#include "ui/editor/EditorPage.h"

class PictureEdit;

// The tab "Datos CCAF - Mutual - Cesantía - Centro Costo": the CCAF, mutual and unemployment fund
// groups, one above the other, and under them the subsidy payer beside the cost centre.
class CcafPage : public EditorPage {
    Q_OBJECT

public:
    explicit CcafPage(QWidget *parent);

    PictureEdit *EdRutPagSub;

private:
    QWidget *pagadorGroup();
    QWidget *centroGroup();
};
