// velmora-check: names every mistake in velmora's question files, at its line.
#include <cstdio>

#include "check/check_main.h"

int main(int argc, char** argv) { return velmora::check::check_main(argc, argv, stdout); }
