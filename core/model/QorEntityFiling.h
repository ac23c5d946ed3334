// QorEntityFiling.h - native records of host entities that family objects
// keep inside themselves: an entity's common properties, whole single-line
// texts and attributes.
#pragma once
#include "KyErrorStatus.h"

class KyDbAttribute;
class KyDbEntity;
class KyDbQdfFiler;
class KyDbText;

// Writers answer the status of their last filer call. Readers answer the
// filer's status and apply what they read through the entity's setters (its
// sub-entities too) only when everything was read, so a damaged record
// leaves the entity as it was; a value a setter refuses keeps the old one.

/// Colour index (UInt16), layer and linetype (hard pointer ids).
Kymo::ErrorStatus qorQdfOutEntityProperties(KyDbQdfFiler* filer, const KyDbEntity& entity);
Kymo::ErrorStatus qorQdfInEntityProperties(KyDbQdfFiler* filer, KyDbEntity& entity);
/// The properties record, then modes, placement, sizes, string, style and mirroring.
Kymo::ErrorStatus qorQdfOutText(KyDbQdfFiler* filer, const KyDbText& text);
Kymo::ErrorStatus qorQdfInText(KyDbQdfFiler* filer, KyDbText& text);
/// The text record, then tag, invisibility and field length.
Kymo::ErrorStatus qorQdfOutAttribute(KyDbQdfFiler* filer, const KyDbAttribute& attribute);
Kymo::ErrorStatus qorQdfInAttribute(KyDbQdfFiler* filer, KyDbAttribute& attribute);
