// KyDbValidity.h - the one set of rules an entity's state must keep to be
// read, audited and saved: both readers refuse, AUDIT reports and SAVE
// refuses what breaks them.
#pragma once

#include "KyErrorStatus.h"

class KyDbEntity;
class KyDbObject;
class KyGeScale3d;
class KyRxClass;

/// Why the object's state is one no reader takes ("circle radius is not
/// positive"), or null when it keeps every rule.
const char* kydbWhyInvalid(const KyDbObject& object);
/// The same rules for many objects in a row, each class's rule found once
/// while the objects keep to that class (a drawing's objects come in runs).
class KyDbEntityRules {
public:
  KyDbEntityRules();
  /// As `kydbWhyInvalid`.
  const char* whyInvalid(const KyDbObject& object);

private:
  enum Rule { kNotEntity, kEntity, kCircle, kReference, kLine, kPoint, kText };
  Rule ruleOf(const KyRxClass* cls) const;

  const KyRxClass* mEntity;
  /// The classes of `kCircle` onwards, in that order.
  const KyRxClass* mRuled[5];
  const KyRxClass* mLastClass = nullptr;
  Rule mLastRule = kNotEntity;
};

/// True for nonzero scale factors within the coordinate bound.
bool kydbIsValidScale(const KyGeScale3d& scale);

/// eOutOfRange when the entity's extents reach past the coordinate bound: what
/// an edit made of it would no reader take. eOk for an entity without extents.
/// One check after any change, whatever the class's own transform or grips did.
Kymo::ErrorStatus kydbCheckWithinBound(const KyDbEntity& entity);
