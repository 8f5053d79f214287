#pragma once

#include "checks/Slip.h"
#include "model/LineLayout.h"

#include <QByteArray>
#include <QDate>

#include <vector>

class CodeTables;

// Part of the slip finder (checks/SlipFinder.h), used only inside checks/: the lines a hypothesis
// fits, read as the file holds them and realigned, to prove that the realignment keeps their values
// and only takes observations away.
namespace slips::detail {

// The line's fields realigned, joined by ';'.
QByteArray realignedLine(const linelayout::FieldViews &texts, const Slip &slip);

// The values of the line the realignment drops that are neither blank nor 0.
std::vector<DroppedValue> droppedValues(int row, const linelayout::FieldViews &texts, const Slip &slip);

// A few lines of the file that the vote's hypothesis fits, about to be read as they are and as
// realigned, to see whether the realignment keeps every value and what it does to the observations.
struct Batch {
    std::vector<int> rows;
    std::vector<QByteArray> lines;
    std::vector<QByteArray> realigned;
    std::vector<std::vector<HeldText>> held; // the texts behind the numbers, found on reading
    std::vector<bool> kept;
};

struct Verdict {
    int before = 0; // observations of the lines kept, as read
    int after = 0;  // and realigned, with those of the fields left empty that held nothing
    bool adds = false;
};

// Reads the batch both ways and realigns the lines as read; a line is kept when both give the same
// row. A batch the reader stops (a value that `nacion` refuses) is tried line by line.
void verify(Batch &batch, const Slip &slip, const CodeTables &codes, QDate today, Verdict &verdict);

} // namespace slips::detail
