#pragma once

#include "SlipLines.h"

#include "checks/Slip.h"

#include <initializer_list>

// Two months of one payroll program's files for the recipe tests: the same faults every month, other
// people in each.

inline const slips::Slip kSlip{44, 54, 1, slips::Direction::Left};
inline const int kRecipeWorker = 40; // wrong AFP in both months
inline const int kOtherWorker = 70;  // the same AFP, next month only: no step of the recipe names it

inline qint64 rutOf(int i)
{
    return 10000000 + (qint64(i) * 7919) % 8000000;
}

// The clean lines of the workers first..last, and the same lines as a payroll program wrote them:
// amounts with a decimal point, a blank payment type, a blank line type, the voluntary savings
// slipped one column, and AFP "00" for the workers `wrongAfp`.
struct Month {
    QByteArray clean;
    QByteArray written;
};

inline Month month(int first, int last, std::initializer_list<int> wrongAfp)
{
    std::vector<linelayout::FieldTexts> clean;
    std::vector<linelayout::FieldTexts> written;
    const Planted planted{kSlip.from, kSlip.to, kSlip.shift, true};
    for (int i = first; i <= last; ++i) {
        linelayout::FieldTexts line = cleanTexts(i);
        const bool wrong = std::find(wrongAfp.begin(), wrongAfp.end(), i) != wrongAfp.end();
        if (wrong && i != kRecipeWorker)
            setField(line, "nom_AFP", "00"); // no step names this worker: it stays as written
        clean.push_back(recoverable(line, planted));
        if (wrong)
            setField(line, "nom_AFP", "00");
        const std::size_t cotObliAfp = std::size_t(catalogue::indexOf("cot_obli_afp") - 1);
        line[cotObliAfp] += ".0";
        setField(line, "tipo_pago", "");
        setField(line, "tipo_linea", "");
        written.push_back(slipped(line, planted));
    }
    return {fileOf(clean), fileOf(written)};
}
