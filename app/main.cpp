/*
 * Passes the command line to startup::ProgramEntry and returns its exit status.
 */
#include "app/app.h"

int main(int argc, char** argv) { return startup::ProgramEntry(argc, argv); }
