// QorSpaceUiUnits.h - how the space dialogs and pages show areas (the
// working drawing's area places and suffix, with what each shows when the
// drawing has no set-up), and their messages filled with values.
#pragma once
#include <initializer_list>
#include <string>

struct QorSpaceAreaFormat {
  /// Without a set-up: two places in square feet, or bare numbers.
  enum Fallback { kFeetFallback, kBareFallback };
  int precision = 2;
  std::string suffix;
};

/// The working drawing's area places and suffix, else the fallback's.
QorSpaceAreaFormat qorSpaceAreaFormat(QorSpaceAreaFormat::Fallback fallback);
/// The area (in the area display unit) as decimals with its suffix, after a
/// blank when asked.
std::string qorSpaceAreaText(double area, const QorSpaceAreaFormat& format, bool blank);
/// Text `id` of the module with each "%s" in turn replaced by the next
/// value; what the values hold is never read as a format.
std::string qorSpaceText(unsigned id, std::initializer_list<std::string> values);
