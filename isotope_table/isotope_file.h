// Finding and reading the isotope file "Abundances.txt", which lies in the folder "Resources" beside the
// folder of the program's executable. The text is read once per run and kept.
#pragma once

#include "platform/files.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace isotope_file {

// Set at the first call of Abundances(), before any attempt to read, so the file is looked up once per run.
extern bool loaded;
// The isotope text, kept after the first successful read.
extern QString permaText;
// Set with loaded and cleared once the file has been read: a look-up that failed, with its message or with
// an exception, is not tried again, and later calls of Abundances() give nothing either.
extern bool unreadable;

// The path at which the program looks for the isotope file, for an executable at executablePath.
std::filesystem::path ExpectedPath(const std::filesystem::path& executablePath);

// Finds and reads the isotope file beside the program whose executable file is given, every time it is
// called. When the "Resources" folder or the file is missing, or the file cannot be read (not even for want
// of memory), it shows one message naming the file, asks the application to quit with exit code 1 and gives
// nothing.
std::optional<QString> ReadFileBeside(const platform::FolderItem& executable);

// Releases the kept text at shut-down.
void ReleaseText();
// Forgets the first call, so that tests can run the look-up again.
void Reset();

}  // namespace isotope_file

// The isotope text. On the first call it finds and reads the file beside the program's executable
// (isotope_file::ReadFileBeside) and keeps the text; every later call gives the kept text without touching
// the file. Nothing, now and on every later call, when the file could not be read: its message has been shown
// and the application asked to quit. Throws platform::MissingObjectError when the executable's file or its
// folders cannot be found.
std::optional<QString> Abundances();
