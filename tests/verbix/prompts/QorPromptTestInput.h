// QorPromptTestInput.h - scripted answers that also keep each prompt as the
// host was handed it ("\n" or "\r" first).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "KyEdTestInput.h"

/// Keywords of a size prompt, local (German) names first, then the global ones.
inline constexpr const char* kQorSizeKeywords = "Breite Hoehe _ Width Height";

class QorPromptTestInput : public KyEdTestInput {
public:
  using KyEdTestInput::KyEdTestInput;
  std::optional<std::string> answer(const std::string& prompt) override
  {
    asked.push_back(prompt);
    return KyEdTestInput::answer(prompt);
  }
  std::vector<std::string> asked;
};
