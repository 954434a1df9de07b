// The species formula: atom tokens separated by spaces, each an optional mass number, an element symbol and an
// optional count ("c 15n", "54fe", "c2").
#pragma once

#include "isotope_table/isotope.h"

#include <QString>

// The normalised species text of text (one token per recognised atom token: the record's mass number, its
// symbol as the table writes it, and the count when above 1, joined by single spaces), with the summed mass in
// u stored in mass. A token that matches no record is dropped; nothing recognised gives "" and 0. Where
// several records match a token, the last one in table order is taken. Calls against the same table reuse
// an index of its names built by the first one.
// index is the index over table when there is one (the loaded table has); without it one is made for the call.
QString ParseSpecies(const QString& text, double& mass, const IsotopeTable& table,
                     const IsotopeNameIndex* index = nullptr);
