#pragma once
// ferrolune-chara: looks at a character's data the way a match reads it.
//
//   ferrolune-chara check --game TYPE DIR CODE
//       TYPE: run, dodge, basket, didaz, kivtan (or 1..5). DIR: a content folder (stored
//       files and "content.key"). CODE: the character's code in the game tables.
//       Compiles the character's action documents from DIR as a match of that type would
//       and prints its actions, key events, parameters, shot blocks and skills; on a data
//       error it prints the document and the JSON library's text and answers 1.
//
// The character type is drawn from random stream 1 seeded with FERROLUNE_SEED (default 1),
// so the same folder prints the same.
#include <ostream>
#include <string>
#include <vector>

namespace chara_tools {

// Runs the command line (without the program name); writes the listing to `out` and
// problems to `err`. Answers the exit code: 0 done, 1 a data or file error, 2 bad usage.
int RunCharaTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace chara_tools
