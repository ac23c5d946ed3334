// KyDbValidity.h - the one set of rules an entity's state must keep to be
// read, audited and saved: both readers refuse, AUDIT reports and SAVE
// refuses what breaks them.
#pragma once

class KyDbObject;
class KyGeScale3d;

/// Why the object's state is one no reader takes ("circle radius is not
/// positive"), or null when it keeps every rule.
const char* kydbWhyInvalid(const KyDbObject& object);
/// True for finite, nonzero scale factors.
bool kydbIsValidScale(const KyGeScale3d& scale);
