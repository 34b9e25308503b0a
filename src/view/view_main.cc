/*
 * Hands the command line to run_view and returns its exit status.
 */
#include "view/view_program.h"

int main(int argc, char** argv) { return quorval::view::run_view(argc, argv); }
