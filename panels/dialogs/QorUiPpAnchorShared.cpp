// QorUiPpAnchorShared.cpp - what the anchor pages share.
#include "QorUiPpAnchorShared.h"

#include "KyRxClass.h"
#include "QorEditBoxDist.h"
#include "QorUiPp.h"

// Merges the values of several anchors into one page state: the call for the first anchor stores
// its value, and later calls only mark a difference, so the stored value is never averaged or
// replaced.
void qorNoteAnchorClass(const KyRxClass* cls, bool first, const KyRxClass*& held, int& varies)
{
  if (first)
    held = cls;
  else if (cls != held)
    varies = 1;
}

std::string qorAnchorKindText(const KyRxClass* held, int varies)
{
  if (varies)
    return qorVariesText;
  return held ? held->name() : std::string();
}

void qorNoteSwitch(bool on, bool first, int& value)
{
  // Once the value is 2 it stays 2: anchors that are on, off and on again give 1, 2, 2.
  if (first)
    value = on ? 1 : 0;
  else if (value != 2 && value != (on ? 1 : 0))
    value = 2;
}

void qorNoteLength(QorEditBoxDist& box, double value, bool first)
{
  if (first)
    box.setValue(value, false);
  else if (!qorSameLength(box.value(), value))
    box.varies = true;
}

void qorNoteAngle(QorEditBoxDist& box, double value, bool first)
{
  if (first)
    box.setValue(value, false);
  else if (!qorSameAngle(box.value(), value))
    box.varies = true;
}
