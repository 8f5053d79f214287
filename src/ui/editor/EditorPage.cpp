/*
 * Turns one tab's field table into widgets. The constructor makes one control per table row, in
 * table order, which is also the tab order. The tab's own class then calls placeFields() or
 * placedGroup() once per group to put the kinds with a table cell into a grid of label and control
 * pairs. The kinds that their tab places by hand are only made here and are placed later by the
 * subclass.
 */
#include "ui/editor/EditorPage.h"

#include "ui/editor/DatosTarvinelFields.h"
#include "ui/widgets/CurrencyEdit.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

using datosfields::Kind;

namespace {

QString formatOf(datosfields::Format format)
{
    switch (format) {
    case datosfields::Format::Whole:
        return formfields::wholeFormat();
    case datosfields::Format::TwoDecimals:
        return formfields::twoDecimalsFormat();
    case datosfields::Format::Days:
        return formfields::daysFormat();
    }
    // Reached only when the value lies outside the enum; whole numbers are the fallback.
    return formfields::wholeFormat();
}

// The kinds that get their cell from the table; CheckCharacter, Rut, Period and Choice are left to
// the tab.
bool placedByTable(Kind kind)
{
    return kind == Kind::Amount || kind == Kind::Text || kind == Kind::Date || kind == Kind::Code
           || kind == Kind::Count;
}

void make(QWidget *page, const datosfields::Field &f)
{
    using namespace formfields;
    switch (f.kind) {
    case Kind::Amount: {
        CurrencyEdit *box = amount(page, f.control, formatOf(f.shape.format), f.shape.digits);
        // A maximum of 0 or less leaves the box's own range in place, and likewise a limit of 0
        // leaves typing unlimited.
        if (f.shape.maximum > 0)
            box->setRange(0, f.shape.maximum);
        if (f.shape.limit > 0)
            box->setCharLimit(f.shape.limit);
        return;
    }
    case Kind::Text:
        textBox(page, f.control, f.shape.limit);
        return;
    case Kind::Date:
        dateBox(page, f.control);
        return;
    case Kind::Code:
        codeBox(page, f.control);
        return;
    case Kind::Count:
        countBox(page, f.control, f.shape.limit);
        return;
    case Kind::CheckCharacter:
        checkCharacter(page, f.control);
        return;
    case Kind::Rut:
        picture(page, f.control, PictureEdit::Picture::Digits);
        return;
    case Kind::Period:
        picture(page, f.control, PictureEdit::Picture::MonthYear);
        return;
    case Kind::Choice: {
        // The items string is split on '|', and the group gets one column per item: u"A|B" gives
        // two items in two columns. A chosen of -1 leaves no item selected.
        const QStringList choices = QString::fromUtf16(f.shape.choices).split(QLatin1Char('|'));
        radioGroup(page, f.control, QString::fromUtf16(f.shape.caption), choices, int(choices.size()))
            ->setItemIndex(f.shape.chosen);
        return;
    }
    }
}

} // namespace

EditorPage::EditorPage(int tab, QWidget *parent) : QWidget(parent), m_tab(tab)
{
    // Rows are made in table order, which is what lets DatosTarvinelUi::orderTabs() chain the tab
    // order from the same table.
    for (const datosfields::Field &f : datosfields::tab(m_tab))
        make(this, f);
}

void EditorPage::placeFields(formgrid::Pairs &pairs, int group) const
{
    for (const datosfields::Field &f : datosfields::tab(m_tab)) {
        // Skips hand-placed kinds and rows of other groups, so one call per group places each
        // table-placed control of that group once.
        if (!placedByTable(f.kind) || f.cell.group != group)
            continue;
        QLabel *label = pairs.pair(f.cell.row, f.cell.column, QString::fromUtf16(f.label),
                                   control<QWidget>(f.control), f.cell.span);
        // Only rows marked wrapLabel get their label wrapped onto two lines.
        if (f.shape.wrapLabel)
            formgrid::wrapped(label);
    }
}

formgrid::Pairs EditorPage::placedGroup(QVBoxLayout *column, const QString &title, int group)
{
    auto *box = formgrid::group(this, title);
    formgrid::Pairs pairs(box);
    placeFields(pairs, group);
    column->addWidget(box);
    return pairs;
}
