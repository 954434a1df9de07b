// Text and number functions of the platform layer.
//
// The program's text is QString; positions and lengths count UTF-16 code units from 1, which for every text
// the program handles (ASCII, the micro sign) are characters. None of these functions needs a display.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace platform {

// Splits text at every occurrence of separator (case-sensitive). Every separator ends one part and begins the
// next, so one at the start or the end, or two in a row, give an empty part ("," gives two empty parts). A
// text without the separator is the one part, the empty text too: it gives one empty part, never none, so
// that an empty isotope file reads as one blank record. An empty separator gives the whole text as the one
// part.
QStringList Split(const QString& text, const QString& separator);

// Removes leading and trailing white space (space, TAB, CR, LF, and Unicode white space).
QString Trim(const QString& text);

// The first count characters; "" for count <= 0, the whole text when count exceeds its length.
QString Left(const QString& text, int count);

// count characters from the 1-based position start, fewer where the text ends; "" when start lies beyond the
// end or count <= 0. A start below 1 is taken as 1: Mid("abc", 0, 2) is "ab".
QString Mid(const QString& text, int start, int count);
// The rest of the text from the 1-based position start; "" beyond the end, the whole text for a start
// below 1.
QString Mid(const QString& text, int start);

QString Lowercase(const QString& text);

// The number with which the text begins, as a double: optional blanks (spaces and TABs), an optional "+" or
// "-", ASCII digits with an optional "." (at least one digit: "." or "-" alone is no number), and an optional
// exponent "e" or "E" with an optional sign and at least one digit ("2e" reads as 2). Whatever follows is
// ignored. The decimal point is always "." whatever the locale, and the value is the correctly rounded
// double. 0 when the text begins with no number, and 0 as well when the number is too large to be finite: a
// value that is not finite is never returned. "-0" gives -0.0.
double Val(const QString& text);

// The number with which the text begins, read as Val reads it, except that a number too large for a double
// gives an infinity of its sign instead of 0 (a number too small still gives 0). For readings that must tell
// "too large" from "no number", such as a count that saturates at the Int32 limit.
double LeadingNumber(const QString& text);

// Decimal text of an integer: digits with a leading "-" when negative, no padding.
QString Str(std::int64_t value);

// The one-character text of a character code: one UTF-16 unit up to 0xFFFF, a surrogate pair above it up
// to 0x10FFFF; "" for a negative code or one beyond 0x10FFFF.
QString Chr(int code);

// The platform's line break for message texts.
QString EndOfLine();

// Shows a double through a display pattern: "#" a digit shown only where needed, "0" a digit always shown,
// "." the decimal point, "," the thousands separator (grouping every integer digit), "+" a sign always
// shown; without "+" a negative value gets a leading "-". The value is rounded, from its exact binary value,
// to the last digit place after the point (to a whole number without a point), halves away from zero.
// Integer places: the integer part is shown whole however wide, zero-filled to the places from the first
// "0" on; with only "#" places a value below 1 shows no integer digit (Format(0.5, "#.000") is ".500").
// Fraction places: those up to the last "0" are always shown, later ones only up to the last digit that is
// not 0; the point is shown when a fraction digit follows it. A value that rounds to zero carries no sign,
// and a result with no digit at all is "0" (Format(-0.4, "+###,###") is "0"). Other characters before or
// after the digit places are copied as they are; between them they are left out. A value that is not finite
// gives "".
QString Format(double value, const QString& pattern);

// Double to Int32 as the program converts numbers: the fraction is dropped (towards zero), values beyond the
// Int32 range saturate at its limits, and NaN gives 0.
std::int32_t ToInt32(double value);

}  // namespace platform
