// A JSON document written into a string, for the page's script to parse: the
// only way the glue's results reach the page, so that no text of a question
// file is ever read back out of markup or of lines of text.
#ifndef VELMORA_WEB_JSON_TEXT_H_
#define VELMORA_WEB_JSON_TEXT_H_

#include <string>
#include <string_view>

namespace velmora::web {

// Writes values in order, with the commas and colons between them. Strings
// are escaped as JSON asks: a quote, a backslash and every control byte, so
// that no byte of a text can end it or break the document. Bytes from 0x80 on
// are copied as they are: the texts are UTF-8, and a decoder that meets a
// broken sequence makes a replacement character of it, never a quote.
class JsonText {
 public:
  // Writes into out, which is emptied first and keeps its memory.
  explicit JsonText(std::string& out) : out_(out) { out_.clear(); }

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  // A member's name in an object; its value follows.
  JsonText& key(std::string_view name);

  void string(std::string_view text);
  void number(long long value);
  void boolean(bool value);
  void null();

  // A string given in parts: begin_string, any number of string_part, end_string.
  void begin_string();
  void string_part(std::string_view text);
  void end_string();

 private:
  void open(char bracket);
  void close(char bracket);
  // Puts a comma before a value or a name that follows another.
  void separate();

  std::string& out_;
  bool after_value_ = false;  // a value or a member ends last: the next needs a comma
  bool after_key_ = false;    // a name ends last: its value follows without one
};

}  // namespace velmora::web

#endif  // VELMORA_WEB_JSON_TEXT_H_
