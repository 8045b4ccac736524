#pragma once

// A key table entry: a constant whose value is its own name, the JSON key it stands for.
// Writing the name once rules out a key spelled differently from its entry.
#define LINTREL_KEY(name) inline constexpr const char* name = #name;
