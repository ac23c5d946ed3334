// QorSpaceUiUnits.cpp - area texts of the space dialogs and pages.
#include "QorSpaceUiUnits.h"

#include "EdifexApp.h"
#include "QorDbVarsQdfSetup.h"
#include "QorTextUtils.h"

namespace {

/// Areas are shown as decimal numbers whatever the drawing's length units.
constexpr int kSpaceAreaDecimalUnits = 2;

} // namespace

QorSpaceAreaFormat qorSpaceAreaFormat(QorSpaceAreaFormat::Fallback fallback)
{
  QorSpaceAreaFormat format;
  if (fallback == QorSpaceAreaFormat::kFeetFallback)
    format.suffix = "Sq.Ft.";
  else
    format.precision = 0;
  // Both values are replaced whenever the drawing's setup opens, so the fallback shows only when
  // it does not. The setup must be closed again before returning.
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead)) {
    format.precision = setUp->areaPrec();
    format.suffix = setUp->areaSuffix();
    setUp->close();
  }
  return format;
}

std::string qorSpaceAreaText(double area, const QorSpaceAreaFormat& format, bool blank)
{
  std::string text;
  qorFormatLength(area, text, kSpaceAreaDecimalUnits, format.precision);
  // Leaves early so that an empty suffix adds no trailing blank, even with `blank` set.
  if (format.suffix.empty())
    return text;
  return text + (blank ? " " : "") + format.suffix;
}

std::string qorSpaceText(unsigned id, std::initializer_list<std::string> values)
{
  std::string text = qorEdifexText(id);
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos)
      break;
    text.replace(at, 2, value);
    // Resumes after the inserted value, so a "%s" inside it is not filled: "%s of %s" with "A%s"
    // and "B" gives "A%s of B".
    from = at + value.size();
  }
  return text;
}
