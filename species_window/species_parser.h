// The species formula: atom tokens separated by spaces, each an optional mass number, an element symbol and an
// optional count ("c 15n", "54fe", "c2").
#pragma once

#include "isotope_table/isotope.h"

#include <QString>

// The normalised species text of text (one token per recognised atom token: the record's mass number, its
// symbol as the table writes it, and the count when above 1, joined by single spaces), with the summed mass in
// u stored in mass. A token that matches no record is dropped; nothing recognised gives "" and 0. Where
// several records match a token, the last one in table order is taken. Records are found through index, an
// index of the table's names: the loaded table's, which is built once after loading; a call given none builds
// one of its own, used for that call only.
QString ParseSpecies(const QString& text, double& mass, const IsotopeTable& table,
                     const IsotopeNameIndex* index = nullptr);
