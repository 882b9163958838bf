#include "lib/run/banner.h"

#include "lib/base/title.h"

namespace velmora {
namespace {

// Columns between the two bars of the frame.
constexpr int kFrameInside = 56;

// The makers' credits, set flush right against the frame.
constexpr const char* kCredits[] = {
    "Velmora contributors",
    "Written for teachers of English",
    "Free to use in every classroom",
};

}  // namespace

void print_banner(std::FILE* console) {
  static const char kRule[] = " +--------------------------------------------------------+\n";
  static const char kEmpty[] = " |                                                        |\n";
  std::fputs(kRule, console);
  // "自動HTML問題集作成プログラム" in Shift_JIS: 28 bytes, two columns a character.
  std::fputs(" | \x8E\xA9\x93\xAE" "HTML\x96\xE2\x91\xE8\x8F\x57\x8D\xEC\x90\xAC"
             "\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80                           |\n",
             console);
  std::fprintf(console, " | %-*s|\n", kFrameInside - 1, kTitleText);
  std::fputs(kEmpty, console);
  std::fputs(kEmpty, console);
  for (const char* credit : kCredits) std::fprintf(console, " |%*s |\n", kFrameInside - 1, credit);
  std::fputs(kRule, console);
}

}  // namespace velmora
