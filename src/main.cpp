#include "shell/program.h"

int main(int argc, char* argv[]) { return orv::shell::RunProgram(argc, argv); }
