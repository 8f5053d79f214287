#pragma once

#include <QHash>
#include <QVariant>

class QWidget;

// What the data controls of a form showed when a line was loaded into them, to tell which ones the
// clerk has changed since: a control that still shows the same value writes nothing back, so a
// field the form cannot show as stored (a text in a numeric box, a code without its zeros) keeps
// its bytes. Numeric boxes compare their number, other line edits and combo boxes their text,
// radio groups their item.
class ShownValues {
public:
    // Takes the values of every data control under `form`.
    void take(const QWidget &form);
    // Whether `control` shows another value than when taken; true for a control not taken.
    bool changed(const QWidget *control) const;

private:
    static QVariant valueOf(const QWidget *control);

    QHash<const QWidget *, QVariant> m_values;
};
