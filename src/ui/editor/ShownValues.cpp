#include "ui/editor/ShownValues.h"

#include "ui/widgets/CurrencyEdit.h"
#include "ui/widgets/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>

void ShownValues::take(const QWidget &form)
{
    m_values.clear();
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        const QVariant value = valueOf(control);
        if (value.isValid())
            m_values.insert(control, value);
    }
}

bool ShownValues::changed(const QWidget *control) const
{
    const auto found = m_values.constFind(control);
    return found == m_values.constEnd() || *found != valueOf(control);
}

QVariant ShownValues::valueOf(const QWidget *control)
{
    // The number, not the text: a numeric box formats its text differently with and without focus.
    if (const auto *amount = qobject_cast<const CurrencyEdit *>(control))
        return amount->value();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        // A combo box's own line edit is the combo box's business.
        if (qobject_cast<const QComboBox *>(edit->parentWidget()))
            return {};
        return edit->text();
    }
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->currentText();
    if (const auto *group = qobject_cast<const RadioGroup *>(control))
        return group->itemIndex();
    return {};
}
