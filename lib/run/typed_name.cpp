#include "lib/run/typed_name.h"

#include <cctype>

#include "lib/run/output_folder.h"

namespace velmora {
namespace {

constexpr char kQuote = '"';
constexpr const char kHiddenExtension[] = ".txt";

bool is_blank(int c) { return c != EOF && std::isspace(c) != 0; }

// Reads one word into word; returns the character that ended it (a blank,
// or EOF), or EOF at once when input ends before a word starts.
int read_word(std::FILE* in, std::string& word) {
  int c;
  do c = std::getc(in);
  while (is_blank(c));
  while (c != EOF && !is_blank(c)) {
    word.push_back(static_cast<char>(c));
    c = std::getc(in);
  }
  return c;
}

// name, read as a word that begins with a quote, without its quotes: when
// the word does not end in the closing quote, the rest of the line up to it
// belongs to the name (ended, the blank after the word, first), and a line
// that ends without one ends the name.
void take_quoted(std::FILE* in, int ended, std::string& name) {
  name.erase(0, 1);
  if (!name.empty() && name.back() == kQuote) {
    name.pop_back();
    return;
  }
  int c = ended;
  while (c != EOF && c != '\n' && c != kQuote) {
    name.push_back(static_cast<char>(c));
    c = std::getc(in);
  }
  if (c != kQuote && !name.empty() && name.back() == '\r') name.pop_back();
}

}  // namespace

bool read_typed_name(std::FILE* console_in, std::FILE* console_out, std::string& name) {
  int ended = read_word(console_in, name);
  if (name.empty()) return false;
  if (path_exists(name.c_str())) return true;
  if (name.front() == kQuote) take_quoted(console_in, ended, name);
  if (!path_exists(name.c_str()) && path_exists((name + kHiddenExtension).c_str())) {
    std::fprintf(console_out, "Reading %s%s, since there is no file %s\n", name.c_str(), kHiddenExtension,
                 name.c_str());
    name += kHiddenExtension;
  }
  return true;
}

}  // namespace velmora
