/*
 * Hands the command line to Kalvenor and returns its result as the exit code.
 */
#include "startup/Kalvenor.h"

int main(int argc, char* argv[]) { return Kalvenor(argc, argv); }
