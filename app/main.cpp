// velmora: turns a file of four-choice English questions into a study site.
#include <cstdio>

#include "app/run.h"

int main() { return velmora::run(stdin, stdout); }
