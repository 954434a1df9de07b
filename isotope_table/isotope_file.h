// Finding and reading the isotope file "Abundances.txt", which lies in the folder "Resources" beside the
// folder of the program's executable. The text is read once per run and kept.
#pragma once

#include <QString>

namespace isotope_file {

// Set at the first call of Abundances(), before any attempt to read, so the file is looked up once per run.
extern bool loaded;
// The isotope text, kept after the first successful read.
extern QString permaText;

// The path at which the program looks for the isotope file, for an executable at executablePath.
QString ExpectedPath(const QString& executablePath);

// Finds and reads the isotope file beside the program at executablePath, every time it is called. When the
// "Resources" folder or the file is missing or cannot be read it shows a message naming the file, asks the
// application to quit with exit code 1 and gives the empty text.
QString ReadFileBeside(const QString& executablePath);

// Releases the kept text at shut-down.
void ReleaseText();
// Forgets the first call, so that tests can run the look-up again.
void Reset();

}  // namespace isotope_file

// The isotope text. On the first call it finds and reads the file beside the program's executable
// (isotope_file::ReadFileBeside) and keeps the text; every later call gives the kept text without touching
// the file, also when the first call found none.
QString Abundances();
