/*
 * Passes the process's arguments on and returns run_program's result as the exit status.
 */
#include "run/run_program.h"

int main(int argc, char** argv) { return quorval::run_program(argc, argv); }
