#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <vector>

class RecordTable;

// This month's declaration file against last month's, which the service accepted: what a file can
// get wrong with every value a valid code (a payroll program that wrote one AFP for everybody) shows
// as a change. These are notices for the clerk to look at, not observations of the service.
//
// A worker is a line's `rut` with its second-contract mark (`tipo_trab` "8"): lines of the same
// worker are paired in file order, then lines left over with the same `rut` whatever the mark. Then:
// - a worker here and not there without a hiring movement (`cod_mov` 01, 05 or 07) nor a
//   `Fecha_Desde` in the month of `remu_desde`;
// - a worker there and not here who did not leave there (`cod_mov` 02);
// - per worker, a changed AFP, health institution, sex, nationality, worker type, CCAF or mutual
//   (codes compared as numbers where both are, so "05" and "5" are the same), and a taxable income
//   that moved by more than half of what it was;
// - per amount field, the totals of both files, those that moved by more than a fifth first;
// - on top, a change of one code made the same way by more than half of the workers of both files
//   (at least kSameChangeLeast of them): the sign of a payroll program's fault, not of decisions.
namespace monthcompare {

enum class NoticeKind : quint8 {
    SameChange,    // most workers of both files changed a code the same way
    TotalMoved,    // an amount field whose total moved by more than a fifth
    NotHired,      // a worker here and not there, without a hiring movement
    CodeChanged,   // a worker's code changed
    IncomeChanged, // a worker's taxable income moved by more than half
    NotRetired,    // a worker there and not here, who did not leave there
    Total,         // an amount field whose total moved less: for reference, not counted as a notice
};
constexpr int kNoticeKindCount = int(NoticeKind::Total) + 1;

inline constexpr int kSameChangeLeast = 3;

// A code's text kept within its notice, so that a file whose every worker changed makes no text per
// notice: a code field holds at most two characters, `nacion` eleven digits.
struct ShortText {
    std::array<char, 15> bytes{};
    quint8 size = 0;

    static ShortText of(QByteArrayView text);
    QByteArrayView view() const { return {bytes.data(), size}; }
    bool operator==(const ShortText &other) const = default;
};

struct Notice {
    NoticeKind kind = NoticeKind::Total;
    int position = 0;   // the field's catalogue position
    int row = -1;       // the row here; for SameChange, that of its first worker; -1 for none
    int otherRow = -1;  // the row there; -1 for none
    ShortText before{}; // codes as shown ("05")
    ShortText after{};
    QByteArray worker{};     // NotRetired: the worker there ("12345678-5 PEREZ SOTO ANA")
    double amountBefore = 0; // incomes and totals
    double amountAfter = 0;
    int count = 0; // SameChange: the workers that changed so, of `of` in both files
    int of = 0;
};

struct Comparison {
    // SameChange, TotalMoved, the notices of the lines here in line order (within a line by field),
    // NotRetired in the other file's line order, Total.
    std::vector<Notice> notices;
    int workersHere = 0;
    int workersThere = 0;
    int workersInBoth = 0;

    // Notices but Total, and the lines here that have one.
    int count() const;
    int lineCount() const;
};

// The notices of one kind on one field, as the comparison window's summary counts them.
struct Group {
    NoticeKind kind;
    int position;
    int count;
    bool operator==(const Group &other) const = default;
};
// The groups of `comparison`, by kind in the order of NoticeKind, then by field.
QList<Group> groups(const Comparison &comparison);
// Whether the notice is of the group.
inline bool inGroup(const Notice &notice, const Group &group)
{
    return notice.kind == group.kind && notice.position == group.position;
}

// Compares `here` with `there`; neither may have a pending row.
Comparison compare(const RecordTable &here, const RecordTable &there);

// The fields whose codes are compared, in line order, and the amount fields (those the service
// takes as whole amounts), in line order.
const QList<int> &codeFields();
const QList<int> &incomeFields();
const QList<int> &amountFields();

// What the clerk reads of a notice (Spanish): "cambió de «05» a «34»", "37 de 40 trabajadores
// cambiaron de AFP 05 a 34", "total 1.234.567, en el anterior 987.654: +246.913 (+25 %)"...
QString reason(const Notice &notice);
// The notice's value as a list shows it (cp1252): the value here, the worker gone, the total here.
QByteArray value(const Notice &notice);
// The kind's name, as a summary counts them.
QString kindName(NoticeKind kind);

// A number as the clerk reads it: regional thousands separator, cents only when it has them.
QString amountText(double value);

} // namespace monthcompare
