#pragma once

#include "ui/widgets/FormGrid.h"

#include <QLatin1StringView>
#include <QWidget>

class QVBoxLayout;

// One tab of the record editor. Made, it holds every control that the field table of its tab
// declares (ui/editor/DatosTarvinelFields.h), made in the table's order; the tab's own class then
// places them, those the table places through placeFields() and the others by hand. The page owns
// its controls.
class EditorPage : public QWidget {
    Q_OBJECT

public:
    // `tab` is the tab's place in the tab control, which is also the index of its table.
    EditorPage(int tab, QWidget *parent);

protected:
    // The control of that object name, of the class its table gives it.
    template <class T> T *control(const char *name) const { return findChild<T *>(QLatin1StringView(name)); }
    // Places, with their labels, the controls of group `group` that the table places.
    void placeFields(formgrid::Pairs &pairs, int group) const;
    // A group box titled `title` holding the fields of group `group`, stacked on `column`; its
    // pairs stay open for the controls the table does not place.
    formgrid::Pairs placedGroup(QVBoxLayout *column, const QString &title, int group);

private:
    const int m_tab;
};
