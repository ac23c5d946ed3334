// QorTestPrompts.cpp - the test plug-in's command that asks each kind of
// prompt in turn and reports what each answered, for scripts to drive.
#include "QorTestPrompts.h"

#include <string>

#include "KyEdInput.h"
#include "KyRxHost.h"
#include "QorStreamKymo.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptDynamic.h"
#include "QorUiPromptSheet.h"

namespace {

// Local words stand before the underscore and global ones after it in the same order, so Breite
// pairs with Width and Hoehe with Height.
constexpr const char* kSizeKeywords = "Breite Hoehe _ Width Height";

/// "KIND: RESULT VALUE [KEYWORD]" on a line of its own.
void report(const char* kind, int result, const std::string& value, QorUiPrBase& prompt)
{
  // The keyword is read only for a keyword result; otherwise it stays empty and the line ends
  // right after the value, without a trailing blank.
  const std::string keyword = result == kQorPromptKeyword ? prompt.keyword() : "";
  kyutPrintf("\n%s: %d %s%s%s", kind, result, value.c_str(), keyword.empty() ? "" : " ",
             keyword.c_str());
}

std::string pointText(const KyGePoint3d& p)
{
  // %g gives at most 13 characters a number, so two and the comma fit easily. It keeps six
  // significant digits: 1234.5678 is reported as 1234.57. Z is dropped.
  char text[64];
  std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
  return text;
}

/// Previews a line from the origin to the dragged point.
class LineToPoint : public QorUiPrJigBase {
public:
  LineToPoint() : QorUiPrJigBase("", "") {}
  int jigDraw(QorStreamKymo* stream) override
  {
    // The pointer stays null until the caller links the prompt, so a draw before that shows
    // nothing.
    if (prompt)
      stream->line3d(KyGePoint3d::kOrigin, prompt->jig()->point());
    return 0;
  }
  // Not owned; the prompt must outlive any drawing through this jig.
  QorUiPromptPointDynamic* prompt = nullptr;
};

/// Two corners; "Back" at the second asks the first again.
class CornerSheet : public QorUiPromptSheet {
public:
  CornerSheet()
  {
    addPrompt(&first);
    addPrompt(&second);
    // The word must match the global keyword in the second prompt's list below.
    addKeywordTransition("Back", &second, &first);
  }
  int onValue(QorUiPrompt* prompt) override
  {
    kyutPrintf("\nSheet value at %d", indexOf(prompt));
    return 0;
  }
  QorUiPromptPoint first{"First corner", nullptr};
  QorUiPromptPoint second{"Second corner", "Zurueck _ Back"};
};

} // namespace

// No result ends the run early: whatever one prompt returns is reported and the next follows, so a
// script must answer them in this fixed order.
void qorTestAskEachPrompt()
{
  QorUiPrIntDef count("Count", kSizeKeywords, 0, 4);
  int result = count.acquire();
  report("Integer", result, std::to_string(count.value()), count);

  QorUiPrDistDef width("Width", kSizeKeywords, 0, 3.0);
  result = width.acquire();
  // std::to_string writes a floating-point value with six decimals, so 3.0 reads 3.000000, unlike
  // the %g of points.
  report("Distance", result, std::to_string(width.value()), width);

  QorUiPrAngleDef rotation("Rotation", kSizeKeywords, 0, 0.0);
  result = rotation.acquire();
  report("Angle", result, std::to_string(rotation.value()), rotation);

  QorUiPrPoint corner("Corner", kSizeKeywords);
  result = corner.acquire();
  report("Point", result, pointText(corner.point()), corner);

  QorUiPrKeyWordDef mode("Mode", "Anhaengen Frei _ Attach Free", "Free", "Frei");
  result = mode.acquire();
  // The value is itself the keyword, so a keyword result prints it twice.
  report("Keyword", result, mode.keyword(), mode);

  QorUiPrStringDef name("Name", "A-1", 1);
  result = name.acquire();
  report("Text", result, name.value(), name);

  QorUiPrEntity object("Select an object", kSizeKeywords);
  result = object.acquire();
  report("Object", result, object.objectId().handle().text(), object);

  QorUiPrEntitySetLayerWildcard objects("Select objects");
  result = objects.acquire();
  report("Objects", result, std::to_string(objects.objectIds().size()), objects);

  QorUiPrNestedEntity nested("Select a nested object", kSizeKeywords);
  result = nested.acquire();
  // Reports how many containers enclose the pick, not which object was picked.
  report("Nested", result, std::to_string(nested.containers().size()), nested);

  LineToPoint line;
  QorUiPromptPointDynamic dragged("Drag to", kSizeKeywords, &line);
  // Jig and prompt refer to each other: the prompt takes the jig's address when built, so the link
  // back can only be set afterwards, and must be before prompt() for the line to show.
  line.prompt = &dragged;
  result = dragged.prompt();
  kyutPrintf("\nDragged: %d %s%s%s", result, pointText(dragged.point()).c_str(),
             result == kQorPromptKeyword ? " " : "",
             result == kQorPromptKeyword ? dragged.keyword() : "");

  CornerSheet sheet;
  result = sheet.prompt();
  // Both corners are printed whatever the result.
  kyutPrintf("\nSheet: %d %s %s", result, pointText(sheet.first.point()).c_str(),
             pointText(sheet.second.point()).c_str());
}
