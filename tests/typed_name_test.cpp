/*
 * Writes a typed line to a memory stream, lets read_typed_name take a file name from it, and
 * compares the name and the console message. The files that exist in the scratch folder decide the
 * outcome, so each case creates its own before the call and removes them afterwards.
 */
#include "lib/run/typed_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/memory_file.h"
#include "tests/scratch_dir.h"

namespace velmora {
namespace {

class TypedNameTest : public testing::ScratchDirTest {};

TEST_F(TypedNameTest, ForgivesQuotesAndAHiddenTxtOnlyWhenTheNameAsTypedIsNotThere) {
  struct Case {
    const char* typed;
    std::vector<const char*> files;  // in the current folder
    const char* name;                // as read
    const char* console;             // what read_typed_name printed
  };
  const Case cases[] = {
      {"  q.txt and more\n", {"q.txt"}, "q.txt", ""},
      {"missing.txt\n", {}, "missing.txt", ""},
      // "Copy as path"
      {"\"my  questions.txt\"\n", {"my  questions.txt"}, "my  questions.txt", ""},
      {"\"q.txt\"\n", {"q.txt"}, "q.txt", ""},
      {"\"my q.txt\r\n", {"my q.txt"}, "my q.txt", ""},
      {"\"my q.txt\" more\n", {}, "my q.txt", ""},
      {"\"odd\n", {"\"odd"}, "\"odd", ""},
      // Explorer hides the extension
      {"questions\n", {"questions.txt"}, "questions.txt",
       "Reading questions.txt, since there is no file questions\n"},
      {"questions.txt\n", {"questions.txt.txt"}, "questions.txt.txt",
       "Reading questions.txt.txt, since there is no file questions.txt\n"},
      {"\"my q\"\n", {"my q.txt"}, "my q.txt", "Reading my q.txt, since there is no file my q\n"},
      {"questions\n", {"questions", "questions.txt"}, "questions", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Only the existence of these files matters here; the line inside is not compared.
    for (const char* file : c.files) write_file(file, "1//q\r\n");
    testing::InputBytes in(c.typed);
    testing::OutputBytes out;
    std::string name;
    EXPECT_TRUE(read_typed_name(in.stream(), out.stream(), name));
    // Closing flushes the stream, so bytes() below sees the whole message.
    std::fclose(out.stream());
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(out.bytes(), c.console);
    // A questions.txt left behind would break the next case, which types that name and expects
    // questions.txt.txt.
    for (const char* file : c.files) std::remove(file);
  }
}

TEST_F(TypedNameTest, InputThatEndsBeforeANameGivesNone) {
  // An input of nothing but white space counts as having no name.
  for (const char* typed : {"", " \n\t"}) {
    testing::InputBytes in(typed);
    std::string name;
    EXPECT_FALSE(read_typed_name(in.stream(), stdout, name)) << '"' << typed << '"';
  }
}

}  // namespace
}  // namespace velmora
