#include "QorEdifexPrompts.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "QorDict.h"
#include <string>

bool qorAskEdifexStyle(QorDict& styles, const char* kind,
                       const std::function<Kymo::ErrorStatus(KyDbObjectId)>& give)
{
  if (!styles.isValid()) {
    kyutPrintf("\nThe drawing's %s styles can't be opened.", kind);
    return false;
  }
  for (;;) {
    std::string name;
    if (kyedGetString(1, "\nStyle <Standard>: ", name) != kKyEdNormal)
      return false;
    KyDbObjectId id;
    if (name.empty() || QorDict::isStandardName(name))
      id = styles.getStandardRecordId();
    else if (styles.getAt(name.c_str(), id) != Kymo::eOk) {
      if (kyedRefuseAnswer("The drawing has no " + std::string(kind) + " style \"" + name + "\"."))
        return false;
      continue;
    }
    if (const Kymo::ErrorStatus es = give(id); es != Kymo::eOk) {
      kyutPrintf("\nThe style was refused: %s.", kymoErrorStatusWords(es));
      return false;
    }
    return true;
  }
}
