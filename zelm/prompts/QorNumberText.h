// QorNumberText.h - whether a typed text is a number, and its value.
#pragma once
#include <string>

/// The text without the blanks and tabs at either end.
std::string qorTrimBlanks(const std::string& text);

class QorNumberText {
public:
  enum Kind : int { kNotSet = 0, kEmpty = 1, kNumber = 2, kNotNumber = 3 };
  /// Texts longer than this are never numbers.
  static constexpr std::size_t kMaxLength = 100;

  explicit QorNumberText(std::string text);
  bool isNumber() const { return mKind == kNumber; }
  bool isEmpty() const { return mKind == kEmpty; }
  double value() const { return mValue; }
  int kind() const { return mKind; }

private:
  std::string mText;
  int mKind = kNotSet;
  double mValue = 0.0;
};

/// The dimension text classifier: 1 for an empty text, 2 with `value` for a
/// number, 3 for any other text (and one over 100 characters).
int qorClassifyDimensionText(const std::string& text, double& value);
