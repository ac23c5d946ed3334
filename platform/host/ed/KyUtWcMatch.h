// KyUtWcMatch.h - the host's wildcard match of a name against a pattern.
#pragma once
#include <string_view>

/// Matches `text` against `pattern`: kKyEdNormal (5100) when it matches, kKyEdNone (5000) when not,
/// kKyEdError (-5001) for a null argument. The pattern's characters:
///   `#` a digit, `@` a letter, `.` any character neither letter nor digit,
///   `*` any run of characters (none too), `?` any one character,
///   `~` first: anything the rest does not match,
///   `[...]` one of the characters enclosed (`a-z` a range, `~` first: none of them),
///   a backquote takes the next character as it is, `,` separates alternatives.
/// Runs in O(pattern x text), whatever the pattern's stars.
int kyutWcMatch(const char* text, const char* pattern);
/// As `kyutWcMatch`; `ignoreCase` compares letters without regard to case.
int kyutWcMatchEx(const char* text, const char* pattern, bool ignoreCase);

/// The match itself, for callers holding views.
bool kyutWildcardMatches(std::string_view text, std::string_view pattern, bool ignoreCase);
